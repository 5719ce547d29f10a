#!/usr/bin/env bash
# The web side's tests: the web build and the Linux build's frame session, then the browser
# tests (tests/web/*_test.mjs) in headless chromium and in Firefox, driven by puppeteer-core,
# which is installed into a cache outside the tree and downloads no browser, with axe-core's
# audit of the page, and the development server's. Firefox draws WebGL only headed, so the tests run on a private display.
# About two minutes on two cores once the builds are there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/web_build.sh
ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
puppeteer=$(puppeteer_core)
axe=$(axe_core)
cmake --preset default >/dev/null
cmake --build --preset default --target frame_session private_display -j "$(nproc)" >/dev/null
# One file at a time, each on a display of its own; every file runs even when one fails.
status=0
for test in tests/web/web_test.mjs tests/web/page_test.mjs tests/web/server_test.mjs; do
  CUBEDEMO_PUPPETEER="$puppeteer" CUBEDEMO_AXE="$axe" build/tools/private_display node "$test" ||
    status=1
done
exit $status
