# Shared by the Windows scripts: the Wine prefix of a build folder, its one server, and the
# settings under which a Windows program runs there as it would on Windows. Its package list is
# read by the scripts that source it.
# shellcheck shell=bash disable=SC2034

# The Windows side's packages: the cross compilers, and Wine to run what they build.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 mingw-w64-tools wine wine64)

# Exports the prefix's settings for build folder $1. No menu entries written into $HOME, and no
# debugger: a crash ends the program with a status instead of a dialog waiting for a click.
wine_environment() {
  export WINEPREFIX="$PWD/$1/wine" WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d"
}

# Starts the prefix's server to stay until stop_wine, and makes the prefix once. A server that
# Wine starts by itself inherits the first program's output pipes and keeps them open after it,
# so ctest would wait for it; a persistent one started here holds no test's pipes.
start_wine() {
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineserver -p
    wine wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    # Wine hands Windows programs the Unix environment, DISPLAY too, which Windows has not got;
    # freeglut for Windows reads DISPLAY as the name of a display device and warns on standard
    # error when that device cannot be opened. DISPLAY is the name of the primary display,
    # whose measures freeglut takes then, the ones a Windows program without DISPLAY gets.
    wine reg add 'HKCU\Environment' /v DISPLAY /t REG_SZ /d DISPLAY /f >/dev/null
    # The new prefix's first processes come and go for a minute after; a start in that time can
    # wait ten seconds for the desktop's process. Started again, the prefix is settled.
    wineserver -k
    wineserver -w
  fi
  wineserver -p
  WINE_STARTED=1
  wine wineboot >/dev/null 2>&1
  # The desktop's own process, on this display: left to itself, Wine starts it with the first
  # window of a program, on that program's display, which a test then takes away with it.
  wine explorer.exe /desktop >/dev/null 2>&1 &
  # Ready once its windows are on the display: a program started before may fail to make one.
  local waited=0
  until { prefix_process 'explorer.exe' >/dev/null && desktop_windows; } || [ $waited -ge 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
}

# Whether the desktop process has made its windows on the display.
desktop_windows() {
  xdotool search --classname '^explorer\.exe$' >/dev/null 2>&1
}

# The pid of a process of this prefix that runs the Windows program named $1; fails if none does.
# A process may end between pgrep and the read of its environment: the shell opens redirections
# in their order, so the 2> comes before the < to keep the failed open off standard error, where
# a test that reads the demo's output would meet it.
prefix_process() {
  local pid
  for pid in $(pgrep -f "\\\\$1"); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# The display of the prefix's desktop process, if it runs.
desktop_display() {
  local pid
  pid=$(prefix_process 'explorer.exe') || return 0
  tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | sed -n 's/^DISPLAY=//p'
}

stop_wine() {
  if [ -n "${WINE_STARTED:-}" ]; then
    wineserver -k 2>/dev/null || true
    WINE_STARTED=
  fi
  return 0
}
