/* Preloaded into the sanitizer test runs: every GL vendor library and driver that is opened
 * stays mapped until the process ends, so that their leaks at exit keep the library's name,
 * which a rule in lsan.supp knows, and whatever their globals still point to is no leak at all.
 * Debian 12 (Mesa 22): libGLX_mesa.so.0 opens the driver, swrast_dri.so, which unloads itself
 * during exit, before LeakSanitizer looks. Debian 13 (Mesa 25): libGLX_mesa.so.0 links the
 * driver, libgallium-<version>.so, so it goes only with libGLX_mesa, which libglvnd opens and
 * closes again during exit; kept mapped, libGLX_mesa keeps libgallium with it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>

static int endsWith(const char* text, size_t length, const char* suffix) {
  const size_t suffixLength = strlen(suffix);
  return length >= suffixLength && strcmp(text + length - suffixLength, suffix) == 0;
}

static int isGlDriver(const char* file) {
  if (file == NULL) {
    return 0;
  }
  const char* const slash = strrchr(file, '/');
  const char* const name = slash == NULL ? file : slash + 1;
  return strncmp(name, "libGLX_", strlen("libGLX_")) == 0 ||
         endsWith(name, strlen(name), "_dri.so");
}

void* dlopen(const char* file, int mode) {
  void* (*const next)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
  return next(file, isGlDriver(file) ? mode | RTLD_NODELETE : mode);
}
