#!/usr/bin/env bash
# Runs a demo binary on $DISPLAY, a display of its own with no window manager, for a few
# seconds: switches some modes, saves a PNG screenshot of each, quits, and prints where they
# are. scripts/run.sh runs it on a private display when there is none.
#   scripts/screenshots.sh [--docs] DEMO [demo arguments]
#   --docs: the README's pictures in docs/, and the icons in packaging/icons/, cut from one
#           more picture (the build makes the window's built-in icon from them)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

docs=
if [ "${1:-}" = --docs ]; then
  docs=1
  shift
fi
demo_binary=$1
shift

shots=$PWD/screenshots
[ -z "$docs" ] || shots=$PWD/docs
mkdir -p "$shots"
rm -f "$shots"/*.png
"$demo_binary" "$@" &
demo=$!
window=$(demo_window)
# With no window manager, freeglut leaves the window at (-1, -1), partly off the screen.
xdotool windowmove --sync "$window" 0 0
xdotool windowfocus --sync "$window"

shoot() {  # a name, then the keys to press before the picture
  local name=$1 key
  shift
  for key in "$@"; do xdotool key "$key"; done
  sleep 1
  import -window "$window" "$shots/$name.png"
  echo "$shots/$name.png"
}
# One mode at a time, from the plain cube; additive alpha shows only while blending is on.
shoot plain
shoot textured t
shoot lit t l
shoot blended l b
shoot additive a
if [ -n "$docs" ]; then
  # For the icons: textured and lit, in a wider window that puts the cube clear of the overlay.
  xdotool windowsize --sync "$window" 600 300
  shoot icon a b l t >/dev/null
fi
quit_key
status=0
wait "$demo" || status=$?
echo "The demo ended with status $status (1 is a normal quit). Screenshots are in $shots" >&2

if [ -n "$docs" ]; then
  # The cube without the overlay, its background made transparent.
  for size in 48 128; do
    convert "$shots/icon.png" -crop 280x280+160+10 +repage -fuzz 1% -transparent '#1a1a1a' \
      -resize "${size}x${size}" -strip "packaging/icons/cubedemo-$size.png"
    echo "$PWD/packaging/icons/cubedemo-$size.png"
  done
  rm "$shots/icon.png"
fi
