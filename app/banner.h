// What the demo writes on standard output once its window is set up: the title with an empty
// line above it and one below, then the help. The tests hold it to a copy of their own
// (tests/support/banner.txt).
#pragma once

#include "app/title.h"

// Written one after another as they are.
constexpr const char* kBannerParts[] = {
    "\n",
    kTitle,
    "\n\n",
    "Use arrow keys to rotate, 'R' to reverse, 'S' to stop.\n",
    "Page up/down will move cube away from/towards camera.\n\n",
    "Use first letter of shown display mode settings to alter.\n\n",
    "Q or [Esc] to quit; OpenGL window must have focus for input.\n",
};
