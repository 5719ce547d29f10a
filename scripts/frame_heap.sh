#!/usr/bin/env bash
# Counts the heap allocations of the frame loop by whole call stacks: the soak benchmark (every
# mode on) under heaptrack on a private virtual display, then every allocation made inside
# displayFrame sorted by what our code called to get there. An allocation is ours when that
# callee is the C or C++ library (malloc, operator new, std::, a printf), so that the library
# allocated on our behalf; the driver's and the window system's are the rest.
# Usage: scripts/frame_heap.sh [frames]   (default 20000, the soak benchmark's least)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages "${DEMO_PACKAGES[@]}" xvfb x11-utils heaptrack
frames=${1:-20000}
cmake --preset bench >/dev/null
cmake --build --preset bench --target soak_bench private_display -j "$(nproc)" >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build-bench/tools/private_display env LP_NUM_THREADS=0 \
  heaptrack -o "$out/soak" build-bench/bench/soak_bench "$frames" >"$out/log" 2>&1 ||
  { cat "$out/log" >&2; exit 1; }
heaptrack_print -f "$out/soak.zst" --flamegraph-cost-type allocations -F "$out/stacks" >/dev/null

# Each line of the stack file: the frames from the root to the allocator, ';'-separated, then
# the number of allocations; the functions inlined into one frame come in reverse order. An
# allocation inside displayFrame is ours when every frame below displayFrame is our code or
# the C or C++ library (std::, operator new, malloc, a printf, or a frame of a .c file: of the
# C libraries here, only glibc has its debugging information installed). Any other frame, an
# address in the driver or a name from GLUT, GLX, xcb or LLVM, makes it the other library's.
# Our code is every source file of the program, and the benchmark's own.
sources=$(find app render input scene gfx geometry platform -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | paste -sd '|')
awk -v frames="$frames" -v sources="$sources|soak_bench" '
  BEGIN {
    ours = "\\((" sources ")\\.cpp\\)$"
    library = "^(std::|__gnu_cxx::|operator new|malloc|calloc|realloc|aligned_alloc|posix_memalign|[a-z_]*printf)|\\([a-z_-]+\\.[ch]\\)$|\\(stl_[a-z_]+\\.h\\)$"
  }
  /displayFrame\(\) \(frame\.cpp\)/ {
    count = $NF
    sub(/;? [0-9]+$/, "")
    n = split($0, frame, ";")
    for (first = 1; frame[first] !~ /^displayFrame\(\) /; ++first) {}
    foreign = 0
    for (i = first + 1; i <= n; ++i) if (frame[i] !~ ours && frame[i] !~ library) foreign = 1
    total += count
    if (!foreign) { mine += count; print "ours: " count " x " $0 }
  }
  END {
    printf "frames %d; allocations inside displayFrame %d, %.2f a frame\n", frames, total, total / frames
    printf "of them ours (our code, or the C or C++ library on its behalf): %d\n", mine
  }' "$out/stacks"
