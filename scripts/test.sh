#!/usr/bin/env bash
# Runs the format and lint gates (scripts/lint.sh), a step at a time, builds cubedemo with its
# tests and runs every test on private displays, then builds and runs the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer. Fails when a gate or either run fails,
# naming each; all go ahead either way. The Windows and web tests have scripts of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages "${DEMO_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${LINT_PACKAGES[@]}"

echo "== Format and lint gates =="
for step in $(scripts/lint.sh --steps); do
  scripts/lint.sh "$step" || failed+=("the lint step $step")
done
echo

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

# The gl test programs would each start a display of their own without one; a shared one saves
# a third of their time. The end-to-end tests start their own in any case.
build/tools/private_display ctest --preset default -j "$(nproc)" ||
  failed+=("the tests as built")

echo
echo "== The tests again, under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
# The build's tests run through the sanitizers' launcher (tests/sanitizers/CMakeLists.txt).
build-sanitize/tools/private_display ctest --preset sanitize -j "$(nproc)" ||
  failed+=("the tests under the sanitizers")

report_failed
