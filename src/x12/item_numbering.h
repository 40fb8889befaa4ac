#pragma once
// Item numbers: which rows start the items a listing shows one line for, and the index of items.

#include <cstddef>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::x12 {

enum class HlLevelCode { BillingProvider = 1, Subscriber = 2 };  // HL03 "20" and "22"

// CTL39400AN: HL rows (all but the last row) whose HL03 begins with "20" or "22".
std::size_t countHlRows(const SegmentTable& table, HlLevelCode which);

// The numbering pass: item numbers per set, file and interchange, and the running count of 837
// billing-provider HLs, on every row but the last.
void numberItems(SegmentTable& table);

enum class ItemNumbering { File = 1, Set = 2, Interchange = 3 };

// CTL39400C: the first row of item 1, 2, 3 … in sequence; {1} when there are no items.
std::vector<std::size_t> itemStartIndex(const SegmentTable& table, ItemNumbering numbering);

}  // namespace vellumar::x12
