#pragma once
// The segment table itself, printed: its rows, or its counts.

#include <cstddef>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::cli {

// Tab-separated rows: the row number, columns 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, then the text.
int printTable(const x12::SegmentTable& table, bool json);

// One line: the numbers of segments, interchanges, sets and items; `itemStarts` is the table's
// item start index in file numbering.
int printCount(const x12::SegmentTable& table, const std::vector<std::size_t>& itemStarts,
               bool json);

}  // namespace vellumar::cli
