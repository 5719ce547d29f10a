// What the demo writes on standard output once its window is set up: the title with an empty
// line above it and one below, then the help. Written here alone: the end-to-end and the browser
// tests read it from here (tests/e2e/demo_process.h, tests/web/browser.mjs).
#pragma once

#include "app/title.h"

// Written one after another as they are; the browser tests read this table's strings and the
// title's name from the text of this file, so it holds nothing else.
constexpr const char* kBannerParts[] = {
    "\n",
    kTitle,
    "\n\n",
    "Use arrow keys to rotate, 'R' to reverse, 'S' to stop.\n",
    "Page up/down will move cube away from/towards camera.\n\n",
    "Use first letter of shown display mode settings to alter.\n\n",
    "Q or [Esc] to quit; OpenGL window must have focus for input.\n",
};
