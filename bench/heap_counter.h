// Counts the heap allocations of the whole process, and those that the program's own code
// makes, by standing in for malloc and its relatives and for operator new in this executable.
#pragma once

#include <cstdint>

struct HeapCounts {
  std::uint64_t ours;  // called directly from code linked into this executable
  std::uint64_t all;   // every allocation, the driver's and the window system's included
};

HeapCounts heapCounts();
