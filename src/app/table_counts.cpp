#include "app/table_counts.h"

#include <vector>

#include "x12/table_search.h"

namespace vellumar::app {

TableCounts tableCounts(const ViewerContext& context) {
  const x12::SegmentTable& table = context.table;
  const std::vector<std::size_t>& index = context.itemStartIndex.get();
  TableCounts counts;
  counts.segments = table.rowCount();
  counts.interchanges = x12::countExactly(table, "ISA");
  counts.sets = x12::countExactly(table, "ST");
  // The index is {1} both for one item and for none: row 1 tells them apart.
  const bool none = index.size() == 1 && (table.empty() || table.itemInFile(index[0]) != 1u);
  counts.items = none ? 0 : index.size();
  return counts;
}

}  // namespace vellumar::app
