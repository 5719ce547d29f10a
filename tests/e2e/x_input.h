// Input to the demo's window as the X server delivers it: a window manager's close, and keys
// typed through XTest.
#pragma once

#include <initializer_list>

#include "tests/e2e/xlib.h"

namespace e2e {

// Sends `destination` a 32-bit client message of `type` about `window`, its first item `first`
// and its second the current time, as the window-manager conventions lay them out; or with the
// items given, the rest 0.
void sendClientMessage(Display* display, Window destination, long eventMask, Window window,
                       const char* type, long first);
void sendClientMessage(Display* display, Window destination, long eventMask, Window window,
                       const char* type, std::initializer_list<long> items);

// What a window manager sends when the user closes the window: WM_PROTOCOLS, WM_DELETE_WINDOW.
void closeLikeWindowManager(Display* display, Window window);

// Gives the window the keyboard focus (there is no window manager to do it) and types one key
// through XTest, as real key events from the server, with Shift held for a shifted symbol.
void pressKey(Display* display, Window window, KeySym key);

// Types a key with a modifier held, as a window manager's key binding takes it (dwm's Alt+2),
// wherever the focus is.
void pressWith(Display* display, KeySym modifier, KeySym key);

}  // namespace e2e
