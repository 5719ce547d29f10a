#!/usr/bin/env bash
# Builds the Debian source and binary packages from debian/ as a distribution would, with
# dpkg-buildpackage on a copy of the tree in build-package/ (it writes beside the tree it
# builds), and checks them with lintian. The flags are dpkg-buildflags' alone (debian/rules).
# The build runs the unit and gl tests; DEB_BUILD_OPTIONS=nocheck leaves them out.
# Writes dist/cubedemo_<version>_<arch>.deb, with the source package and its .changes beside.
# Two builds of one source give the same bytes: every time in the package is
# SOURCE_DATE_EPOCH, the changelog's unless the caller sets it.
# Usage: scripts/package.sh [ARCH]
#   ARCH: cross-build the binary packages for that Debian architecture (arm64, s390x, ...)
#   instead, as Debian's cross-building machinery does (-a ARCH -Pcross,nocheck, no emulator),
#   into dist/ARCH/; the architecture is added to dpkg, and its toolchain and libraries
#   installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

arch=${1:-}
out=dist
cross=()
if [ -n "$arch" ]; then
  ensure_architecture "$arch"
  ensure_packages "${PACKAGE_PACKAGES[@]}" "crossbuild-essential-$arch"
  ensure_build_dependencies "$arch" cross,nocheck
  out=dist/$arch
  cross=(-a "$arch" "--build-profiles=cross,nocheck" -B)
else
  ensure_packages "${DEMO_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
  ensure_build_dependencies
fi

umask 022  # the modes of the copied files are the source package's
build="build-package${arch:+-$arch}"
version=$(dpkg-parsechangelog -l debian/changelog -SVersion)
rm -rf "$build"
copy_tree "$build/cubedemo-$version"
(cd "$build/cubedemo-$version" &&
  dpkg-buildpackage -us -uc "${cross[@]}" -j"$(nproc)" >../build.log 2>&1) || {
  tail -n 40 "$build/build.log" >&2
  echo "package: dpkg-buildpackage failed; $build/build.log has all it said" >&2
  exit 1
}

mkdir -p "$out"
rm -f "$out"/cubedemo[-_]*  # one build at a time, so that $out/cubedemo_*.deb names its package
changes=$(cd "$build" && echo cubedemo_*.changes)
# The .changes, and every file that it lists.
files=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$build/$changes")
for file in "$changes" $files; do
  mv "$build/$file" "$out/"
done
lintian --fail-on error,warning "$out/$changes"
echo "$PWD/$out/$(cd "$out" && echo cubedemo_*.deb)"
