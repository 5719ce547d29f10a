// The median and range of a benchmark's repeated measurements.
#pragma once

#include <algorithm>
#include <vector>

struct Spread {
  double median, min, max;
};

inline Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}
