/* Preloaded into a process whose start-up the start-up benchmark times: once the first
 * buffer swap is done it writes the monotonic clock, in nanoseconds, to descriptor 3 and ends
 * the process, so only start-up is measured. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <time.h>
#include <unistd.h>

/* The window system's types are only passed on, so they need not be spelt out. */
typedef void (*SwapBuffers)(void* display, unsigned long drawable);

void glXSwapBuffers(void* display, unsigned long drawable) {
  /* GLUT's GL library is open already, but local to it, so it is looked up by name. */
  void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  SwapBuffers swap = gl != NULL ? (SwapBuffers)dlsym(gl, "glXSwapBuffers") : NULL;
  if (swap != NULL) {
    swap(display, drawable);
  }
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t nanoseconds = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
  (void)!write(3, &nanoseconds, sizeof nanoseconds);
  _exit(swap != NULL ? 0 : 1);
}
