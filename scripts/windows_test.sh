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
  # The tests labelled x11 are left out (tests/CMakeLists.txt says why).
  # Wine keeps one foreground window for the whole prefix, where each test's display has its
  # own, so the tests that type into a window run one at a time.
  ctest --preset windows-e2e || failed+=("the end-to-end tests")
  report_failed
}
export -f under_wine
build-windows-e2e/tools/private_display bash -c under_wine
