#!/usr/bin/env bash
# Builds a package twice from this checkout's files, in two fresh folders of different depths,
# the second's path with a space, under another umask, time zone and locale, some seconds
# apart, and fails unless the two are the same bytes. CI runs it beside the package checks.
# Usage: scripts/reproducible_check.sh deb|zip|web
#   deb: scripts/package.sh's Debian package, the second build without its tests (nocheck),
#   which must not change a byte either; zip: scripts/package_windows.sh's Windows zip,
#   freeglut.dll built anew in each folder too; web: scripts/package_web.sh's web zip.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
second=()
case ${1:-} in
  deb) script=scripts/package.sh pattern='cubedemo_*.deb' second=(DEB_BUILD_OPTIONS=nocheck) ;;
  zip) script=scripts/package_windows.sh pattern='cubedemo-*-win64.zip' ;;
  web) script=scripts/package_web.sh pattern='cubedemo-*-web.zip' ;;
  *)
    echo "usage: $0 deb|zip|web" >&2
    exit 2
    ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The caller's SOURCE_DATE_EPOCH is left out: each build takes the changelog's.
build() {
  local folder=$1 mask=$2 zone=$3 locale=$4
  shift 4
  copy_tree "$folder"
  (cd "$folder" && umask "$mask" &&
    env -u SOURCE_DATE_EPOCH TZ="$zone" LC_ALL="$locale" LANG="$locale" "$@" "$script" >/dev/null)
}
build "$work/a" 022 UTC C.UTF-8
# 14 hours ahead of UTC, written so that it needs no time-zone data.
build "$work/second/with space/b" 077 '<+14>-14' C "${second[@]}"

sums=()
for folder in "$work/a" "$work/second/with space/b"; do
  package=$(echo "$folder"/dist/$pattern)
  [ -f "$package" ] || {
    echo "reproducible check: no $pattern in $folder/dist" >&2
    exit 1
  }
  sums+=("$(sha256sum <"$package" | cut -d' ' -f1)")
  echo "${sums[-1]}  ${package#"$work"/}"
done
if [ "${sums[0]}" != "${sums[1]}" ]; then
  trap - EXIT  # kept, to look into
  echo "reproducible check: the two builds of $(basename "$package") differ; diffoscope" \
    "$work/a/dist/$(basename "$package") $package shows where" >&2
  exit 1
fi
echo "reproducible check: $(basename "$package") built twice, the same bytes"
