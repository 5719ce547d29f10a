#!/usr/bin/env bash
# Runs a Windows program under Wine (the prefix of WINEPREFIX) on the display in DISPLAY, with
# the prefix's desktop process on that display too, as on Windows, where the desktop and every
# program's windows share one screen. Each test has a display of its own; Wine 10 moves a
# window that is minimised onto the display of the prefix's desktop, away from the test's.
set -euo pipefail
. "$(dirname "$0")/../../scripts/windows_wine.sh"

if [ "$(desktop_display)" != "$DISPLAY" ]; then
  # The old desktop's display may be gone with its test: its server and programs go first.
  wineserver -k 2>/dev/null || true
  wineserver -w
  start_wine </dev/null >/dev/null 2>&1
fi
exec wine "$@"
