#!/usr/bin/env bash
# Builds the Debian source and binary packages from debian/ as a distribution would, with
# dpkg-buildpackage on a copy of the tree in build-package/ (it writes beside the tree it
# builds), and checks them with lintian. The flags are dpkg-buildflags' alone (debian/rules).
# Writes dist/cubedemo_<version>_<arch>.deb, with the source package and its .changes beside.
# Two builds of one source give the same bytes: every time in the package is
# SOURCE_DATE_EPOCH, the changelog's unless the caller sets it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

ensure_packages "${DEMO_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

umask 022  # the modes of the copied files are the source package's
build="build-package"
version=$(dpkg-parsechangelog -l debian/changelog -SVersion)
rm -rf "$build"
copy_tree "$build/cubedemo-$version"
(cd "$build/cubedemo-$version" && dpkg-buildpackage -us -uc -j"$(nproc)" >../build.log 2>&1) || {
  tail -n 40 "$build/build.log" >&2
  echo "package: dpkg-buildpackage failed; $build/build.log has all it said" >&2
  exit 1
}

mkdir -p dist
rm -f dist/cubedemo[-_]*  # one build at a time, so that dist/cubedemo_*.deb names its package
changes=$(cd "$build" && echo cubedemo_*.changes)
# The .changes, and every file that it lists.
files=$(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$build/$changes")
for file in "$changes" $files; do
  mv "$build/$file" dist/
done
lintian --fail-on error,warning "dist/$changes"
echo "$PWD/dist/$(cd dist && echo cubedemo_*.deb)"
