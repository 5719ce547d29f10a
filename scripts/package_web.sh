#!/usr/bin/env bash
# Builds the web side and has CPack pack its static files into dist/cubedemo-<version>-web.zip:
# index.html, cubedemo.js, cubedemo.wasm, LICENSE.txt and freeglut's licence,
# freeglut-LICENSE.txt. Any web server can serve them as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web_build.sh
umask 022
rm -f build-web/cubedemo-*-web.zip
(cd build-web && cpack -G ZIP >/dev/null)
zip=$(cd build-web && echo cubedemo-*-web.zip)
mkdir -p dist
rm -f dist/cubedemo-*-web.zip
mv "build-web/$zip" "dist/$zip"
echo "$PWD/dist/$zip"
