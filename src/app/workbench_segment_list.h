#pragma once
// The workbench's list of a file's segments, one line a row as the segment viewer numbers them:
// row, loop, segment name and text; lines are made when asked for.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/workbench_tree.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class WorkbenchSegmentList {
 public:
  enum Column { kRow, kLoop, kSegment, kText, kColumnCount };
  static constexpr std::array<std::string_view, kColumnCount> kHeaders = {"Row", "Loop", "Segment",
                                                                          "Text"};

  // Table and tree must outlive the list.
  WorkbenchSegmentList(const x12::SegmentTable& table, WorkbenchTree& tree)
      : m_table(table), m_tree(tree) {}

  std::size_t rowCount() const { return m_table.rowCount(); }
  // Rows from 1.
  std::string cell(std::size_t row, Column column) const;
  bool inError(std::size_t row) const {
    return m_tree.rowHasError(row) || !m_table.segmentErrorNote(row).empty();
  }
  std::string_view text(std::size_t row) const { return m_table.text(row); }
  // The rows as text, one line each: tab-separated columns.
  std::string copyText(const std::vector<std::size_t>& rows) const;

 private:
  const x12::SegmentTable& m_table;
  WorkbenchTree& m_tree;
};

}  // namespace vellumar::app
