#pragma once
// The segment viewer's texts: numbered display lines in five views, headers, the summary, the
// case-insensitive segment search and the go-to check. Pure functions of the segment table.

#include <cstddef>
#include <string>
#include <string_view>

#include "x12/delimiters.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

inline constexpr int kFirstViewMode = 1;
inline constexpr int kLastViewMode = 5;
inline constexpr int kInitialViewMode = 2;

// The segment number column of row k: six characters right-aligned and ">", or seven blanks for
// the ISA and GS rows of a table that starts with an interchange header.
std::string segmentNumberText(const SegmentTable& table, std::size_t row, int viewMode);

// CTL39400A: the display line of row `row` (1-based) in view 1 to 5.
std::string displayLine(const SegmentTable& table, std::size_t row, int viewMode);

// CTL39400M: the view after `viewMode`; 5 is followed by 1.
int nextViewMode(int viewMode);

// CTL39400N: the header shown above the list in `viewMode`.
std::string_view viewHeader(int viewMode);

// CTL39420B: the row count and the delimiter codes, as the label under the list shows them.
std::string segmentSummary(std::size_t rowCount, const Delimiters& delimiters);

struct SearchResult {
  std::size_t row = 1;  // the matching row, or the start row when nothing matched
  bool found = false;
};

// CTL39420A: the first row after `startRow`, up to the row before the last, whose text (trailing
// blanks removed) contains `text` regardless of letter case. A search from row 1 examines row 1
// too, so a match on the first row can be found. Without a match the result is the start row and
// the text followed by " Not Found" goes to the trace. An empty text matches nothing.
SearchResult searchSegments(const SegmentTable& table, std::string_view text, std::size_t startRow);

// CTL39420C: the target row when it lies in 2 … row count, else the current row.
std::size_t checkGoTo(const SegmentTable& table, std::size_t currentRow, long long targetRow);

}  // namespace vellumar::x12
