#!/usr/bin/env bash
# Runs a demo binary on $DISPLAY, a display of its own with no window manager, for a few
# seconds: switches some modes, saves a PNG screenshot of each, quits, and prints where they
# are. scripts/run.sh runs it on a private display when there is none.
#   scripts/screenshots.sh DEMO [demo arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

demo_binary=$1
shift

shots=$PWD/screenshots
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
quit_key
status=0
wait "$demo" || status=$?
echo "The demo ended with status $status (1 is a normal quit). Screenshots are in $shots" >&2

