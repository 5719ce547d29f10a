// The ways, as a user takes them, and the table of what each window manager does.
#include "tests/e2e/desktop_ways.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace e2e {
namespace {

// Gives i3's criterion for the demo's window, with the id in decimal and a trailing space so that
// a command can follow at once: window 0x400001 gives "[id=4194305] ". Without it, i3 would apply
// the command to whichever window has the focus.
std::string i3Window(const RunningDemo& d) {
  return "[id=" + std::to_string(d.window()) + "] ";
}

// Judges by the frame, not the window itself, so a title bar or border still in sight counts as on
// the screen. The box's right and bottom lie just outside it, hence the comparisons with equality:
// a frame whose right is 0 shows nothing, one whose right is 1 still shows a column of pixels.
bool offTheScreen(Display* x, Window window) {
  const Box frame = frameBox(x, window);
  const Screen* const screen = DefaultScreenOfDisplay(x);
  return frame.right <= 0 || frame.bottom <= 0 || frame.left >= WidthOfScreen(screen) ||
         frame.top >= HeightOfScreen(screen);
}

// Wholly inside its frame, if it has one, as a frame that has grown back to it holds it: only
// then can its pixels be read.
bool insideItsFrame(Display* x, Window window, const XWindowAttributes& attributes) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  // The query fails if the window has gone, which then counts as not inside.
  if (XQueryTree(x, window, &root, &parent, &children, &count) == 0) {
    return false;
  }
  // Only the parent is wanted, but Xlib allocates the list of children too and leaves it to the
  // caller to free; it is null for a window that has none.
  if (children != nullptr) {
    XFree(children);
  }
  // Without a frame there is nothing to clip the window.
  if (parent == root) {
    return true;
  }
  // The window's x and y are relative to its parent, so only the parent's size matters here, not
  // its place. A window 280 high at y 20 fits a frame 300 high (20 + 280 = 300), but not one that
  // is still rolled up to 20.
  int left = 0, top = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  return XGetGeometry(x, parent, &root, &left, &top, &width, &height, &border, &depth) != 0 &&
         attributes.x >= 0 && attributes.y >= 0 &&
         attributes.x + attributes.width <= static_cast<int>(width) &&
         attributes.y + attributes.height <= static_cast<int>(height);
}

}  // namespace

// The lambdas capture nothing, so they convert to Way's plain function pointers; what a way leaves
// out keeps its default, no output and no action needed. The case table copies these objects, so
// they are defined above it.
const Way kUnmap = {[](RunningDemo& d) { unmap(d.x(), d.window()); },
                    [](RunningDemo& d) { map(d.x(), d.window()); }};
const Way kUnmapFrame = {[](RunningDemo& d) { unmapFrame(d.x(), d.window()); },
                         [](RunningDemo& d) { mapFrame(d.x(), d.window()); }};
// Only a request, which the manager may ignore: in the table's i3 and dwm rows the window stays
// viewable and in NormalState.
const Way kMinimise = {[](RunningDemo& d) { iconify(d.x(), d.window()); },
                       [](RunningDemo& d) { restore(d.x(), d.window()); }};
// Desktops count from 0, so 1 is the second. Showing the window again by going to 0 relies on the
// window being on the first.
const Way kOtherDesktop = {[](RunningDemo& d) { showDesktop(d.x(), 1); },
                           [](RunningDemo& d) { showDesktop(d.x(), 0); }};
// The empty string holds the place of `heard`, so that the action lands in the fourth member,
// which canTake reads.
const Way kShade = {
    [](RunningDemo& d) { changeState(d.x(), d.window(), true, "_NET_WM_STATE_SHADED"); },
    [](RunningDemo& d) { changeState(d.x(), d.window(), false, "_NET_WM_STATE_SHADED"); }, "",
    "_NET_WM_ACTION_SHADE"};
// Put on every desktop, then another desktop shown: the window stays in sight. Managers that
// take no such request make the window sticky instead.
const Way kOnEveryDesktop = {[](RunningDemo& d) {
                               // The window goes onto every desktop before the switch; the other
                               // way round, it would drop out of sight with desktop 0 in between.
                               moveToDesktop(d.x(), d.window(), kEveryDesktop);
                               showDesktop(d.x(), 1);
                             },
                             [](RunningDemo& d) {
                               // Undone in reverse: tied to desktop 0 while desktop 1 is shown,
                               // the window would be hidden for a moment.
                               showDesktop(d.x(), 0);
                               moveToDesktop(d.x(), d.window(), 0);
                             }};
const Way kSticky = {[](RunningDemo& d) {
                       changeState(d.x(), d.window(), true, "_NET_WM_STATE_STICKY");
                       showDesktop(d.x(), 1);
                     },
                     [](RunningDemo& d) {
                       // Back on desktop 0 first, so that the window is not released from its
                       // sticky state while desktop 1 is the current one.
                       showDesktop(d.x(), 0);
                       changeState(d.x(), d.window(), false, "_NET_WM_STATE_STICKY");
                     }};
// i3 names its workspaces from 1, unlike the desktop numbers above, which start at 0.
const Way kOtherWorkspace = {[](RunningDemo& d) { i3Command(d.display(), "workspace 2"); },
                             [](RunningDemo& d) { i3Command(d.display(), "workspace 1"); }};
const Way kScratchpad = {
    [](RunningDemo& d) { i3Command(d.display(), i3Window(d) + "move scratchpad"); },
    [](RunningDemo& d) { i3Command(d.display(), i3Window(d) + "scratchpad show"); }};
// dwm's default key bindings: Alt and a number view that tag. The focused demo hears the Alt
// key itself, which it has no command for, as it goes to the other tag; on the way back the
// focus is elsewhere.
const Way kOtherTag = {[](RunningDemo& d) { pressWith(d.x(), XK_Alt_L, XK_2); },
                       [](RunningDemo& d) { pressWith(d.x(), XK_Alt_L, XK_1); },
                       "SKP: No action for 116.\n"};

// A way that names no action can be taken without asking the window manager; of the ways above,
// only kShade names one.
bool canTake(const Way& way, const RunningDemo& demo) {
  return way.action == nullptr || allowsAction(demo.x(), demo.window(), way.action);
}

OnDesktop onDesktop(Display* display, Window window) {
  const long desktop = windowDesktop(display, window);
  // Tested before any comparison with the current desktop: where neither property is set, both
  // read as kNoDesktop and would pass for Current.
  if (desktop == kNoDesktop) {
    return OnDesktop::Unset;
  }
  // kEveryDesktop is a marker, not a desktop's number, so it is sorted out before the comparison.
  // A window on 0 is Current while 0 is shown and Other while 1 is.
  return desktop == kEveryDesktop             ? OnDesktop::Every
         : desktop == currentDesktop(display) ? OnDesktop::Current
                                              : OnDesktop::Other;
}

bool shownAgain(Display* x, Window window) {
  XWindowAttributes attributes;
  const OnDesktop where = onDesktop(x, window);
  // The attributes are read only if the call has filled them. A WM_STATE of -1 passes, as on a
  // bare server, and so does an unset desktop. Every does not: after kOnEveryDesktop the window
  // must be back on one desktop, so a wait on this lasts until the way is wholly undone.
  return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable &&
         wmState(x, window) != IconicState && !offTheScreen(x, window) &&
         (where == OnDesktop::Unset || where == OnDesktop::Current) &&
         insideItsFrame(x, window, attributes);
}

// Looks once, without waiting, and compares each column of the case but `seen`, which is about
// drawing and not a property to be read from the server.
bool isAsTheCaseSays(Display* x, Window window, const HideCase& c) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == c.mapState &&
         wmState(x, window) == c.wmState &&
         hasState(x, window, "_NET_WM_STATE_HIDDEN") == c.hiddenFlag &&
         onDesktop(x, window) == c.where && managerHoldsScreen(x) == c.managed &&
         offTheScreen(x, window) == c.offScreen;
}

namespace {

// No frame has come into the window for `quiet`, up to now.
bool restsFor(FrameRecord& frames, Window window, Duration quiet) {
  // Fetched before now() is called again below, so the last frame is never later than that mark
  // and the unsigned difference cannot wrap. With a last frame at 10000 and a quiet of 200, a mark
  // at 10150 is too early and one at 10200 is enough. A window with no frames is at rest.
  const std::vector<Time> times = frames.framesInto(window);
  return times.empty() || frames.now() - times.back() >= static_cast<Time>(quiet.count());
}

}  // namespace

// The caller has already hidden the window, by the same way, since only the way's show is called
// here.
std::optional<long> wakeOnShow(RunningDemo& demo, FrameRecord& frames, const Way& way) {
  Display* const x = demo.x();
  const Window window = demo.window();
  const auto atRest = [&] { return restsFor(frames, window, Duration{200}); };
  if (!waitForWindow(x, window, atRest, "at rest")) {
    return std::nullopt;
  }
  // Marked after the rest and before the request, so that a frame from this time on counts as the
  // answer to it. Both times are the X server's own, and no other clock enters the measure.
  const Time shownAt = frames.now();
  way.show(demo);
  const std::optional<Time> frame = frames.awaitFrame(window, shownAt);
  const auto shown = [&] { return shownAgain(x, window); };
  // A frame may come before the manager has finished showing the window, so the window's state is
  // awaited as well; the frame's time is already taken and this wait does not lengthen the result.
  // If no frame came, the second wait is skipped.
  if (!frame || !waitForWindow(x, window, shown, "shown again")) {
    return std::nullopt;
  }
  // awaitFrame takes no frame earlier than shownAt, so the difference is not negative: a request
  // at 52000 and a frame at 52016 give 16.
  return static_cast<long>(*frame - shownAt);
}

namespace {

// What wmState gives for a window without WM_STATE, so it can be compared directly.
constexpr int kNone = -1;
constexpr bool kSeen = true;
constexpr bool kHidden = false;

}  // namespace

// clang-format off
const std::vector<HideCase> kHideCases = {
  //                                                           map state     WM_STATE        _HIDDEN desktop              WM_S0  off    seen
  {"Unmapped",                  Desktop::Bare,             kUnmap,          IsUnmapped,   kNone,          false, OnDesktop::Unset,   false, false, kHidden},
  {"UnderUnmappedFrame",        Desktop::Bare,             kUnmapFrame,     IsUnviewable, kNone,          false, OnDesktop::Unset,   false, false, kHidden},
  {"OpenboxMinimised",          Desktop::Openbox,          kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"OpenboxOtherDesktop",       Desktop::Openbox,          kOtherDesktop,   IsUnmapped,   IconicState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"OpenboxShaded",             Desktop::Openbox,          kShade,          IsViewable,   IconicState,    false, OnDesktop::Current, true,  false, kHidden},
  {"OpenboxEveryDesktop",       Desktop::Openbox,          kOnEveryDesktop, IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"MutterMinimised",           Desktop::Mutter,           kMinimise,       IsViewable,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"MutterOtherDesktop",        Desktop::Mutter,           kOtherDesktop,   IsViewable,   IconicState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"MutterShaded",              Desktop::Mutter,           kShade,          IsUnmapped,   NormalState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"MutterSticky",              Desktop::Mutter,           kSticky,         IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"KwinMinimised",             Desktop::Kwin,             kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"KwinOtherDesktop",          Desktop::Kwin,             kOtherDesktop,   IsViewable,   NormalState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"KwinShaded",                Desktop::Kwin,             kShade,          IsUnmapped,   IconicState,    false, OnDesktop::Current, true,  false, kHidden},
  {"KwinEveryDesktop",          Desktop::Kwin,             kOnEveryDesktop, IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"KwinUncompositedMinimised", Desktop::KwinUncomposited, kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"KwinUncompositedOtherDesktop", Desktop::KwinUncomposited, kOtherDesktop, IsUnmapped,  IconicState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"Xfwm4Minimised",            Desktop::Xfwm4,            kMinimise,       IsUnmapped,   IconicState,    true,  OnDesktop::Current, true,  false, kHidden},
  {"Xfwm4OtherDesktop",         Desktop::Xfwm4,            kOtherDesktop,   IsUnmapped,   NormalState,    false, OnDesktop::Other,   true,  false, kHidden},
  {"Xfwm4Shaded",               Desktop::Xfwm4,            kShade,          IsUnmapped,   NormalState,    false, OnDesktop::Current, true,  false, kHidden},
  {"Xfwm4EveryDesktop",         Desktop::Xfwm4,            kOnEveryDesktop, IsViewable,   NormalState,    false, OnDesktop::Every,   true,  false, kSeen},
  {"I3OtherWorkspace",          Desktop::I3,               kOtherWorkspace, IsUnviewable, WithdrawnState, false, OnDesktop::Other,   true,  false, kHidden},
  {"I3Scratchpad",              Desktop::I3,               kScratchpad,     IsUnviewable, WithdrawnState, false, OnDesktop::Every,   true,  false, kHidden},
  {"I3MinimiseUnheeded",        Desktop::I3,               kMinimise,       IsViewable,   NormalState,    false, OnDesktop::Current, true,  false, kSeen},
  {"DwmOtherTag",               Desktop::Dwm,              kOtherTag,       IsViewable,   NormalState,    false, OnDesktop::Unset,   false, true,  kHidden},
  {"DwmMinimiseUnheeded",       Desktop::Dwm,              kMinimise,       IsViewable,   NormalState,    false, OnDesktop::Unset,   false, false, kSeen},
};
// clang-format on

std::vector<HideCase> hiddenCases() {
  std::vector<HideCase> hidden;
  // Copies the rows in the table's order: DwmOtherTag is kept, DwmMinimiseUnheeded, which stays in
  // sight, is left out.
  std::copy_if(kHideCases.begin(), kHideCases.end(), std::back_inserter(hidden),
               [](const HideCase& c) { return !c.seen; });
  return hidden;
}

}  // namespace e2e
