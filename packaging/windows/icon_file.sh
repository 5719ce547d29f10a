#!/usr/bin/env bash
# Writes a Windows icon file that holds the PNG pictures given, unchanged: the format that
# Windows (since Vista) and Wine read, in the order given. The Windows build makes cubedemo.ico
# with it from the icons of packaging/icons/.
# Usage: icon_file.sh OUT.ico PICTURE.png...
set -euo pipefail
out=$1
shift

byte() { printf "\\x$(printf %02x "$(($1 & 255))")"; }
le16() { byte "$1"; byte $(($1 >> 8)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }

{
  le16 0 && le16 1 && le16 $#  # reserved, type 1 (an icon), the count of pictures
  offset=$((6 + 16 * $#))
  for picture in "$@"; do
    # A PNG's width and height are big-endian 32-bit numbers at bytes 16 and 20.
    read -r width height < <(od -An -j16 -N8 -tu1 "$picture" |
      awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
    size=$(stat -c %s "$picture")
    # Width and height of 256 are written as 0; no palette; one plane of 32 bits a pixel.
    byte "$width" && byte "$height" && byte 0 && byte 0 && le16 1 && le16 32
    le32 "$size" && le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.part"
mv "$out.part" "$out"
