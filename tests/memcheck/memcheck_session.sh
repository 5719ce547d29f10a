#!/usr/bin/env bash
# A short session of the real cubedemo under valgrind memcheck, driven by X events on $DISPLAY:
# every mode on, each texture mode, the other keys, a resize, then the quit key. Passes when the
# demo ends with its quit status and memcheck found nothing that is ours. ctest runs it through
# private_display, on a display of its own.
# Usage: memcheck_session.sh <cubedemo> <suppressions> <log file>
set -euo pipefail
. "$(dirname "$0")/../../scripts/common.sh"
demo=$1 suppressions=$2 log=$3
. "$(dirname "$0")/../../scripts/common.sh"

for tool in valgrind xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "memcheck session: $tool is not installed" >&2; exit 2; }
done

VALGRIND_PID=
grab=$(mktemp)
cleanup() {
  [ -n "$VALGRIND_PID" ] && kill "$VALGRIND_PID" 2>/dev/null
  rm -f "$grab"
}
trap cleanup EXIT

# One rasteriser thread: valgrind runs one thread at a time, so llvmpipe's workers gain nothing.
LP_NUM_THREADS=0 valgrind --tool=memcheck --error-exitcode=99 --keep-debuginfo=yes \
  --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --num-callers=40 --suppressions="$suppressions" --log-file="$log" "$demo" >/dev/null &
VALGRIND_PID=$!

fail() {
  echo "memcheck session: $*" >&2
  cat "$log" >&2
  exit 1
}

# Valgrind runs llvmpipe's JIT code tens of times slower, so every wait is long.
window=$(demo_window 300) ||
  fail "no window within 300 s"

# A digest of what the window shows; empty while the server cannot give its picture yet.
picture() {
  if xwd -silent -id "$window" -out "$grab" 2>/dev/null; then md5sum <"$grab"; fi
}

# Returns once the window has shown two new pictures, so that a frame was drawn after whatever
# was sent before: the first change may be a frame that was already under way.
await_frames() {
  local before now changes=0 deadline=$((SECONDS + 300))
  before=$(picture)
  while [ $changes -lt 2 ]; do
    [ $SECONDS -lt $deadline ] || fail "no new frame within 300 s ($1)"
    sleep 0.2
    now=$(picture)
    [ -z "$before" ] || [ "$now" = "$before" ] || changes=$((changes + 1))
    before=$now
  done
}

await_frames "start"
xdotool windowfocus --sync "$window"
xdotool key l b a t f
await_frames "every mode on"
for mode in modulate blend replace; do
  xdotool key m
  await_frames "texture mode $mode"
done
xdotool key Right Up Page_Up Page_Down r x
await_frames "spin, distance and an unbound key"
xdotool windowsize --sync "$window" 420 260
await_frames "resize"
# Stopping comes last: a still cube would show no new pictures.
xdotool key s
quit_key

status=0
wait "$VALGRIND_PID" || status=$?
VALGRIND_PID=
[ $status -eq 1 ] || fail "exit status $status, not the quit key's 1 (99: memcheck found errors)"
echo "memcheck session: nothing of ours; $(grep -o 'ERROR SUMMARY: .*' "$log")"
