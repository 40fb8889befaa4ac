#pragma once
// The segment table itself, printed: its rows, or its counts.

#include "app/table_counts.h"
#include "x12/segment_table.h"

namespace vellumar::cli {

// Tab-separated rows: the row number, columns 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, then the text.
int printTable(const x12::SegmentTable& table, bool json);

// One line: the numbers of segments, interchanges, sets and items.
int printCount(const app::TableCounts& counts, bool json);

}  // namespace vellumar::cli
