// The window's built-in icon, the same pictures as packaging/icons/, for desktops that draw
// the icon a window carries (task bars, window switchers).
#pragma once

#include <cstddef>

// The value of _NET_WM_ICON: for each size, its width, its height, then width * height pixels
// row by row from the top, each 0xAARRGGBB (alpha not premultiplied).
struct WindowIcon {
  const unsigned long* items;
  std::size_t length;  // 0 if the pictures could not be decoded
};

// Decoded from the pictures' PNG files, built into the program, on the first call; later calls
// return the same.
WindowIcon windowIcon();
