#!/usr/bin/env bash
# Makes docs/web.png, the README's picture of the demo's page, in headless chromium: the same
# frame, and the same bytes, every run (tests/web/screenshot.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/web_build.sh
ensure_packages "${BROWSER_PACKAGES[@]}"
CUBEDEMO_PUPPETEER=$(puppeteer_core) node tests/web/screenshot.mjs docs/web.png
