#pragma once
// The segment viewer window's state and buttons, free of any toolkit: the window renders the
// lines it asks for and forwards Change View, Go To, Search, Select and Print here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/port.h"
#include "x12/segment_dump.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

class SegmentViewerPresenter final : public ui::Presenter {
 public:
  // The table must outlive the presenter; lines are made on demand, so any size opens at once.
  SegmentViewerPresenter(ui::Port& port, const SegmentTable& table, std::string filePath,
                         SegmentDumpOptions dumpOptions = {});

  static std::string_view title() { return "View X12 "; }
  static std::string_view listHeader() { return "Line Data"; }

  std::size_t rowCount() const { return m_table.rowCount(); }
  // The display line of `row` (from 1) in the current view.
  std::string line(std::size_t row) const;
  const std::string& header() const { return m_header; }
  const std::string& summary() const { return m_summary; }

  std::size_t currentRow() const { return m_currentRow; }
  // The row the person picked in the list; rows outside the table are ignored.
  void setCurrentRow(std::size_t row);
  int viewMode() const { return m_viewMode; }
  const std::string& lastSearchText() const { return m_lastSearchText; }
  const SegmentTable& table() const { return m_table; }

  // Change View: the next view and its header.
  void changeView();
  // Go To, with the CTL394GOTO number prompt: the list goes to the top, then to the number entered
  // plus 2 when that row exists.
  void goTo();
  // Search, with the CTL394SEEK text prompt: the list goes to the top and the first row containing
  // the text becomes current.
  void search();
  // Select: the element list (CTLD39401) of the current row.
  void select();
  // Print: the segment dump of the file.
  void print();

 private:
  ui::Port& m_port;
  const SegmentTable& m_table;
  std::string m_filePath;
  SegmentDumpOptions m_dumpOptions;
  std::size_t m_currentRow = 1;
  int m_viewMode;
  std::string m_header = "- ";  // until the first change of view
  std::string m_lastSearchText;
  std::string m_summary;
};

struct SegmentViewerRequest {
  std::string filePath;
  std::string initialDirectory;
  std::optional<int> mode;         // absent or not an output mode: the interactive window
  int batchMode = 0;               // 1: nothing is shown or returned
  ui::PdfDocument* pdf = nullptr;  // the document output mode 103 writes to
  PrintStampSource clock;          // the dump's page header time; empty: the local time
};

// CTLD39420: the segment viewer. Shows the window and returns empty text, or returns the text
// of an output mode.
std::string runSegmentViewer(ui::Port& port, const SegmentTable& table,
                             const SegmentViewerRequest& request);

}  // namespace vellumar::x12
