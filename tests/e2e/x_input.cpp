// Client messages and XTest key events.
#include "tests/e2e/x_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace e2e {

void sendClientMessage(Display* display, Window destination, long eventMask, Window window,
                       const char* type, std::initializer_list<long> items) {
  // Zeroed first, so that items the caller leaves out are sent as 0. The data union has room for
  // five longs, which is the most that `items` may hold.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, type, False);
  event.xclient.format = 32;
  long* item = event.xclient.data.l;
  for (const long value : items) {
    *item++ = value;
  }
  XSendEvent(display, destination, False, eventMask, &event);
  XSync(display, False);
}

void sendClientMessage(Display* display, Window destination, long eventMask, Window window,
                       const char* type, long first) {
  sendClientMessage(display, destination, eventMask, window, type, {first, CurrentTime});
}

void closeLikeWindowManager(Display* display, Window window) {
  // With an empty event mask the X server delivers the event to the client that created the
  // window, whatever events that client has selected.
  sendClientMessage(display, window, NoEventMask, window, "WM_PROTOCOLS",
                    static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
}

// Presses and releases the key that carries the symbol, wrapped in Shift if needed. The window
// must be viewable by then, since X refuses the focus to one that is not.
void pressKey(Display* display, Window window, KeySym key) {
  const KeyCode code = XKeysymToKeycode(display, key);
  ASSERT_NE(code, 0) << "no key on the keyboard makes " << XKeysymToString(key);
  // Group 0, level 0 is what the key gives without Shift. On a usual layout, XK_q matches it and
  // goes out bare, while XK_Q finds q there and needs Shift.
  const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != key;
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);  // the focus is in place before the first event arrives
  if (shifted)
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  // Shift is released last, so that it covers the whole keystroke and does not stay down for the
  // keys typed after it.
  if (shifted)
    XTestFakeKeyEvent(display, shift, False, CurrentTime);
  XSync(display, False);
}

void pressWith(Display* display, KeySym modifier, KeySym key) {
  const KeyCode held = XKeysymToKeycode(display, modifier);
  const KeyCode code = XKeysymToKeycode(display, key);
  // Keycode 0 means that no key has the symbol. The assertion returns before the first event, so a
  // failure leaves no modifier held down.
  ASSERT_TRUE(held != 0 && code != 0)
      << "no keys make " << XKeysymToString(modifier) << "+" << XKeysymToString(key);
  XTestFakeKeyEvent(display, held, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XTestFakeKeyEvent(display, held, False, CurrentTime);
  XSync(display, False);
}

}  // namespace e2e
