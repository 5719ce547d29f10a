#!/usr/bin/env bash
# Builds and runs the demo (the demo preset, build-demo/). With no display, it runs the demo on a
# private virtual one for a few seconds, switches some modes, and keeps screenshots of what it
# drew (scripts/screenshots.sh).
#   scripts/run.sh [demo arguments]  the demo; headless, screenshots in screenshots/
#   scripts/run.sh --docs            the README's pictures in docs/ and the icons in
#                                    packaging/icons/, the same bytes every run: drawn headless
#                                    by a scripted session of the default build
#                                    (scripts/docs_pictures.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

if [ "${1:-}" = --docs ]; then
  # The session is built with the tests, whose packages the default build's configuring needs.
  ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${HEADLESS_PACKAGES[@]}"
  cmake --preset default >/dev/null
  cmake --build --preset default --target picture_session private_display -j "$(nproc)"
  exec build/tools/private_display scripts/docs_pictures.sh build/tests/picture_session
fi

if [ -n "${DISPLAY:-}" ]; then
  ensure_packages "${DEMO_PACKAGES[@]}"
else
  ensure_packages "${DEMO_PACKAGES[@]}" "${HEADLESS_PACKAGES[@]}"
fi
cmake --preset demo >/dev/null
if [ -n "${DISPLAY:-}" ]; then
  cmake --build --preset demo --target cubedemo -j "$(nproc)"
  exec build-demo/cubedemo "$@"
fi

cmake --build --preset demo --target cubedemo private_display -j "$(nproc)"
echo "No display: running the demo on a private virtual display" >&2
exec build-demo/tools/private_display scripts/screenshots.sh build-demo/cubedemo "$@"
