#!/usr/bin/env bash
# The Windows side in CI: the cross toolchain and Wine installed, freeglut.dll built from Debian's
# source package, cubedemo.exe and its tests built and run under Wine (scripts/windows_test.sh),
# then the zip (scripts/package_windows.sh), which is listed, and built twice more, elsewhere, to
# the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
. scripts/windows_wine.sh

ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" unzip
scripts/windows_test.sh
zip=$(scripts/package_windows.sh | tail -n 1)
unzip -l "$zip"
scripts/reproducible_check.sh zip
