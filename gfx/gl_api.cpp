// Opens the GL, GLU and GLUT libraries and resolves the symbol table, before main runs.
// A library that will not open or a symbol that is missing ends the process with status 20,
// silently: nothing of the program can run without them.
#include "gfx/gl_api.h"

#include <dlfcn.h>
#include <unistd.h>

#include <initializer_list>

namespace gfx {

// The arguments are names, pasted where parentheses cannot go.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GFX_DEFINE(library, name) decltype(&::name) name = nullptr;
GFX_SYMBOLS(GFX_DEFINE)
#undef GFX_DEFINE

namespace {

constexpr int kLoadFailedStatus = 20;

void* openFirst(std::initializer_list<const char*> sonames) {
  for (const char* soname : sonames) {
    if (void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
      return handle;
    }
  }
  _exit(kLoadFailedStatus);
}

// Runs during static initialisation of this file, which nothing else depends on, so every
// pointer is set before main. The handles are never closed: the libraries live until exit.
[[maybe_unused]] const bool loaded = [] {
  void* const handles[] = {
      openFirst({"libGL.so.1"}),
      openFirst({"libGLU.so.1"}),
      openFirst({"libglut.so.3.12", "libglut.so.3"}),
  };
// NOLINTBEGIN(bugprone-macro-parentheses): names again
#define GFX_RESOLVE(library, name)                                   \
  name = reinterpret_cast<decltype(name)>(                           \
      dlsym(handles[static_cast<int>(GfxLibrary::library)], #name)); \
  if (name == nullptr)                                               \
    _exit(kLoadFailedStatus);
  // NOLINTEND(bugprone-macro-parentheses)
  GFX_SYMBOLS(GFX_RESOLVE)
#undef GFX_RESOLVE
  return true;
}();

}  // namespace
}  // namespace gfx
