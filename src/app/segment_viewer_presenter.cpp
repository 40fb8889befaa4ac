/*
 * Lists a segment table one row to a line and lets the user change the view, jump, search, look
 * into a row's elements and print. Lines are built from the table on request in the current view
 * mode, so a change of view only swaps the mode and header and calls linesChanged. Rows count from
 * 1, and the list's current line is used directly as the table row. The free functions at the end
 * choose between showing the window and returning output text, and describe the viewer to the
 * registry.
 */
#include "app/segment_viewer_presenter.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "app/element_presenters.h"
#include "output/segment_report.h"
#include "shell/progress.h"
#include "x12/element_list.h"
#include "x12/file_reader.h"
#include "x12/segment_dump.h"
#include "x12/segment_view.h"
#include "x12/table_search.h"

namespace vellumar::app {

using namespace x12;
using namespace output;

SegmentViewerPresenter::SegmentViewerPresenter(ui::Port& port, const SegmentTable& table,
                                               std::string filePath, SegmentDumpOptions dumpOptions)
    : LinesPresenter(port),
      m_table(table),
      m_filePath(std::move(filePath)),
      m_dumpOptions(std::move(dumpOptions)),
      m_viewMode(kInitialViewMode),
      m_summary(segmentSummary(table.rowCount(), table.delimiters())) {}

std::string SegmentViewerPresenter::line(std::size_t row) const {
  return displayLine(m_table, row, m_viewMode);
}

std::string SegmentViewerPresenter::title() const {
  return std::string(kTitle);
}

// Gives an upper bound, not the exact width: a longest segment of 120 characters gives 168, and an
// empty table gives 48.
std::size_t SegmentViewerPresenter::widestLine() const {
  // Besides the segment text a display line holds at most the error markers, the number, the
  // loop label, the level hyphens and an error suffix; notes of views 3 and 4 are shorter.
  constexpr std::size_t kLineDecoration = 48;
  std::size_t widest = 0;
  for (std::size_t row = 1; row <= m_table.rowCount(); ++row) {
    widest = std::max(widest, m_table.text(row).size());
  }
  return widest + kLineDecoration;
}

std::vector<Button> SegmentViewerPresenter::buttonsAbove() {
  return {{"Change View", [this] { changeView(); }},
          {"Go To", [this] { goTo(); }},
          {"Search", [this] { search(); }},
          {"Select", [this] { select(); }}};
}

std::vector<Button> SegmentViewerPresenter::buttonsBelow() {
  return {{"Print", [this] { print(); }}, {"Exit", [this] { close(); }}};
}

void SegmentViewerPresenter::changeView() {
  m_viewMode = nextViewMode(m_viewMode);
  // The header is derived from the mode, so the mode has to change first.
  m_header = viewHeader(m_viewMode);
  linesChanged();
}

void SegmentViewerPresenter::showView(int mode) {
  m_viewMode = mode;
  m_header = viewHeader(m_viewMode);
  linesChanged();
}

void SegmentViewerPresenter::goTo() {
  std::optional<long long> number =
      m_port.promptNumber("Go To Segement", static_cast<long long>(currentLine()));
  if (!number) return;
  // Done before the size check below, so a number too large to use leaves the list at its first
  // row, while a cancelled prompt leaves it where it was.
  setCurrentLine(1);
  // Numbers too large to add 2 to lie beyond any table anyway.
  if (*number > std::numeric_limits<long long>::max() - 2) return;
  // The sum cannot overflow after the check above. Entering 10 asks for row 12.
  setCurrentLine(checkGoTo(m_table, 1, *number + 2));
}

void SegmentViewerPresenter::search() {
  std::optional<std::string> entered = promptSearchText(lastSearchText());
  if (!entered) return;
  // Comes before the check for an empty text, so an empty entry is remembered as well.
  rememberSearch(*entered);
  if (entered->empty()) {
    setCurrentLine(1);
    return;
  }
  // Tables of up to kLinesWorthAMeter rows are searched with a null meter; the open and close
  // calls are made either way.
  shell::Progress progress(m_table.rowCount() > kLinesWorthAMeter ? &m_port.meter() : nullptr);
  progress.open("Searching for " + *entered, "Please Wait..");
  const std::optional<SearchResult> found = searchSegments(m_table, *entered, 1, progress);
  progress.close();
  // A search stopped by Cancel did not finish: the current row stays and nothing is claimed.
  if (!found) return;
  // The result answers two questions: the optional is empty for a stopped search, and the flag
  // inside it tells whether the text occurs. The row is applied in both finished cases.
  setCurrentLine(found->row);
  if (!found->found) setStatus("Not found");
}

void SegmentViewerPresenter::select() {
  const std::size_t row = currentLine();
  // An empty table has no valid current row, and the identifier and text below are read only for a
  // row that exists.
  if (row < 1 || row > m_table.rowCount()) return;
  // Stays empty when the guide has no node for the row; the element list is shown all the same,
  // without a guide definition.
  std::optional<guides::SegmentDef> segment;
  if (const guides::NodeId node = places().segment(row); node != guides::kNoNode) {
    segment = guides::Node(node).segment();
  }
  ElementListPresenter elements(m_port, std::string(m_table.identifier(row)),
                                std::string(m_table.text(row)), m_table.delimiters(), segment);
  m_port.show(elements);
}

const guides::GuidePlaces& SegmentViewerPresenter::places() const {
  // Kept in a mutable member so that const calls such as lineToolTip can fill it. The walk is not
  // repeated, so later changes to the table would not show in the places.
  if (!m_places) m_places = guides::GuidePlaces::of(m_table);
  return *m_places;
}

std::string SegmentViewerPresenter::guideText(std::size_t row) const {
  if (row < 1 || row > m_table.rowCount()) return {};
  const guides::GuidePlaces& known = places();
  const std::string_view loop = known.loopId(row);
  // No loop means no text at all, while a row with a loop but no segment name still gets its loop
  // and a remark in place of the name.
  if (loop.empty()) return {};
  std::string text = "Loop " + std::string(loop) + " " + std::string(known.loopName(row));
  const std::string_view name = known.segmentName(row);
  text += name.empty() ? std::string(", a segment its guide does not place")
                       : ", segment " + std::string(name);
  return text;
}

void SegmentViewerPresenter::print() {
  printSegmentDump(m_port, m_filePath, m_table, m_dumpOptions);
}

std::string runSegmentViewer(ui::Port& port, const SegmentTable& table,
                             const SegmentViewerRequest& request) {
  // Checked first, so batch mode 1 returns nothing even when a valid output mode is given.
  if (request.batchMode == 1) return {};
  if (request.mode && isSegmentOutputMode(*request.mode)) {
    return segmentViewerOutput(table, *request.mode, request.batchMode, request.pdf);
  }
  SegmentViewerPresenter viewer(port, table, request.filePath,
                                SegmentDumpOptions{request.initialDirectory, request.clock});
  port.show(viewer);
  return {};
}

// Sets no set type prefix, unlike an entry made for one type such as textMessageViewerEntry. The
// listing callback gives the caller a presenter to own, while the open callback shows the window
// itself.
ViewerEntry segmentViewerEntry() {
  ViewerEntry entry;
  entry.name = "segment viewer";
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<SegmentViewerPresenter>(
        context.port, context.table, context.filePath,
        SegmentDumpOptions{context.initialDirectory, {}});
  };
  entry.open = [](ViewerContext& context) {
    // The mode is left absent, so runSegmentViewer shows the window unless the batch mode is 1.
    SegmentViewerRequest request;
    request.filePath = context.filePath;
    request.initialDirectory = context.initialDirectory;
    request.batchMode = context.app.batchMode;
    return runSegmentViewer(context.port, context.table, request);
  };
  return entry;
}

std::string segmentSummaryLines(const SegmentTable& table) {
  const std::string summary = segmentSummary(table.rowCount(), table.delimiters());
  std::string lines;
  for (char c : summary) {
    if (c != '\r') lines += c;
  }
  return lines;
}

std::optional<std::vector<std::string>> segmentDumpOfFile(const std::string& filePath,
                                                          const SegmentTable& table) {
  // The bytes are read from disk again, so the dump follows the file as it is now, while the error
  // notes come from the table passed in.
  const auto bytes = readWholeFile(filePath);
  if (!bytes) return std::nullopt;
  return segmentDumpLines(std::string_view(bytes->data(), bytes->size()), table);
}

}  // namespace vellumar::app
