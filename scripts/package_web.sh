#!/usr/bin/env bash
# Builds the web side and has its zip target pack its static files into
# dist/cubedemo-<version>-web.zip: index.html, cubedemo.js (the .wasm inside it), README.txt,
# LICENSE.txt and the notices of what cubedemo.js holds besides (freeglut-LICENSE.txt,
# emscripten-LICENSE.txt, musl-COPYRIGHT.txt), the same bytes from every build of one source.
# The page opens from a file, or from any web server, as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages dpkg-dev zip
scripts/web_build.sh
umask 022
rm -f build-web/cubedemo-*-web.zip
cmake --build --preset web --target zip >/dev/null
zip=$(cd build-web && echo cubedemo-*-web.zip)
mkdir -p dist
rm -f dist/cubedemo-*-web.zip
mv "build-web/$zip" "dist/$zip"
echo "$PWD/dist/$zip"
