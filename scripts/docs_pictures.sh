#!/usr/bin/env bash
# Makes the README's pictures in docs/ and the icons in packaging/icons/ on $DISPLAY from the
# scripted picture session (tests/frames/picture_session.cpp), not from a live run, so that
# every run writes the same bytes and leaves the tree as it was. scripts/run.sh --docs builds
# the session and runs this on a private display; docs/web.png is scripts/web_screenshot.sh's.
#   scripts/docs_pictures.sh PICTURE_SESSION
set -euo pipefail
cd "$(dirname "$0")/.."

session=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/readme" "$work/icon"
# The rasteriser the frame tests compare on, whatever the machine's default.
export GALLIUM_DRIVER=llvmpipe
"$session" readme "$work/readme"
# Wider than high, so that the cube stands clear of the overlay.
"$session" -geometry 600x300 icon "$work/icon"

# No time or other metadata in the files: the same pixels make the same bytes.
png_options=(-strip -define 'png:exclude-chunks=date,time')

for picture in "$work"/readme/*.ppm; do
  name=$(basename "$picture" .ppm)
  convert "$picture" "${png_options[@]}" "PNG24:docs/$name.png"
  echo "$PWD/docs/$name.png"
done
# The cube without the overlay, its background made transparent, at each size that the
# installed icons, the window's icon and the Windows exe's take.
for size in 16 32 48 128 256; do
  convert "$work/icon/icon.ppm" -crop 280x280+160+10 +repage -fuzz 1% -transparent '#1a1a1a' \
    -resize "${size}x${size}" "${png_options[@]}" "PNG32:packaging/icons/cubedemo-$size.png"
  echo "$PWD/packaging/icons/cubedemo-$size.png"
done
