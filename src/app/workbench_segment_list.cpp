/*
 * Makes the text of list cells on demand and keeps none of it. One cell overload gives whole
 * values; the other, for display, cuts the text column and hands the remaining columns to the
 * first. Loop and segment names come from the tree, which may walk a set when one of its rows is
 * first asked for.
 */
#include "app/workbench_segment_list.h"

namespace vellumar::app {

std::string WorkbenchSegmentList::cell(std::size_t row, Column column) const {
  // Rows count from 1, so 0 is turned away here along with rows past the end.
  if (row < 1 || row > m_table.rowCount()) return {};
  switch (column) {
    case kRow:
      return std::to_string(row);
    case kLoop: {
      const guides::NodeId loop = m_tree.placeOfRow(row).loop;
      if (loop == guides::kNoNode) return {};
      const guides::LoopDef definition = guides::Node(loop).loop();
      const bool shown = definition.kind() == guides::LoopKind::kLoop ||
                         definition.kind() == guides::LoopKind::kImplicit;
      return shown ? std::string(definition.id()) : std::string();
    }
    case kSegment: {
      const guides::NodeId segment = m_tree.segmentOfRow(row);
      return segment == guides::kNoNode ? std::string()
                                        : std::string(guides::Node(segment).segment().name());
    }
    case kText:
      return std::string(m_table.text(row));
    case kColumnCount:
      break;
  }
  return {};
}

std::string WorkbenchSegmentList::cell(std::size_t row, int column) const {
  if (column == kText) return cutText(m_table.text(row));
  if (column < 0 || column >= kColumnCount) return {};
  return cell(row, static_cast<Column>(column));
}

std::string WorkbenchSegmentList::copyText(const std::vector<std::size_t>& rows) const {
  std::string text;
  for (std::size_t row : rows) {
    for (int column = kRow; column < kColumnCount; ++column) {
      if (column != kRow) text += '\t';
      // The cast picks the overload that leaves the text whole; a plain int would pick the cutting
      // one.
      text += cell(row, static_cast<Column>(column));
    }
    text += '\n';
  }
  return text;
}

}  // namespace vellumar::app
