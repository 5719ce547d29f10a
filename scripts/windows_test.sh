#!/usr/bin/env bash
# Builds the Windows side (freeglut.dll, cubedemo.exe and its tests) in build-windows/ and runs
# its tests under Wine on a private virtual display: the unit and gl tests cross-built, then the
# end-to-end tests driving cubedemo.exe, built for Linux in build-windows-e2e/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. scripts/windows_wine.sh
e2e=build-windows-e2e
jobs=$(nproc)

if [ "${1:-}" != --on-private-display ]; then
  ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

  scripts/windows_freeglut.sh build-windows >/dev/null
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$jobs"

  cmake -S . -B "$e2e" -DCUBEDEMO_TESTS=ON \
    -DCUBEDEMO_WINDOWS_EXE="$PWD/build-windows/cubedemo.exe" \
    -DCUBEDEMO_WINDOWS_FAILING_GLU="$PWD/build-windows/tests/failing_glu/glu32.dll" \
    -DCUBEDEMO_WINDOWS_FRAME_SESSION="$PWD/build-windows/tests/frame_session.exe" >/dev/null
  targets=()
  for source in tests/e2e/*_test.cpp tests/e2e_windows/*_test.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
  targets+=(private_display)
  cmake --build "$e2e" -j "$jobs" --target "${targets[@]}"
  # The rest on a display of its own, which private_display stops at the end.
  exec "$e2e/tests/support/private_display" "$0" --on-private-display
fi

trap stop_wine EXIT
wine_environment build-windows
start_wine

failed=()
echo "== The unit and gl tests under Wine =="
ctest --test-dir build-windows -j "$jobs" --output-on-failure || failed+=("the unit and gl tests")
echo
echo "== The end-to-end tests, cubedemo.exe under Wine =="
# Left out, as they mean nothing on Windows or differ by design:
# - the stand-in libGL and libGLU found through LD_LIBRARY_PATH, which Wine's own opengl32 would
#   meet (e2e_windows/ has the Windows forms: freeglut.dll missing, glu32.dll failing);
# - the start without an X display, and the Debian install tree;
# - a window unmapped by another X client, or hidden under a frame that one unmaps, which
#   Windows has no form of (the minimised window, through openbox and mutter, stays in);
# - the X11 properties on the first map, which are freeglut-on-X's: Wine names its own windows;
# - the -geometry place as X has it, and the frame's corner that its gravity gives: Windows
#   places a window by its frame's corner (e2e_windows/windows_geometry_test.cpp checks it so);
# - the start with all three standard descriptors closed: Wine's Unix side opens its own files
#   on them before the program runs, and the program's stdout then writes into Wine's server
#   socket. Windows has no such descriptors; the start without stdout stays in.
# Wine keeps one foreground window for the whole prefix, where each test's display has its own,
# so the tests that type into a window run one at a time.
excluded='ExitStatus\.EachWayOfEndingGivesItsStatusAndExactOutput/(NoGlLibrary|MipmapBuildFails)'
excluded+='|^NoDisplay\.|^install_tree$'
excluded+='|HiddenWindow\.SleepsWhileHiddenAndDrawsOnceShown/(Unmapped|UnderUnmappedFrame)'
excluded+='|^Options/Geometry\.|^Places/FirstMap\.|^Places/FrameCorner\.'
excluded+='|ClosedStreams\.DrawAndQuitAsFromATerminal/WithoutAllThree'
ctest --test-dir "$e2e" -L e2e -E "$excluded" --output-on-failure ||
  failed+=("the end-to-end tests")

for run in "${failed[@]}"; do
  echo "Failed: $run" >&2
done
[ ${#failed[@]} -eq 0 ]
