#pragma once
// The 864 text message and the 275 view (CTLD39409): the message title from MIT and the free-form
// lines of the MSG segments, read from the set's table.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

// The short view's window title (the set identifier is not part of it) and its two label lines.
inline constexpr std::string_view kTextMessageViewTitle = "View X12 ";
inline constexpr std::string_view kMessageTitleLabel = "Message Title :  ";
inline constexpr std::string_view kMessageTitleIndent = "      ";

// CTL39409AC: MIT02 of the table's last MIT segment; "" when there is none.
std::string messageTitle(const x12::SegmentTable& table);

// CTL39409AA: the number of MSG segments.
std::size_t messageCount(const x12::SegmentTable& table);

// CTL39409AB: MSG01 of the k-th MSG segment (k from 1); "" when there is no such segment.
std::string messageLine(const x12::SegmentTable& table, std::size_t k);

// Every message line in order, in one pass: entry k - 1 is messageLine(table, k).
std::vector<std::string> messageLines(const x12::SegmentTable& table);

// The view's two label lines: the label, then the title indented under it.
std::vector<std::string> textMessageViewLines(std::string_view title);

}  // namespace vellumar::transactions
