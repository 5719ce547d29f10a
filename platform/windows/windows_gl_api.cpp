// Opens opengl32.dll, glu32.dll and freeglut.dll and resolves the symbol table, before main runs:
// the Windows form of x11_gl_api.cpp. A DLL that will not load or an entry point that is missing
// ends the process with status 20, silently, as on Linux.
#include "gfx/gl_api.h"

#include <windows.h>

#include <array>

namespace gfx {

namespace {

// ExitProcess rather than the C runtime's exit, as _exit on Linux: nothing of the program has
// run yet.
[[noreturn]] void exitMissingLibrary() {
  ExitProcess(static_cast<UINT>(kExitMissingLibrary));
}

HMODULE openLibrary(const char* name) {
  if (HMODULE module = LoadLibraryA(name)) {
    return module;
  }
  exitMissingLibrary();
}

}  // namespace

void* symbol(GfxLibrary library, const char* name) {
  static const std::array<HMODULE, 3> modules = [] {
    // No message box of the system's for a DLL that will not load: the failure is the status.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    return std::array<HMODULE, 3>{
        openLibrary("opengl32.dll"),
        openLibrary("glu32.dll"),
        openLibrary("freeglut.dll"),
    };
  }();
  const FARPROC address = GetProcAddress(modules[static_cast<int>(library)], name);
  if (address == nullptr) {
    exitMissingLibrary();
  }
  return reinterpret_cast<void*>(address);
}

// Resolved during static initialisation of this file, which nothing else depends on, so every
// pointer is set before main.
GFX_SYMBOLS(GFX_DEFINE_RESOLVED)

}  // namespace gfx
