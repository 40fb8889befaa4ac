/*
 * Drives the segment viewer: user actions change the current row or the view mode, and line
 * renders a row for the mode in force. Input and child windows go through the port, and a
 * cancelled prompt leaves the state as it was. runSegmentViewer decides whether a window is opened
 * at all or the output is returned as text.
 */
#include "x12/segment_viewer_presenter.h"

#include <limits>

#include "x12/element_list.h"
#include "x12/segment_report.h"
#include "x12/segment_view.h"

namespace vellumar::x12 {

SegmentViewerPresenter::SegmentViewerPresenter(ui::Port& port, const SegmentTable& table,
                                               std::string filePath, SegmentDumpOptions dumpOptions)
    : m_port(port),
      m_table(table),
      m_filePath(std::move(filePath)),
      m_dumpOptions(std::move(dumpOptions)),
      m_viewMode(kInitialViewMode),
      m_summary(segmentSummary(table.rowCount(), table.delimiters())) {}

std::string SegmentViewerPresenter::line(std::size_t row) const {
  return displayLine(m_table, row, m_viewMode);
}

void SegmentViewerPresenter::setCurrentRow(std::size_t row) {
  if (row >= 1 && row <= m_table.rowCount()) m_currentRow = row;
}

void SegmentViewerPresenter::changeView() {
  m_viewMode = nextViewMode(m_viewMode);
  m_header = viewHeader(m_viewMode);
}

void SegmentViewerPresenter::goTo() {
  std::optional<long long> number =
      m_port.promptNumber("Go To Segement", static_cast<long long>(m_currentRow));
  if (!number) return;
  // Set before the checks, so a number out of range ends on row 1 and not on the old row.
  m_currentRow = 1;
  // Numbers too large to add 2 to lie beyond any table anyway.
  if (*number > std::numeric_limits<long long>::max() - 2) return;
  // The 2 makes up for the unnumbered ISA and GS rows: entering 10 goes to row 12, which
  // segmentNumberText labels 10 in such a table outside view 5.
  m_currentRow = checkGoTo(m_table, 1, *number + 2);
}

void SegmentViewerPresenter::search() {
  std::optional<std::string> entered = m_port.promptText("Search", m_lastSearchText, 40);
  if (!entered) return;
  m_lastSearchText = std::string(trimTrailingBlanks(*entered));
  // An empty text and a search without a match both end on row 1.
  m_currentRow = 1;
  if (m_lastSearchText.empty()) return;
  m_currentRow = searchSegments(m_table, m_lastSearchText, 1).row;
}

void SegmentViewerPresenter::select() {
  // In an empty table the current row can still be 1, so it is checked before the table is read.
  if (m_currentRow < 1 || m_currentRow > m_table.rowCount()) return;
  ElementListPresenter elements(m_port, std::string(m_table.identifier(m_currentRow)),
                                std::string(m_table.text(m_currentRow)), m_table.delimiters());
  m_port.show(elements);
}

void SegmentViewerPresenter::print() {
  printSegmentDump(m_port, m_filePath, m_table, m_dumpOptions);
}

std::string runSegmentViewer(ui::Port& port, const SegmentTable& table,
                             const SegmentViewerRequest& request) {
  // Batch mode 1 wins over any output mode and returns empty text without opening a window.
  if (request.batchMode == 1) return {};
  if (request.mode && isSegmentOutputMode(*request.mode)) {
    return segmentViewerOutput(table, *request.mode, request.batchMode, request.pdf);
  }
  SegmentViewerPresenter viewer(port, table, request.filePath,
                                SegmentDumpOptions{request.initialDirectory, request.clock});
  port.show(viewer);
  return {};
}

}  // namespace vellumar::x12
