#!/usr/bin/env bash
# Writes app/window_icon.cpp, the window's built-in icon (_NET_WM_ICON), from the installed
# icons in packaging/icons/, so that the window and the menu show the same picture; the program
# reads no files at run time. scripts/screenshots.sh --docs runs it whenever it makes the icons.
#   scripts/window_icon.sh          write app/window_icon.cpp
#   scripts/window_icon.sh --check  fail if app/window_icon.cpp does not hold the icons as they are
set -euo pipefail
cd "$(dirname "$0")/.."

target=app/window_icon.cpp

# The C++ source on stdout: each icon's width and height, then its pixels row by row as
# 0xAARRGGBB, the form that _NET_WM_ICON takes, eight to a line.
generate() {
  cat <<'HEAD'
// The window's icon, the installed icons' pixels as _NET_WM_ICON carries them. Written by
// scripts/window_icon.sh from packaging/icons/; a test checks that the two agree.
#include "app/window_icon.h"

// clang-format off
const unsigned long kWindowIcon[] = {
HEAD
  local size
  for size in 48 128; do
    echo "  // packaging/icons/cubedemo-$size.png"
    echo "  $size, $size,"
    convert "packaging/icons/cubedemo-$size.png" -depth 8 rgba:- |
      od -An -v -tx1 -w4 |
      awk '{ printf "%s0x%s%s%s%s,", (NR % 8 == 1 ? "  " : " "), $4, $1, $2, $3
             if (NR % 8 == 0) printf "\n" }
           END { if (NR % 8 != 0) printf "\n" }'
  done
  cat <<'TAIL'
};
// clang-format on

const std::size_t kWindowIconLength = sizeof kWindowIcon / sizeof kWindowIcon[0];
TAIL
}

if [ "${1:-}" = --check ]; then
  if ! generate | cmp -s - "$target"; then
    echo "$target does not hold packaging/icons/: run scripts/window_icon.sh" >&2
    exit 1
  fi
  echo "$target holds packaging/icons/"
else
  generate >"$target"
  echo "$PWD/$target"
fi
