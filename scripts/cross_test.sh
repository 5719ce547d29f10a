#!/usr/bin/env bash
# The demo on other architectures. For each Debian architecture named (arm64, s390x: each has a
# CMake preset): the Debian package cross-built as Debian's machinery does (scripts/package.sh
# ARCH), then the unit and gl tests built for it and run under qemu-user, and the frames of the
# scripted session held to this machine's own. Each program runs through the emulator, named
# as CMake's CROSSCOMPILING_EMULATOR: no binfmt handler is registered, so a program of the
# other architecture cannot start another one (docs/testing.md says which tests that leaves
# out). Adds the architectures to dpkg, so CI runs it in a fresh Debian 12.
# Usage: scripts/cross_test.sh ARCH...
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

[ $# -gt 0 ] || {
  echo "usage: $0 ARCH..." >&2
  exit 2
}
# Without what qemu-user recommends: qemu-user-binfmt would register its handlers with the
# kernel, for the whole machine.
ensure_packages --no-install-recommends qemu-user
# This machine's own session, which the others' frames are held to.
ensure_build_dependencies
cmake --preset default >/dev/null
cmake --build --preset default --target frame_session private_display -j "$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# llvmpipe one thread a program.
export LP_NUM_THREADS=0
build/tools/private_display build/tests/frame_session "$work/native.frames" >/dev/null

for arch in "$@"; do
  # A shader cache of this run's own, and of the architecture's: under the emulator, compiling
  # the same shaders anew in each test program takes two thirds of the run, and s390x's found
  # nothing in a cache that arm64's had filled.
  export MESA_SHADER_CACHE_DIR=$work/$arch-shader-cache
  SECONDS=0
  scripts/package.sh "$arch" >/dev/null
  echo "cross_test: $arch package cross-built in $SECONDS s" >&2
  # The tests' libraries for the architecture, as debian/control names them.
  SECONDS=0
  ensure_build_dependencies "$arch"
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch" -j "$(nproc)" >/dev/null
  echo "cross_test: $arch tests built in $SECONDS s" >&2
  SECONDS=0
  ctest --preset "$arch" -j "$(nproc)"
  echo "cross_test: $arch tests run in $SECONDS s" >&2

  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "build-$arch/CMakeCache.txt")
  build/tools/private_display "$emulator" "build-$arch/tests/frame_session" \
    "$work/$arch.frames" >/dev/null
  # The same bytes but where llvmpipe's linear texture filtering rounds differently: x86 has
  # SIMD code of its own there, and arm64 and s390x, which share the other code, agree with each
  # other to the byte. A fault of byte order would put channels hundreds of levels apart.
  [ "$(stat -c %s "$work/$arch.frames")" = "$(stat -c %s "$work/native.frames")" ] || {
    echo "cross_test: the $arch frame session wrote another number of bytes" >&2
    exit 1
  }
  { cmp -l "$work/native.frames" "$work/$arch.frames" || true; } | awk -v arch="$arch" '
    function value(octal, i, v) {
      v = 0
      for (i = 1; i <= length(octal); i++) v = v * 8 + substr(octal, i, 1)
      return v
    }
    { d = value($2) - value($3); if (d < 0) d = -d; if (d > most) most = d; n++ }
    END {
      printf "cross_test: %s frames: %d bytes differ from this machine'\''s, by at most %d\n",
        arch, n, most
      exit most > 8
    }' || {
    echo "cross_test: the $arch frames differ by more than llvmpipe's rounding" >&2
    exit 1
  }
done
echo "cross_test: $* cross-built, tested under qemu-user, and drew this machine's frames"
