// The standard-stream guard's cases, for its Linux test and its Windows one alike: every set of
// the three standard descriptors that a program may be started without.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs `closeAndGuard` for each set, which closes those descriptors, calls the guard and returns
// what is wrong, one reason a line; each case expects nothing wrong.
template <typename CloseAndGuard>
void expectEveryClosedSetGuarded(CloseAndGuard closeAndGuard) {
  const std::vector<std::vector<int>> cases = {{},     {0},    {1},    {2},
                                               {0, 1}, {1, 2}, {0, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::string name;
    for (const int fd : closed) name += std::to_string(fd) + " ";
    SCOPED_TRACE("closed: " + name);
    EXPECT_EQ(closeAndGuard(closed), "");
  }
}
