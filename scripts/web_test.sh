#!/usr/bin/env bash
# The web side's tests: the web build and the Linux build's frame session, clang-tidy over the
# web sources with the web build's compile commands, then the browser tests
# (tests/web/*_test.mjs) in headless chromium and in Firefox, driven by puppeteer-core, which is
# installed into a cache outside the tree and downloads no browser, with axe-core's audit of the
# page, and the development server's. Firefox draws WebGL only headed, so the tests run on a
# private display. Every step runs; those that fail are named at the end. About two minutes on
# two cores once the builds are there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/web_build.sh
ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${LINT_PACKAGES[@]}" \
  "${BROWSER_PACKAGES[@]}"
puppeteer=$(puppeteer_core)
axe=$(axe_core)
cmake --preset default >/dev/null
cmake --build --preset default --target frame_session font_session private_display \
  -j "$(nproc)" >/dev/null

# The web sources, with the web build's compile commands (its generated files are built) and
# Emscripten's own target, sysroot and definitions, which em++ adds to each command.
mapfile -t web < <(find platform/web -name '*.cpp' | sort)
mapfile -t emscripten < <(NODE_PATH=/usr/share/nodejs em++ --cflags | tr ' ' '\n' | grep . |
  sed 's/^/--extra-arg=/')
tidy build-web "${emscripten[@]}" -- "${web[@]}" || failed+=("clang-tidy of the web sources")

# One file at a time, each on a display of its own.
for test in tests/web/web_test.mjs tests/web/page_test.mjs tests/web/server_test.mjs; do
  CUBEDEMO_PUPPETEER="$puppeteer" CUBEDEMO_AXE="$axe" build/tools/private_display node "$test" ||
    failed+=("$test")
done
report_failed
