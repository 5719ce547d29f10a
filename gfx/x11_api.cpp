// Opens libX11 and resolves the Xlib table before main runs. A library or a function that is
// missing ends the process with status 20, silently, as a missing GL library does.
#include "gfx/x11_api.h"

#include <dlfcn.h>
#include <unistd.h>

namespace gfx::x11 {

// The arguments are names, pasted where parentheses cannot go.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GFX_X11_DEFINE(name) decltype(&::name) name = nullptr;
GFX_X11_SYMBOLS(GFX_X11_DEFINE)
#undef GFX_X11_DEFINE

namespace {

constexpr int kLoadFailedStatus = 20;

// Runs during static initialisation of this file, which nothing else depends on. The symbols
// come from libX11's own handle, never the process's global scope: the program defines an
// XMapWindow of its own (app/x_map_hook.cpp), and this table holds the real one.
[[maybe_unused]] const bool loaded = [] {
  void* const handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    _exit(kLoadFailedStatus);
  }
// NOLINTBEGIN(bugprone-macro-parentheses): names again
#define GFX_X11_RESOLVE(name)                                    \
  name = reinterpret_cast<decltype(name)>(dlsym(handle, #name)); \
  if (name == nullptr)                                           \
    _exit(kLoadFailedStatus);
  // NOLINTEND(bugprone-macro-parentheses)
  GFX_X11_SYMBOLS(GFX_X11_RESOLVE)
#undef GFX_X11_RESOLVE
  return true;
}();

}  // namespace
}  // namespace gfx::x11
