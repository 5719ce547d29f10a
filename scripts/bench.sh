#!/usr/bin/env bash
# Builds the benchmarks and runs one on a private virtual display, pinned to one core, with
# llvmpipe single-threaded. Usage: scripts/bench.sh [benchmark [arguments]], or scripts/bench.sh
# web [ROUNDS [BUILD...]] for the web build's figures in chromium and Firefox
# (bench/web_bench.mjs), on the display in DISPLAY when it is set and on a private one otherwise.
#   benchmark:   the name of a bench/*_bench.cpp without the suffix (default frame_rate); desktop
#                runs unpinned, on displays of its own
#   BENCH_PORT:  the port of the web benchmark's server on 127.0.0.1 (default any free one)
#   BENCH_CPU:   the core to run on (default the last one); the display server gets the one
#                before it, so that the two never take turns on one core
#   BENCH_LP_THREADS=default: llvmpipe's own number of rasterizer threads, as users run it,
#                and the benchmark not pinned, so that they have the other cores
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

if [ "${1:-}" = web ]; then
  shift
  scripts/web_build.sh
  ensure_packages "${BROWSER_PACKAGES[@]}"
  export CUBEDEMO_PUPPETEER
  CUBEDEMO_PUPPETEER=$(puppeteer_core)
  # Firefox draws WebGL only on a display.
  [ -n "${DISPLAY:-}" ] && exec node bench/web_bench.mjs "$@"
  ensure_packages "${DEMO_PACKAGES[@]}" xvfb
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target private_display -j "$(nproc)" >/dev/null
  exec build-bench/tools/private_display node bench/web_bench.mjs "$@"
fi

ensure_packages "${DEMO_PACKAGES[@]}" xvfb x11-utils

benchmark=${1:-frame_rate}_bench
[ $# -gt 0 ] && shift
build="build-bench"
# The desktop benchmark runs the demo under real window managers, on displays of its own, through
# the tests' harness: it wants what the tests want.
if [ "$benchmark" = desktop_bench ]; then
  ensure_packages "${TEST_PACKAGES[@]}"
fi
cmake --preset bench >/dev/null
cmake --build --preset bench --target "$benchmark" private_display -j "$(nproc)" >/dev/null
# Its processes spread over the cores as a desktop's do, unpinned, with llvmpipe drawing on the
# demo's own thread as in the tests.
if [ "$benchmark" = desktop_bench ]; then
  echo "$benchmark unpinned, $(date -u '+%Y-%m-%d %H:%M UTC')" >&2
  exec env LP_NUM_THREADS=0 "$build/bench/$benchmark" "$@"
fi

cpus=$(nproc)
cpu=${BENCH_CPU:-$((cpus - 1))}
server_cpu=$(((cpu + cpus - 1) % cpus))

where="on core $cpu of $cpus"
[ "${BENCH_LP_THREADS:-0}" = default ] && where="unpinned with llvmpipe's default threads ($cpus cores)"
echo "$benchmark $where, display server on core $server_cpu," \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" >&2
# The display server inherits the private display tool's core; the benchmark is given its own,
# or all of them.
display=("$build/tools/private_display")
[ "$cpus" -gt 1 ] && display=(taskset -c "$server_cpu" "${display[@]}")
if [ "${BENCH_LP_THREADS:-0}" = default ]; then
  "${display[@]}" env -u LP_NUM_THREADS taskset -c "0-$((cpus - 1))" "$build/bench/$benchmark" "$@"
else
  "${display[@]}" env LP_NUM_THREADS=0 taskset -c "$cpu" "$build/bench/$benchmark" "$@"
fi
