/* Preloaded into the sanitizer test runs: every GL driver that is opened stays mapped until the
 * process ends. The driver unloads itself during exit, before LeakSanitizer looks, and its leaks
 * would then come from an unknown module; kept mapped, they carry the driver's name, which one
 * rule in lsan.supp knows, and whatever its globals still point to is not a leak at all. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>

static int isGlDriver(const char* file) {
  static const char kSuffix[] = "_dri.so";
  const size_t length = file == NULL ? 0 : strlen(file);
  return length >= sizeof kSuffix - 1 && strcmp(file + length - (sizeof kSuffix - 1), kSuffix) == 0;
}

void* dlopen(const char* file, int mode) {
  void* (*const next)(const char*, int) = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
  return next(file, isGlDriver(file) ? mode | RTLD_NODELETE : mode);
}
