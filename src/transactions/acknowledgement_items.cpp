/*
 * Cuts a 997/999 segment table into error items and reads single values out of them.
 * findErrorItems makes one pass that opens an item at an AK3, AK4, IK3 or IK4 row and stretches it
 * over the rows behind; errorItemValue then scans an item's rows, asking valueOfRow what each one
 * holds. The overload that takes an item number runs the whole search first and hands the item on
 * to the other one.
 */
#include "transactions/acknowledgement_items.h"

#include <optional>

#include "x12/acknowledgement_codes.h"

namespace vellumar::transactions {
namespace {

bool isSegmentError(std::string_view id) {
  return id == "AK3" || id == "IK3";
}
bool isElementError(std::string_view id) {
  return id == "AK4" || id == "IK4";
}

// Item numbering restarts at every set and interchange, so those rows end an item too.
bool endsItems(std::string_view id) {
  return id == "ST" || id == "ISA";
}

// The value `what` reads from row `row`, or nothing when the row is not a segment it reads.
std::optional<std::string> valueOfRow(const x12::SegmentTable& table, std::size_t row,
                                      ItemValue what) {
  const std::string_view id = table.identifier(row);
  auto element = [&](std::size_t n) { return std::string(table.element(row, n)); };
  switch (what) {
    // The opener comes from the item's first row and is answered in errorItemValue, so no single
    // row yields it here.
    case ItemValue::Opener:
      break;
    case ItemValue::SegmentId:
      if (isSegmentError(id)) return element(1);
      break;
    case ItemValue::SegmentPosition:
      if (isSegmentError(id)) return element(2);
      break;
    case ItemValue::LoopId:
      if (isSegmentError(id)) return element(3);
      break;
    case ItemValue::SegmentErrorText:
      if (isSegmentError(id)) return segmentErrorWords(table.element(row, 4));
      break;
    case ItemValue::ElementPosition:
      if (isElementError(id)) return element(1);
      break;
    case ItemValue::ElementReference:
      if (isElementError(id)) return element(2);
      break;
    case ItemValue::ElementErrorText:
      if (isElementError(id)) return std::string(x12::elementErrorText(table.element(row, 3)));
      break;
    case ItemValue::SetControlNumber:
      if (id == "AK2") return element(2);
      break;
    case ItemValue::GroupCode:
      if (id == "AK9") return element(1);
      break;
  }
  return std::nullopt;
}

}  // namespace

bool opensErrorItem(std::string_view identifier) {
  return isSegmentError(identifier) || isElementError(identifier);
}

std::vector<ErrorItemRows> findErrorItems(const x12::SegmentTable& table) {
  std::vector<ErrorItemRows> items;
  // True while rows still belong to items.back(); it guards that call, since the vector is empty
  // until the first opener.
  bool open = false;
  // The table's last row (its IEA) carries no item number and is never part of an item.
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (opensErrorItem(id)) {
      // Starts as a one-row item and grows as rows follow: with AK3 at row 6, AK4 at 7, AK5, AK9,
      // SE and GE at 8 to 11 and IEA as the last row 12, the items are 6 to 6 and 7 to 11.
      items.push_back({row, row});
      open = true;
    } else if (endsItems(id)) {
      open = false;
    } else if (open) {
      items.back().last = row;
    }
  }
  return items;
}

std::size_t errorItemCount(const x12::SegmentTable& table) {
  std::size_t count = 0;
  // Same bounds and test as findErrorItems, so the count equals the size of that vector without
  // building it.
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (opensErrorItem(table.identifier(row))) ++count;
  }
  return count;
}

std::string errorItemValue(const x12::SegmentTable& table, const ErrorItemRows& item,
                           ItemValue what) {
  // Rows count from 1, so a first row of 0 marks an item that was never filled in.
  if (item.first == 0) return {};
  if (what == ItemValue::Opener) return std::string(table.identifier(item.first));
  std::string value;
  for (std::size_t row = item.first; row <= item.last; ++row) {
    // The last matching row wins, even when its element is empty. This matters for AK2, which can
    // occur more than once in an item when sets without errors follow.
    if (auto found = valueOfRow(table, row, what)) value = std::move(*found);
  }
  return value;
}

std::string errorItemValue(const x12::SegmentTable& table, std::size_t k, ItemValue what) {
  const std::vector<ErrorItemRows> items = findErrorItems(table);
  if (k == 0 || k > items.size()) return {};
  return errorItemValue(table, items[k - 1], what);
}

std::string segmentErrorWords(std::string_view code) {
  const std::string_view words = x12::segmentErrorText(code);
  return std::string(words.empty() ? std::string_view("Error Code Not Set") : words);
}

}  // namespace vellumar::transactions
