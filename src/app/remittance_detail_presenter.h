#pragma once
// The remittance detail window and the explanation of benefits, free of any toolkit: views 1
// and 2 with Change View, Create 835, EOB, Print and Exit; the EOB lines in a window of their own.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fixed_lines_presenter.h"
#include "app/viewer_context.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "transactions/remittance_context.h"
#include "transactions/remittance_detail.h"
#include "ui/port.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

struct RemittanceDetailOptions {
  std::string filePath;  // the file being viewed: Create 835 never writes over it
};

// Create 835's outcome, for the caller and the tests.
enum class CreateOutcome { Written, Cancelled, Declined, RefusedViewedFile, Failed };

// CTLD39413: the detail of remittance k, opened from the remittance listing.
class RemittanceDetailPresenter : public FixedLinesPresenter {
 public:
  // The context (and the table it reads) and the clock must outlive the presenter; the context is
  // the listing's, so transaction values are searched once per table.
  RemittanceDetailPresenter(ui::Port& port, transactions::RemittanceContext& context,
                            x12::ItemNumber remittance, RemittanceDetailOptions options,
                            const output::PrintClock& clock);

  static constexpr std::string_view kTitle = " Remittance Data ";
  static constexpr std::string_view kListHeader = "Remittance Data Detail";
  static constexpr std::string_view kPrintTitle = "X12 835 Reittance";
  static constexpr std::string_view kViewedFileRefused =
      " is the file being viewed; choose another name.";

  std::string title() const override { return std::string(kTitle); }
  std::string listHeader() const override { return std::string(kListHeader); }
  std::vector<Button> buttonsAbove() override { return {}; }
  std::vector<Button> buttonsBelow() override;

  transactions::RemittanceView view() const { return m_view; }
  x12::ItemNumber remittance() const { return m_remittance; }

  // Change View (CTL39413B): the other view's lines, from the first line.
  void changeView();
  // Create 835 (CTL39407AP): asks for a file, asks before replacing one, then writes this
  // remittance as an 835 of its own, complete or not at all.
  CreateOutcome createFile();
  // EOB: the explanation of benefits through the listing printer, titled "EOB"; then closes.
  output::PrintResult eob();
  // Print: the current lines through the listing printer (CTL394PRTC); then closes.
  output::PrintResult print() override;
  void exit() { close(); }

 private:
  void build();

  transactions::RemittanceContext& m_context;
  x12::ItemNumber m_remittance;
  RemittanceDetailOptions m_options;
  const output::PrintClock& m_clock;
  transactions::RemittanceView m_view = transactions::RemittanceView::Summary;
};

// The EOB lines (CTL39407Y) of remittance k in a window of their own, printed as the detail's EOB
// button prints them.
class RemittanceEobPresenter : public FixedLinesPresenter {
 public:
  RemittanceEobPresenter(ui::Port& port, transactions::RemittanceContext& context,
                         x12::ItemNumber remittance, const output::PrintClock& clock);

  static constexpr std::string_view kTitle = "EOB";

  std::string title() const override { return std::string(kTitle); }
  std::string listHeader() const override { return std::string(transactions::kEobHeading); }
  std::vector<Button> buttonsAbove() override;

  output::PrintResult print() override;

 private:
  const output::PrintClock& m_clock;
};

// The EOB's print job: the lines, titled "EOB", landscape as the batch print's EOB pages.
output::ListingPrintJob eobPrintJob(std::vector<std::string> lines);

// A detail (view 0 the first, 1 the second ...) and an EOB opened without a listing, for the
// registry and the command line: each owns its context and clock.
std::unique_ptr<LinesPresenter> standaloneRemittanceDetail(ViewerContext& context,
                                                           x12::ItemNumber remittance, int view);
std::unique_ptr<LinesPresenter> standaloneRemittanceEob(ViewerContext& context,
                                                        x12::ItemNumber remittance);

}  // namespace vellumar::app
