#!/usr/bin/env bash
# Builds cubedemo with its tests and runs every test on a private virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages "${DEMO_PACKAGES[@]}" googletest libgtest-dev libx11-dev libxtst-dev \
  xvfb x11-utils

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

trap stop_xvfb EXIT
start_xvfb
ctest --preset default -j "$(nproc)"
