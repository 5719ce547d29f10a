#!/usr/bin/env bash
# Fuzzes the reading of -geometry against libX11's own, under AddressSanitizer and
# UndefinedBehaviorSanitizer, for SECONDS (60 by default): builds the `fuzz` preset's libFuzzer
# target with clang and runs it from a fresh corpus. Fails at the first value read otherwise
# than libX11 reads it, or placed with an overflow.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
ensure_packages "${DEMO_PACKAGES[@]}" "${CLANG_PACKAGES[@]}" libx11-dev
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
build-fuzz/tests/fuzz/geometry_fuzz -max_total_time="$seconds" -max_len=64 \
  -dict=tests/fuzz/geometry.dict -print_final_stats=1 "$corpus"
