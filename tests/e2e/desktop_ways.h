// The desktops' ways of hiding the demo's window and showing it again, and what each window
// manager was found to set on the window in each (map state, WM_STATE, _NET_WM_STATE, desktops,
// WM_S0): the table that the hidden-window tests and the desktop benchmark walk, and the
// measure of how soon a shown window draws, which they share.
#pragma once

// First: it brings in GoogleTest before the X headers, whose macros would break it.
#include "tests/e2e/running_demo.h"

#include <X11/Xutil.h>

#include <optional>
#include <ostream>
#include <vector>

#include "tests/e2e/frame_record.h"

namespace e2e {

// A way for the desktop to hide the window and show it again, as its user does, and what the
// demo prints of the keys it hears on the way, each time it is hidden.
struct Way {
  void (*hide)(RunningDemo& demo);
  void (*show)(RunningDemo& demo);
  const char* heard = "";
  // The action that the window manager must allow on the window for the way to be taken, if
  // any: mutter 48 and kwin 6 without its decorations (Debian 13) shade no window.
  const char* action = nullptr;
};

// Whether the window manager lets the way be taken on the demo's window.
bool canTake(const Way& way, const RunningDemo& demo);

// The ways, for the cases' table below.
extern const Way kUnmap, kUnmapFrame, kMinimise, kOtherDesktop, kShade, kOnEveryDesktop, kSticky,
    kOtherWorkspace, kScratchpad, kOtherTag;

// _NET_WM_DESKTOP against the root's _NET_CURRENT_DESKTOP.
enum class OnDesktop { Unset, Current, Other, Every };

OnDesktop onDesktop(Display* display, Window window);

// What a desktop does to the window in one of its ways of hiding it, as each window manager
// was found to do it on Debian 12 and 13, and whether the window can then be seen.
struct HideCase {
  const char* name;
  Desktop desktop;
  Way way;
  int mapState;     // IsUnmapped, IsUnviewable (under an unmapped frame) or IsViewable
  int wmState;      // ICCCM's WM_STATE: NormalState, IconicState, WithdrawnState; -1 unset
  bool hiddenFlag;  // _NET_WM_STATE_HIDDEN
  OnDesktop where;  // on which desktop
  bool managed;     // a manager holds WM_S0 (dwm never does)
  bool offScreen;   // wholly outside the screen
  bool seen;        // the user sees it: the demo draws then, and only then
};

inline void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

// Whether the window is as the case says, once its way has hidden it.
bool isAsTheCaseSays(Display* x, Window window, const HideCase& c);

// Shown again, as each of the desktops shows a window: viewable, not iconic, on the screen and
// the desktop shown, and wholly inside its frame, where its pixels can be read.
bool shownAgain(Display* x, Window window);

// With the window hidden, waits until it has rested 200 ms, shows it `way`'s way, and gives the
// milliseconds from that request to the first frame put into the window, once it is shown
// again; nothing, and a failure, if it does not rest, draw or show in time.
std::optional<long> wakeOnShow(RunningDemo& demo, FrameRecord& frames, const Way& way);

// Every case, and those whose window cannot be seen.
extern const std::vector<HideCase> kHideCases;
std::vector<HideCase> hiddenCases();

}  // namespace e2e
