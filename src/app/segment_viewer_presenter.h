#pragma once
// The segment viewer window's state and buttons, free of any toolkit: the window renders the
// lines it asks for and forwards Change View, Go To, Search, Select and Print here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lines_presenter.h"
#include "app/viewer_registry.h"
#include "guides/guide_places.h"
#include "output/segment_dump_print.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class SegmentViewerPresenter final : public LinesPresenter {
 public:
  // The table must outlive the presenter; lines are made on demand, so any size opens at once.
  SegmentViewerPresenter(ui::Port& port, const x12::SegmentTable& table, std::string filePath,
                         output::SegmentDumpOptions dumpOptions = {});

  static constexpr std::string_view kTitle = "View X12 ";
  static constexpr std::string_view kListHeader = "Line Data";

  std::string title() const override;
  std::string listHeader() const override { return std::string(kListHeader); }
  std::size_t lineCount() const override { return m_table.rowCount(); }
  // The display line of `row` (from 1) in the current view.
  std::string line(std::size_t row) const override;
  std::size_t widestLine() const override;
  std::vector<std::string> textAbove() const override { return {m_header}; }
  std::vector<std::string> textBelow() const override { return {m_summary}; }
  std::vector<Button> buttonsAbove() override;
  std::vector<Button> buttonsBelow() override;
  // The line's loop and segment name from its implementation guide; empty without a guide.
  std::string lineToolTip(std::size_t row) const override { return guideText(row); }
  std::string lineStatus(std::size_t row) const override { return guideText(row); }
  void activate() override { select(); }
  bool printCurrent() override {
    print();
    return true;
  }

  const std::string& header() const { return m_header; }
  const std::string& summary() const { return m_summary; }
  int viewMode() const { return m_viewMode; }
  const x12::SegmentTable& table() const { return m_table; }

  // Change View: the next view and its header.
  void changeView();
  // View `mode` (1 to 5) and its header at once, as the command line's --view asks.
  void showView(int mode);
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
  // "Loop 2010AA Billing Provider Name, segment Billing Provider Name"; the places are walked
  // when first asked for.
  std::string guideText(std::size_t row) const;
  const guides::GuidePlaces& places() const;

  const x12::SegmentTable& m_table;
  mutable std::optional<guides::GuidePlaces> m_places;
  std::string m_filePath;
  output::SegmentDumpOptions m_dumpOptions;
  int m_viewMode;
  std::string m_header = "- ";  // until the first change of view
  std::string m_summary;
};

// The summary under the list as plain lines: its CR LF between the two lines becomes LF.
std::string segmentSummaryLines(const x12::SegmentTable& table);

// The numbered dump of the file's bytes with the table's error notes, as Print's file destination
// writes it; absent when the file cannot be read again.
std::optional<std::vector<std::string>> segmentDumpOfFile(const std::string& filePath,
                                                          const x12::SegmentTable& table);

struct SegmentViewerRequest {
  std::string filePath;
  std::string initialDirectory;
  std::optional<int> mode;         // absent or not an output mode: the interactive window
  int batchMode = 0;               // 1: nothing is shown or returned
  ui::PdfDocument* pdf = nullptr;  // the document output mode 103 writes to
  x12::PrintStampSource clock;     // the dump's page header time; empty: the local time
};

// CTLD39420: the segment viewer. Shows the window and returns empty text, or returns the text
// of an output mode.
std::string runSegmentViewer(ui::Port& port, const x12::SegmentTable& table,
                             const SegmentViewerRequest& request);

// The viewer of every set type without one of its own.
ViewerEntry segmentViewerEntry();

}  // namespace vellumar::app
