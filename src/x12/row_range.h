#pragma once
// A run of segment-table rows [first, end): how every folder hands an item's, a loop's or an
// interchange's rows around.

#include <cstddef>

namespace vellumar::x12 {

struct RowRange {
  std::size_t first = 0;
  std::size_t end = 0;  // one past the last row
  bool empty() const { return first >= end; }
  std::size_t size() const { return empty() ? 0 : end - first; }
};

}  // namespace vellumar::x12
