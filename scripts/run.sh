#!/usr/bin/env bash
# Builds and runs the demo (the demo preset, build-demo/). With no display, it runs the demo on a
# private virtual one for a few seconds, switches some modes, and keeps screenshots of what it
# drew (scripts/screenshots.sh).
#   scripts/run.sh [demo arguments]  the demo; headless, screenshots in screenshots/
#   scripts/run.sh --docs            always headless: the README's pictures in docs/, and the
#                                    icons in packaging/icons/, cut from one more picture
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

session=()
if [ "${1:-}" = --docs ]; then
  session=(--docs)
  shift
  unset DISPLAY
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
exec build-demo/tools/private_display scripts/screenshots.sh "${session[@]}" \
  build-demo/cubedemo "$@"
