#!/usr/bin/env bash
# Builds the Windows side (freeglut.dll, cubedemo.exe and its tests) in build-windows/ and runs
# its tests under Wine on a private virtual display: the unit and gl tests cross-built, then the
# end-to-end tests driving cubedemo.exe, built for Linux in build-windows-e2e/ (the windows and
# windows-e2e presets).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. scripts/windows_wine.sh

ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
scripts/windows_freeglut.sh build-windows >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
cmake --preset windows-e2e >/dev/null
cmake --build --preset windows-e2e -j "$(nproc)"

# The tests, on the display that private_display starts for this function and stops after it.
under_wine() {
  set -euo pipefail
  . scripts/common.sh
  . scripts/windows_wine.sh
  trap stop_wine EXIT
  wine_environment build-windows
  start_wine

  echo "== The unit and gl tests under Wine =="
  ctest --preset windows -j "$(nproc)" || failed+=("the unit and gl tests")
  echo
  echo "== The end-to-end tests, cubedemo.exe under Wine =="
  # Left out, as they mean nothing on Windows or differ by design:
  # - the stand-in libGL and libGLU found through LD_LIBRARY_PATH, which Wine's own opengl32
  #   would meet (e2e_windows/ has the Windows forms: freeglut.dll missing, glu32.dll failing);
  # - the start without an X display, the X server's end under the running program (which
  #   Wine's own processes meet first), and the Debian install tree;
  # - a window unmapped by another X client, or hidden under a frame that one unmaps, which
  #   Windows has no form of (the minimised window, through openbox and mutter, stays in);
  # - a window moved off the screen, a window manager that ends under a minimised window, and
  #   -iconic under openbox: the X desktop's faults that the Linux build's poll of the X server
  #   meets, where Wine's own window handling stands between the server and the program;
  # - the X11 properties on the first map, which are freeglut-on-X's: Wine names its own windows
  #   (and a helper window preloaded into the Linux demo means nothing to cubedemo.exe);
  # - the -geometry place as X has it, and the frame's corner that its gravity gives: Windows
  #   places a window by its frame's corner (e2e_windows/windows_geometry_test.cpp checks it so);
  # - the start with all three standard descriptors closed: Wine's Unix side opens its own
  #   files on them before the program runs, and the program's stdout then writes into Wine's
  #   server socket. Windows has no such descriptors; the start without stdout stays in.
  # Wine keeps one foreground window for the whole prefix, where each test's display has its
  # own, so the tests that type into a window run one at a time.
  local excluded='ExitStatus\.EachWayOfEndingGivesItsStatusAndExactOutput/(NoGlLibrary|MipmapBuildFails)'
  excluded+='|^NoDisplay\.|^ServerGone\.|^install_tree$'
  excluded+='|HiddenWindow\.SleepsWhileHiddenAndDrawsOnceShown/(Unmapped|UnderUnmappedFrame)'
  excluded+='|^Options/Geometry\.|^Places/FirstMap\.|^FirstMap\.|^Places/FrameCorner\.'
  excluded+='|HiddenWindow\.RestsOffTheScreen|^Ways/ManagerEnds\.|^StartsIconic\.'
  excluded+='|ClosedStreams\.DrawAndQuitAsFromATerminal/WithoutAllThree'
  ctest --preset windows-e2e -E "$excluded" || failed+=("the end-to-end tests")
  report_failed
}
export -f under_wine
build-windows-e2e/tools/private_display bash -c under_wine
