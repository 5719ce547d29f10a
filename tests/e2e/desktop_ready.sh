#!/usr/bin/env bash
# Makes the end-to-end tests' desktop ready before they start, and says what that took:
# fontconfig's cache, which openbox reads as it starts and builds where it is missing or out
# of date, and one start of openbox on the display it is given (a private one, through
# private_display), up to the moment it names itself on the root window. ctest runs it first,
# as the setup of the e2e tests (tests/CMakeLists.txt).
set -euo pipefail
. "$(dirname "$0")/../../scripts/common.sh"

now() { date +%s%N; }
since() { echo $((($(now) - $1) / 1000000)); }

start=$(now)
fc-cache
echo "fontconfig's cache: $(since "$start") ms"

wm=
log=$(mktemp)
cleanup() {  # not stopped by a failing step: openbox may have ended, and wait returns its status
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  rm -f "$log"
}
trap cleanup EXIT
# Starts openbox and waits until it names itself on the root window; fails, with what openbox
# said, if it ends first. The bound only catches a hang, as the tests' own (kHangBound in
# tests/support/wait_until.h).
start_openbox() {
  start=$(now)
  openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm" 2>/dev/null || [ "$(since "$start")" -ge 90000 ]; then
      echo "openbox was not ready after $(since "$start") ms; it said:" >&2
      cat "$log" >&2
      wait "$wm" 2>/dev/null || true
      wm=
      return 1
    fi
    sleep 0.05
  done
}
# Seldom, and only among many servers started at once, openbox has been seen to end at once
# because it could not open a display that had just said it was ready; the cause is not known.
# A second start shows whether the display itself is at fault, and the first one's words stay
# in the test's output.
if ! start_openbox; then
  echo "starting openbox once more" >&2
  start_openbox
fi
echo "openbox's first start: ready after $(since "$start") ms"
