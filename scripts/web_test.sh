#!/usr/bin/env bash
# The web side's tests: the web build and the Linux build's frame session, then the browser
# tests (tests/web/web_test.mjs) in headless chromium driven by puppeteer-core, which is
# installed into a cache outside the tree and downloads no browser. About a minute on two cores
# once the builds are there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/web_build.sh
ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
puppeteer=$(puppeteer_core)
cmake --preset default >/dev/null
cmake --build --preset default --target frame_session private_display -j "$(nproc)" >/dev/null
CUBEDEMO_PUPPETEER="$puppeteer" node tests/web/web_test.mjs
