#pragma once
// The items of a 270, 271 or 277 set: one per subscriber HL (HL03 beginning "22"), each found
// through the item start index and bounded to its own rows, with per-table caches.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "x12/item_numbering.h"
#include "x12/row_range.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

using x12::RowRange;

// The numbering under which the table's first item is item 1: per file; per interchange for an
// interchange cut out of a file whose earlier interchanges hold items (its per-file numbers go on
// from theirs); per set otherwise.
x12::ItemNumbering itemNumberingOf(const x12::SegmentTable& table);

class HierarchyItems {
 public:
  // Items numbered as itemNumberingOf finds, with their item start index.
  explicit HierarchyItems(const x12::SegmentTable& table);
  // Items under the given numbering; an empty item start index is built with it.
  HierarchyItems(const x12::SegmentTable& table, x12::ItemNumbering numbering,
                 std::vector<std::size_t> itemStartIndex = {});

  const x12::SegmentTable& table() const { return m_table; }
  x12::ItemNumbering numbering() const { return m_numbering; }
  const std::vector<std::size_t>& itemStartIndex() const { return m_itemStart; }

  // CTL39410AA / CTL39412AA: HL rows whose HL03 begins with "22", the table's last row excluded.
  std::size_t subscriberLoopCount();

  // The rows of item k (from 1): from its first row as long as the rows carry k, and never past
  // the next HL that is not a dependent's (HL03 "23"): the next information source, receiver or
  // provider belongs to the items after it. Empty for an item the table does not hold.
  RowRange itemRows(std::size_t k);

  // Rows (in order, the last row of the table included) whose identifier begins with `identifier`
  // (equals it when `exact`) and whose element 01 begins with `qualifier`. Built once per table.
  const std::vector<std::size_t>& rowsWith(std::string_view identifier, std::string_view qualifier,
                                           bool exact = false);

  struct RowKey {
    std::string_view identifier;
    std::string_view qualifier;
    bool exact = false;
  };
  // Builds the row lists of several keys in one pass over the table, for callers that will ask
  // for all of them.
  void indexRows(std::span<const RowKey> keys);

  // The rows of the interchange holding `row`: from its ISA to the row before the next ISA.
  RowRange interchangeOf(std::size_t row);

 private:
  std::uint32_t itemNumberOf(std::size_t row) const;

  const x12::SegmentTable& m_table;
  x12::ItemNumbering m_numbering;
  std::vector<std::size_t> m_itemStart;
  std::vector<RowRange> m_ranges;  // by item - 1; end 0 until worked out
  std::size_t m_subscriberLoops = 0;
  bool m_subscriberLoopsCounted = false;
  std::unordered_map<std::string, std::vector<std::size_t>> m_rowsWith;
};

}  // namespace vellumar::transactions
