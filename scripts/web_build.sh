#!/usr/bin/env bash
# Builds the web side in build-web/ (cmake --preset web): Emscripten installed, freeglut's source
# package unpacked there once for its headers and font data, then the demo's page, .js and .wasm.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages "${WEB_PACKAGES[@]}" dpkg-dev
command -v node >/dev/null || ensure_packages "${NODE_PACKAGES[@]}"
if [ ! -f "build-web/freeglut-source/freeglut-$FREEGLUT_VERSION/src/fg_font_data.c" ]; then
  freeglut_source build-web/freeglut-source
fi
# emcc runs under node and needs Debian's own modules of it (acorn), which a node from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" >/dev/null
