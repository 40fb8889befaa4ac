#pragma once
// The error items of a 997/999: each AK3, AK4, IK3 or IK4 segment opens one, and its values
// (segment and element in error, error texts) are read from the rows it spans.

#include <cstddef>
#include <string>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

// The `what` numbers of CTL39408AB.
enum class ItemValue {
  Opener = 0,            // "AK3", "AK4", "IK3" or "IK4"
  SegmentId = 1,         // AK301/IK301
  SegmentPosition = 2,   // AK302/IK302
  LoopId = 3,            // AK303/IK303
  SegmentErrorText = 4,  // AK304/IK304 in words
  ElementPosition = 5,   // AK401/IK401
  ElementReference = 6,  // AK402/IK402
  ElementErrorText = 7,  // AK403/IK403 in words
  SetControlNumber = 8,  // AK202 of an AK2 within the item
  GroupCode = 9,         // AK901 of an AK9 within the item
};

// The rows of one error item: from its opening segment to the row before the next item, the next
// set or interchange, or the table's last row, the rows that carry its number as a set's items
// are numbered. Rows are numbered from 1.
struct ErrorItemRows {
  std::size_t first = 0;
  std::size_t last = 0;
};

// Every error item of the table in order; entry k - 1 is item k. Found by position rather than
// by the rows' item numbers, so a table holding several sets still has one item per segment.
std::vector<ErrorItemRows> findErrorItems(const x12::SegmentTable& table);

// CTL39408AA: the number of error items.
std::size_t errorItemCount(const x12::SegmentTable& table);

// True for the segments that open an error item.
bool opensErrorItem(std::string_view identifier);

// CTL39408AB on an item already found: one of its values; "" when its segment is absent.
std::string errorItemValue(const x12::SegmentTable& table, const ErrorItemRows& item,
                           ItemValue what);

// CTL39408AB: value `what` of error item k (from 1); "" for an item that does not exist. Finds
// the items anew on every call: to read every item, find them once with findErrorItems.
std::string errorItemValue(const x12::SegmentTable& table, std::size_t k, ItemValue what);

// AK304/IK304 in words; a code without a text reads "Error Code Not Set".
std::string segmentErrorWords(std::string_view code);

}  // namespace vellumar::transactions
