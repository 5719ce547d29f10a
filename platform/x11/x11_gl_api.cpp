// Opens the GL, GLU and GLUT libraries and resolves the symbol table, before main runs.
// A library that will not open or a symbol that is missing ends the process with status 20,
// silently: nothing of the program can run without them.
#include "gfx/gl_api.h"

#include <dlfcn.h>
#include <unistd.h>

#include <initializer_list>

namespace gfx {

namespace {

void* openFirst(std::initializer_list<const char*> sonames) {
  for (const char* soname : sonames) {
    if (void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
      return handle;
    }
  }
  _exit(kExitMissingLibrary);
}

}  // namespace

void* symbol(GfxLibrary library, const char* name) {
  static void* const handles[] = {
      openFirst({"libGL.so.1"}),
      openFirst({"libGLU.so.1"}),
      openFirst({"libglut.so.3.12", "libglut.so.3"}),
      openFirst({"libX11.so.6"}),
  };
  void* const address = dlsym(handles[static_cast<int>(library)], name);
  if (address == nullptr) {
    _exit(kExitMissingLibrary);
  }
  return address;
}

// Resolved during static initialisation of this file, which nothing else depends on, so every
// pointer is set before main.
GFX_SYMBOLS(GFX_DEFINE_RESOLVED)

}  // namespace gfx
