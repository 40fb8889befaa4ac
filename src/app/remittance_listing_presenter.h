#pragma once
// The remittance listing window's state and buttons, free of any toolkit: one line per CLP
// remittance with the two total lines; Select opens the remittance detail.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/lines_presenter.h"
#include "app/viewer_registry.h"
#include "output/print_clock.h"
#include "output/remittance_batch_print.h"
#include "transactions/remittance_context.h"
#include "transactions/remittance_listing.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

struct RemittanceListingOptions {
  std::string filePath;
  std::string initialDirectory;  // where the file dialogs open
  std::string setIdentifier = "835";
  std::string version;  // the interchange version, "5010" for example
  // Page header time and date of printed pages; nullptr: the local time in `dateFormat`.
  const output::PrintClock* clock = nullptr;
  // The program-wide date format, which the report writer switches; nullptr: mm/dd/yy.
  shell::DateFormat* dateFormat = nullptr;
};

// CTLD39407: the remittance listing of an 835 table.
class RemittanceListingPresenter final : public LinesPresenter {
 public:
  // The table must outlive the presenter.
  RemittanceListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                             RemittanceListingOptions options);
  RemittanceListingPresenter(const RemittanceListingPresenter&) = delete;
  RemittanceListingPresenter& operator=(const RemittanceListingPresenter&) = delete;

  // "View X12 " + set identifier + " Version " + version.
  std::string title() const override;
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_listing.lineCount(); }
  std::string line(std::size_t k) const override;
  void appendLine(std::string& text, std::size_t k) const override;
  bool linesReadConcurrently() const override { return true; }
  std::vector<std::string> textBelow() const override;
  std::vector<Button> buttonsAbove() override;
  std::vector<Button> buttonsBelow() override;
  void activate() override { select(); }
  // The window's print shortcut prints what the window shows: its rows and the two totals.
  bool printCurrent() override;

  const transactions::RemittanceListing& listing() const { return m_listing; }
  const x12::SegmentTable& table() const { return m_table; }

  // Search, with the CTL394SEEK prompt: the list goes to its first line and the first line
  // holding the text (line 1 included, CTL39406AI) becomes current.
  void search();
  // View Data: the segment viewer (CTLD39420) on the whole table.
  void viewData();
  // Select: the remittance detail (CTLD39413) of the remittance whose number is the current line.
  void select();
  // Opens the context every detail shares and reads what all of them read, so that the first
  // detail opens as fast as the next, the last remittance included.
  void prepareDetails();
  // Format: the report writer (CTL394RPTA) on the whole table; its status text goes to the
  // message row.
  void format();
  // Listing: the field selection (CTLD39404) of this set, remittances numbered within the set.
  void fieldListing();
  // Print All (CTL394PRTJ kind 1) and EOB All (kind 0): the pages printed.
  int printAll(output::RemittanceBatchKind kind);

 private:
  const output::PrintClock& clock() const;

  const x12::SegmentTable& m_table;
  RemittanceListingOptions m_options;
  transactions::RemittanceListing m_listing;
  // Remittances are numbered through the whole table, as the listing's lines are, so line k
  // opens remittance k whichever sets the table holds. Made on the first Select.
  std::unique_ptr<transactions::RemittanceContext> m_context;
  shell::DateFormat m_defaultDateFormat = shell::DateFormat::MonthDayYear;
  output::SystemPrintClock m_systemClock;
};

// The remittance listing's registry entry: its window, its text, its detail and its count.
ViewerEntry remittanceViewerEntry();

// Print All (`eobs` false) or EOB All of the context's table without opening the listing, its
// pages stamped in the program's date format: the pages printed.
int printAllRemittances(ViewerContext& context, bool eobs);

}  // namespace vellumar::app
