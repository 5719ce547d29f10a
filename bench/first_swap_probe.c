/* Preloaded into a process whose start-up the start-up benchmark times: once the first
 * buffer swap is done it writes the monotonic clock at its end and the time spent in
 * XOpenDisplay, both in nanoseconds, to descriptor 3 and ends the process, so only start-up
 * is measured. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <time.h>
#include <unistd.h>

/* The window system's types are only passed on, so they need not be spelt out. */
typedef void (*SwapBuffers)(void* display, unsigned long drawable);
typedef void* (*OpenDisplay)(const char* name);

static int64_t nowNs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static int64_t openDisplayNs = 0;

/* How long the X server takes to accept the connection: long while it is still busy with
 * the client before. */
void* XOpenDisplay(const char* name) {
  /* GLUT's X library, open already and local to it like its GL library. */
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  OpenDisplay open = x11 != NULL ? (OpenDisplay)dlsym(x11, "XOpenDisplay") : NULL;
  if (open == NULL) {
    return NULL;
  }
  const int64_t start = nowNs();
  void* display = open(name);
  openDisplayNs += nowNs() - start;
  return display;
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  /* GLUT's GL library is open already, but local to it, so it is looked up by name. */
  void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  SwapBuffers swap = gl != NULL ? (SwapBuffers)dlsym(gl, "glXSwapBuffers") : NULL;
  if (swap != NULL) {
    swap(display, drawable);
  }
  const int64_t report[2] = {nowNs(), openDisplayNs};
  (void)!write(3, report, sizeof report);
  _exit(swap != NULL ? 0 : 1);
}
