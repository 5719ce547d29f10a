// Allocations are told apart by their caller: an address inside this executable's own text is
// the program's code (or a template it instantiated), anything else is a shared library.
// Only the count is kept; the allocation itself goes to glibc's allocator unchanged.
#include "bench/heap_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
extern char __executable_start;  // the bounds of this executable's code, set by the linker
extern char etext;
}

namespace {

// Mesa may allocate on threads of its own.
std::atomic<std::uint64_t> ourAllocations{0};
std::atomic<std::uint64_t> allAllocations{0};

void count(const void* caller) {
  allAllocations.fetch_add(1, std::memory_order_relaxed);
  if (caller >= &__executable_start && caller < &etext) {
    ourAllocations.fetch_add(1, std::memory_order_relaxed);
  }
}

void* newOrThrow(std::size_t size, const void* caller) {
  count(caller);
  if (void* pointer = __libc_malloc(size == 0 ? 1 : size)) {
    return pointer;
  }
  throw std::bad_alloc();
}

}  // namespace

HeapCounts heapCounts() {
  return {ourAllocations.load(std::memory_order_relaxed),
          allAllocations.load(std::memory_order_relaxed)};
}

extern "C" {

void* malloc(size_t size) noexcept {
  count(__builtin_return_address(0));
  return __libc_malloc(size);
}

void* calloc(size_t number, size_t size) noexcept {
  count(__builtin_return_address(0));
  return __libc_calloc(number, size);
}

void* realloc(void* pointer, size_t size) noexcept {
  count(__builtin_return_address(0));
  return __libc_realloc(pointer, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
  count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept {
  count(__builtin_return_address(0));
  *result = __libc_memalign(alignment, size);
  return *result != nullptr ? 0 : ENOMEM;
}

void free(void* pointer) noexcept {
  __libc_free(pointer);
}

}  // extern "C"

void* operator new(std::size_t size) {
  return newOrThrow(size, __builtin_return_address(0));
}

void* operator new[](std::size_t size) {
  return newOrThrow(size, __builtin_return_address(0));
}

void operator delete(void* pointer) noexcept {
  __libc_free(pointer);
}

void operator delete[](void* pointer) noexcept {
  __libc_free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
  __libc_free(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
  __libc_free(pointer);
}
