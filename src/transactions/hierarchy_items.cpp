/*
 * Finds the rows belonging to an item of a segment table and keeps what it finds. The constructor
 * settles the numbering and the item start index, and itemRows then bounds an item on first
 * request by comparing row numbers under that numbering. Separately, indexRows scans the table for
 * identifier and qualifier keys; rowsWith and interchangeOf read the lists it leaves in
 * m_rowsWith. The table is held by reference and must outlive the object, and cached results are
 * not refreshed if it changes.
 */
#include "transactions/hierarchy_items.h"

#include <algorithm>

#include "x12/elements.h"
#include "x12/table_search.h"

namespace vellumar::transactions {

x12::ItemNumbering itemNumberingOf(const x12::SegmentTable& table) {
  // The first row with a usable set number decides. If it carries 5 in the file but 1 in the
  // interchange, the answer is Interchange; the file number is tested first, so a table starting
  // at item 1 counts per file.
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const x12::ItemNumbers& numbers = table.itemNumbers(row);
    if (numbers.inSet == x12::kUnsetNumber || numbers.inSet == 0) continue;
    if (numbers.inFile == 1) return x12::ItemNumbering::File;
    if (numbers.inInterchange == 1) return x12::ItemNumbering::Interchange;
    return x12::ItemNumbering::Set;
  }
  return x12::ItemNumbering::File;
}

HierarchyItems::HierarchyItems(const x12::SegmentTable& table)
    : HierarchyItems(table, itemNumberingOf(table)) {}

HierarchyItems::HierarchyItems(const x12::SegmentTable& table, x12::ItemNumbering numbering,
                               std::vector<std::size_t> itemStartIndex)
    : m_table(table), m_numbering(numbering), m_itemStart(std::move(itemStartIndex)) {
  // Built with m_numbering because itemRows compares rows under that same numbering; an index made
  // under another one would point at rows that fail its check.
  if (m_itemStart.empty()) m_itemStart = x12::itemStartIndex(m_table, m_numbering);
  m_ranges.resize(m_itemStart.size());
}

std::size_t HierarchyItems::subscriberLoopCount() {
  if (!m_subscriberLoopsCounted) {
    m_subscriberLoops = x12::countSegments(m_table, "HL");
    m_subscriberLoopsCounted = true;
  }
  return m_subscriberLoops;
}

std::uint32_t HierarchyItems::itemNumberOf(std::size_t row) const {
  const x12::ItemNumbers& numbers = m_table.itemNumbers(row);
  switch (m_numbering) {
    case x12::ItemNumbering::File:
      return numbers.inFile;
    case x12::ItemNumbering::Set:
      return numbers.inSet;
    case x12::ItemNumbering::Interchange:
      return numbers.inInterchange;
  }
  return x12::kUnsetNumber;
}

RowRange HierarchyItems::itemRows(std::size_t k) {
  if (k == 0 || k > m_itemStart.size()) return {};
  RowRange& range = m_ranges[k - 1];
  // A worked-out range has a non-zero end, even when it is empty, unless its start is 0; that case
  // is simply worked out again.
  if (range.end != 0) return range;
  const std::size_t first = m_itemStart[k - 1];
  const std::size_t rows = m_table.rowCount();
  range = {first, first};
  // A start outside the table, or on a row that does not carry k, leaves the empty range {first,
  // first}.
  if (first < 1 || first > rows || itemNumberOf(first) != k) return range;
  const char separator = m_table.delimiters().elementSeparator;
  // The first row is taken without the HL test, since the item's own "22" HL would end it at once.
  // With item rows from 10, a "23" HL at 15 and a "21" HL at 20, the range is [10, 20).
  std::size_t row = first + 1;
  for (; row <= rows; ++row) {
    if (itemNumberOf(row) != k) break;
    if (x12::beginsWith(m_table.identifier(row), "HL") &&
        !x12::beginsWith(x12::element(m_table.text(row), 3, separator), "23")) {
      break;
    }
  }
  range.end = row;
  return range;
}

namespace {

std::string keyText(const HierarchyItems::RowKey& key) {
  std::string text(key.identifier);
  // The mark keeps exact and prefix searches apart: "ISA=" and "ISA*" are two cached lists.
  text += key.exact ? '=' : '*';
  text += key.qualifier;
  return text;
}

}  // namespace

const std::vector<std::size_t>& HierarchyItems::rowsWith(std::string_view identifier,
                                                         std::string_view qualifier, bool exact) {
  const RowKey key{identifier, qualifier, exact};
  indexRows({&key, 1});
  return m_rowsWith.at(keyText(key));
}

void HierarchyItems::indexRows(std::span<const RowKey> keys) {
  std::vector<std::pair<RowKey, std::vector<std::size_t>*>> wanted;
  for (const RowKey& key : keys) {
    auto [entry, added] = m_rowsWith.try_emplace(keyText(key));
    // A key already present, from an earlier call or repeated in keys, is not scanned again, so
    // its rows are never listed twice.
    if (added) wanted.emplace_back(key, &entry->second);  // map nodes never move
  }
  if (wanted.empty()) return;
  for (std::size_t row = 1; row <= m_table.rowCount(); ++row) {
    const std::string_view id = m_table.identifier(row);
    std::string_view qualifier;
    bool qualifierRead = false;
    for (auto& [key, rows] : wanted) {
      if (key.exact ? id != key.identifier : !x12::beginsWith(id, key.identifier)) continue;
      if (!qualifierRead) {
        qualifier = m_table.element(row, 1);
        qualifierRead = true;
      }
      if (x12::beginsWith(qualifier, key.qualifier)) rows->push_back(row);
    }
  }
}

RowRange HierarchyItems::interchangeOf(std::size_t row) {
  const std::vector<std::size_t>& headers = rowsWith("ISA", "", true);
  // upper_bound looks for the first ISA after the row, so an ISA row belongs to its own
  // interchange. With ISAs at 1 and 40 in an 80-row table, row 39 gives [1, 40) and row 40 gives
  // [40, 81). Rows before the first ISA count from row 1.
  auto next = std::upper_bound(headers.begin(), headers.end(), row);
  const std::size_t first = next == headers.begin() ? 1 : *(next - 1);
  const std::size_t end = next == headers.end() ? m_table.rowCount() + 1 : *next;
  return {first, end};
}

}  // namespace vellumar::transactions
