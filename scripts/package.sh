#!/usr/bin/env bash
# Builds the Debian package: a build with Debian's flags alone in build-package/ (the package
# preset's build type None, as debhelper's, adds none of CMake's own such as -O3), packed by
# CPack into dist/cubedemo_<version>_<arch>.deb, then checked with lintian. Two builds of one
# source give the same bytes: every time in the package is SOURCE_DATE_EPOCH, the changelog's
# unless the caller sets it (packaging/source_date_epoch.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages "${DEMO_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

umask 022  # the modes of the staged files and folders are the package's
export DEB_BUILD_MAINT_OPTIONS=hardening=+all  # bindnow too, beyond the default set
build=build-package
flags() { dpkg-buildflags --get "$1"; }
# On the command line, not from the environment, so that a changed flag reaches a cached build.
cmake --preset package \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build --preset package --target cubedemo -j "$(nproc)"
rm -f "$build"/cubedemo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

deb=$(cd "$build" && echo cubedemo_*.deb)
mkdir -p dist
rm -f dist/cubedemo_*.deb  # one package at a time, so that dist/cubedemo_*.deb names it
mv "$build/$deb" "dist/$deb"
lintian --fail-on error,warning "dist/$deb"
echo "$PWD/dist/$deb"
