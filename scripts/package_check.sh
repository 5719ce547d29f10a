#!/usr/bin/env bash
# Installs the package that scripts/package.sh wrote into this system, as a user would, starts
# the installed demo once on a virtual display and quits it, and removes the package again,
# checking that nothing it brought stays behind. Before that, the software centres' view: the
# AppStream metadata valid, and a catalogue made from the package's tree that lists the demo
# with its icon. Needs root; CI runs it, scripts/test.sh never.
# Usage: scripts/package_check.sh dist/cubedemo_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/.."
. scripts/common.sh

fail() {
  echo "package check: $*" >&2
  exit 1
}

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree/package"
metainfo=$(echo "$tree"/package/usr/share/metainfo/*.metainfo.xml)
id=$(basename "$metainfo" .metainfo.xml)
complaints=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
  fail "AppStream metadata rejected: $complaints"
# What a distribution's archive makes of the package for GNOME Software and KDE Discover.
appstreamcli compose --no-net --origin=cubedemo --result-root="$tree/catalogue" \
  "$tree/package" >/dev/null || fail "appstreamcli compose failed on the package's tree"
catalogue=$(find "$tree/catalogue" -name cubedemo.xml.gz)
[ -n "$catalogue" ] || fail "appstreamcli compose wrote no catalogue"
listing=$(zcat "$catalogue")
grep -q "<id>$id</id>" <<<"$listing" || fail "the catalogue does not list $id: $listing"
grep -q '<icon type="cached"' <<<"$listing" || fail "the catalogue has no icon for $id: $listing"
[ -n "$(find "$tree/catalogue" -name "$id.png")" ] || fail "the catalogue holds no icon for $id"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg-query -L cubedemo)
[ "$(command -v cubedemo)" = /usr/bin/cubedemo ] || fail "cubedemo is not on PATH"
grep -qx 'Exec=cubedemo' /usr/share/applications/cubedemo.desktop ||
  fail "the desktop entry does not start cubedemo from the PATH"
page=$(LC_ALL=C MANWIDTH=120 man cubedemo 2>&1) || fail "man cubedemo failed: $page"
grep -q '^ *cubedemo - spinning-cube demonstration' <<<"$page" ||
  fail "man cubedemo does not show the manual page"

# The demo's build folder (scripts/run.sh) makes the private display to start it on.
cmake --preset demo >/dev/null
cmake --build --preset demo --target private_display >/dev/null
status=$(build-demo/tools/private_display \
  bash -c '. scripts/common.sh && quit_status cubedemo') || fail "the installed demo showed no window"
[ "$status" -eq 1 ] || fail "the installed demo ended with $status, not the quit key's 1"

apt-get remove -y -qq cubedemo >/dev/null
while read -r file; do
  [ -d "$file" ] || [ ! -e "$file" ] || fail "$file stayed after apt-get remove"
done <<<"$files"
! command -v cubedemo >/dev/null || fail "cubedemo is still on PATH after apt-get remove"
echo "package check: listed by AppStream as $id, installed, started, quit with 1, removed:" \
  "$(basename "$deb")"
