#!/usr/bin/env bash
# Builds the Windows zip: freeglut.dll from Debian's source package, a Release cross-build of
# cubedemo.exe in build-windows-release/, packed by its zip target into
# dist/cubedemo-<version>-win64.zip, the same bytes from every build of one source.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages cmake make g++-mingw-w64-x86-64 mingw-w64-tools dpkg-dev zip
build="build-windows-release"
# The freeglut.dll that the tests ran with (scripts/windows_test.sh), built once.
scripts/windows_freeglut.sh build-windows >/dev/null
umask 022
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j "$(nproc)"

zip=$(cd "$build" && echo cubedemo-*-win64.zip)
mkdir -p dist
rm -f dist/cubedemo-*-win64.zip
mv "$build/$zip" "dist/$zip"
echo "$PWD/dist/$zip"
