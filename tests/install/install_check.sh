#!/usr/bin/env bash
# Installs a build into a temporary prefix with cmake --install, under umask 077 as a careful
# root has it, and checks what a user finds there: exactly the binary, the manual page, the
# desktop entry, the icons, the AppStream metadata and the licence, each in a state that its
# readers accept, in folders that everyone can read, a binary hardened as a distribution's are,
# and an installed demo that starts on the display it is given (DISPLAY) and quits with 1.
# Usage: install_check.sh <cmake> <build directory> <fortified|unfortified>
#   fortified: the build optimises, so its C library calls must be the checked ones
set -euo pipefail
cmake=$1 build=$2 fortify=$3
. "$(dirname "$0")/../../scripts/common.sh"

for tool in xdotool man desktop-file-validate appstreamcli readelf; do
  command -v "$tool" >/dev/null || { echo "install check: $tool is not installed" >&2; exit 2; }
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

(umask 077 && "$cmake" --install "$build" --prefix "$prefix" >/dev/null)

expected="bin/cubedemo
share/applications/cubedemo.desktop
share/doc/cubedemo/LICENSE
share/icons/hicolor/128x128/apps/cubedemo.png
share/icons/hicolor/48x48/apps/cubedemo.png
share/man/man1/cubedemo.1
share/metainfo/org.example.cubedemo.metainfo.xml"
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$installed"))"
[ -x "$prefix/bin/cubedemo" ] || fail "bin/cubedemo is not executable"
closed=$(find "$prefix" -type d ! -perm 755 -printf '%m %P\n')
[ -z "$closed" ] || fail "folders that not everyone can read: $closed"

# The hardening that cmake/hardening.cmake asks for, as the binary carries it.
binary=$prefix/bin/cubedemo
readelf -h "$binary" | grep -q 'Type: *DYN' || fail "bin/cubedemo is not position-independent"
readelf -l "$binary" | grep -q GNU_RELRO || fail "bin/cubedemo has no RELRO segment"
readelf -d "$binary" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "bin/cubedemo binds lazily"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "bin/cubedemo has no stack protector"
if [ "$fortify" = fortified ]; then
  grep -Eq ' __[a-z]+printf_chk' <<<"$symbols" || fail "bin/cubedemo's printf calls are not fortified"
fi

warnings=$(man --warnings -l "$prefix/share/man/man1/cubedemo.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"

entry=$prefix/share/applications/cubedemo.desktop
complaints=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry rejected: $complaints"
[ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
# The prefix's bin is on no one's PATH, so the entry names the demo by its full path.
grep -qx "Exec=$prefix/bin/cubedemo" "$entry" ||
  fail "the desktop entry does not start $prefix/bin/cubedemo"
grep -qx 'Icon=cubedemo' "$entry" || fail "the desktop entry does not name the cubedemo icon"

metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
complaints=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) ||
  fail "AppStream metadata rejected: $complaints"

for icon in "$prefix"/share/icons/hicolor/*/apps/cubedemo.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  # Width and height are big-endian 32-bit numbers at bytes 16 and 20 of a PNG file.
  size=$(od -An -j16 -N8 -tu1 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$size" = "$folder" ] || fail "the icon in $folder/ is $size"
done

status=$(quit_status "$prefix/bin/cubedemo") || fail "the installed demo showed no window"
[ "$status" -eq 1 ] || fail "the installed demo ended with $status, not the quit key's 1"
echo "install check: $(echo "$installed" | wc -l) files installed, the demo quit with 1"
