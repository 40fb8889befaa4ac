#pragma once
// The workbench's list of a file's segments, one line a row as the segment viewer numbers them:
// row, loop, segment name and text; lines are made when asked for.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/workbench_panes.h"
#include "app/workbench_tree.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class WorkbenchSegmentList final : public WorkbenchLines {
 public:
  enum Column { kRow, kLoop, kSegment, kText, kColumnCount };
  static constexpr std::array<std::string_view, kColumnCount> kHeaders = {"Row", "Loop", "Segment",
                                                                          "Text"};

  // Table and tree must outlive the list.
  WorkbenchSegmentList(const x12::SegmentTable& table, WorkbenchTree& tree)
      : m_table(table), m_tree(tree) {}

  std::size_t rowCount() const override { return m_table.rowCount(); }
  std::string_view text(std::size_t row) const override { return m_table.text(row); }
  std::vector<std::string_view> headers() const override {
    return {kHeaders.begin(), kHeaders.end()};
  }
  int textColumn() const override { return kText; }
  // Rows from 1; the text whole.
  std::string cell(std::size_t row, Column column) const;
  // The text cut at kListTextBytes, for the list.
  std::string cell(std::size_t row, int column) const override;
  bool inError(std::size_t row) const override {
    return m_tree.rowHasError(row) || !m_table.segmentErrorNote(row).empty();
  }
  // The rows as text, one line each: tab-separated columns, the texts whole.
  std::string copyText(const std::vector<std::size_t>& rows) const override;

 private:
  const x12::SegmentTable& m_table;
  WorkbenchTree& m_tree;
};

}  // namespace vellumar::app
