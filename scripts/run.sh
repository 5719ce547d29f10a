#!/usr/bin/env bash
# Builds and runs the demo. With no display, it runs the demo on a virtual one for a few
# seconds, switches some modes, and keeps screenshots of what it drew.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

if [ -n "${DISPLAY:-}" ]; then
  ensure_packages "${DEMO_PACKAGES[@]}"
else
  ensure_packages "${DEMO_PACKAGES[@]}" "${HEADLESS_PACKAGES[@]}"
fi
[ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null
cmake --build build --target cubedemo -j "$(nproc)"

if [ -n "${DISPLAY:-}" ]; then
  exec build/cubedemo "$@"
fi

shots=$PWD/screenshots
mkdir -p "$shots"
rm -f "$shots"/*.png
trap 'stop_xvfb' EXIT
start_xvfb
echo "No display: running the demo on the virtual display $DISPLAY" >&2

build/cubedemo "$@" &
demo=$!
window=$(timeout 10 xdotool search --sync --name 'Talvern Net: OpenGL Demo')
xdotool windowfocus --sync "$window"

shoot() {  # a name, then the keys to press before the picture
  local name=$1 key
  shift
  for key in "$@"; do xdotool key "$key"; done
  sleep 1
  import -window "$window" "$shots/$name.png"
  echo "$shots/$name.png"
}
shoot 1-start
shoot 2-textured t
shoot 3-textured-modulate m
shoot 4-lit l
shoot 5-blended b
shoot 6-additive a
xdotool key q
status=0
wait "$demo" || status=$?
echo "The demo ended with status $status (1 is a normal quit). Screenshots are in $shots" >&2
