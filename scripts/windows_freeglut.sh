#!/usr/bin/env bash
# Builds freeglut for Windows from Debian's own source package, with the MinGW-w64 cross toolchain
# file that the source ships, and installs it into build-windows/freeglut: freeglut.dll, its
# import library and headers, its link's map of what it pulled in and its notice, which the zip
# carries and checks (packaging/notices.cmake). No Debian package ships freeglut for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

build="${1:-build-windows}"
prefix="$PWD/$build/freeglut"
[ -f "$prefix/bin/freeglut.dll" ] && [ -f "$prefix/freeglut.map" ] && exit 0

ensure_packages dpkg-dev cmake make g++-mingw-w64-x86-64 mingw-w64-tools
source_dir="$build/freeglut-source"
freeglut_source "$source_dir"
upstream=freeglut-$FREEGLUT_VERSION

# The bundled toolchain file names the win32-thread compiler; the program and its tests build
# with the posix-thread one, and freeglut has no threads of its own, so either serves it.
# PREFIX "" names the DLL freeglut.dll, as Windows programs expect it, not libfreeglut.dll. No
# link time in its export table, so that two builds of the zip are the same bytes. The map goes
# in the build folder, where the link runs: a path of its own might hold a space.
cmake -S "$source_dir/$upstream" -B "$source_dir/build" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/$source_dir/$upstream/mingw_cross_toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_SHARED_LINKER_FLAGS="-Wl,--no-insert-timestamp -Wl,-Map=freeglut.map" \
  -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=OFF \
  -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/freeglut_dll_name.cmake" >/dev/null
cmake --build "$source_dir/build" -j "$(nproc)" >/dev/null
cmake --install "$source_dir/build" --strip >/dev/null
install -m 644 "$source_dir/build/freeglut.map" "$prefix/freeglut.map"
# COPYING, with the copyright that the font data adds.
cmake -D SOURCE="$source_dir/$upstream" -D OUTPUT="$prefix/COPYING" \
  -P packaging/freeglut_notice.cmake
echo "$prefix"
