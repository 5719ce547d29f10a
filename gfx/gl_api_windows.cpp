// Opens opengl32.dll, glu32.dll and freeglut.dll and resolves the symbol table, before main runs:
// the Windows form of gl_api.cpp. A DLL that will not load or an entry point that is missing
// ends the process with status 20, silently, as on Linux.
#include "gfx/gl_api.h"

#include <windows.h>

namespace gfx {

// The arguments are names, pasted where parentheses cannot go.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define GFX_DEFINE(library, name) decltype(&::name) name = nullptr;
GFX_SYMBOLS(GFX_DEFINE)
#undef GFX_DEFINE

namespace {

constexpr UINT kLoadFailedStatus = 20;

HMODULE openLibrary(const char* name) {
  if (HMODULE module = LoadLibraryA(name)) {
    return module;
  }
  ExitProcess(kLoadFailedStatus);
}

// Runs during static initialisation of this file, which nothing else depends on, so every
// pointer is set before main. The modules are never freed: they live until exit. ExitProcess
// rather than the C runtime's exit, as _exit on Linux: nothing of the program has run yet.
[[maybe_unused]] const bool loaded = [] {
  // No message box of the system's for a DLL that will not load: the failure is the status.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE const modules[] = {
      openLibrary("opengl32.dll"),
      openLibrary("glu32.dll"),
      openLibrary("freeglut.dll"),
  };
// NOLINTBEGIN(bugprone-macro-parentheses): names again
#define GFX_RESOLVE(library, name)                                             \
  name = reinterpret_cast<decltype(name)>(reinterpret_cast<void (*)()>(        \
      GetProcAddress(modules[static_cast<int>(GfxLibrary::library)], #name))); \
  if (name == nullptr)                                                         \
    ExitProcess(kLoadFailedStatus);
  // NOLINTEND(bugprone-macro-parentheses)
  GFX_SYMBOLS(GFX_RESOLVE)
#undef GFX_RESOLVE
  return true;
}();

}  // namespace
}  // namespace gfx
