#pragma once
// How much a viewer's table holds, counted as `count` reports it: its segments, interchanges,
// sets and items.

#include <cstddef>

#include "app/viewer_context.h"

namespace vellumar::app {

struct TableCounts {
  std::size_t segments = 0;
  std::size_t interchanges = 0;
  std::size_t sets = 0;
  std::size_t items = 0;  // by the context's item start index
};

TableCounts tableCounts(const ViewerContext& context);

}  // namespace vellumar::app
