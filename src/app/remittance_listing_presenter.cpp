/*
 * Shows the remittances of a table as lines made on demand from the table and a listing built
 * once, and opens the other windows and printouts from them. Select hands the current line's
 * number to a detail presenter, and the details share one context that is made once and kept.
 * Printing and page stamps go through one clock, either the caller's or a system clock on the date
 * format in use. The functions at the end register the window and print without it.
 */
#include "app/remittance_listing_presenter.h"

#include <algorithm>
#include <utility>

#include "app/field_selection_presenter.h"
#include "app/remittance_detail_presenter.h"
#include "app/report_writer.h"
#include "app/segment_viewer_presenter.h"
#include "output/listing_printer.h"
#include "transactions/remittance_detail.h"
#include "transactions/remittance_fields.h"
#include "x12/segment_view.h"

namespace vellumar::app {

using namespace transactions;

// Members are initialized in declaration order, and m_systemClock comes last because it reads
// m_options and may be given m_defaultDateFormat. The format is taken from m_options, as the
// options parameter has already been moved from.
RemittanceListingPresenter::RemittanceListingPresenter(ui::Port& port,
                                                       const x12::SegmentTable& table,
                                                       RemittanceListingOptions options)
    : LinesPresenter(port),
      m_table(table),
      m_options(std::move(options)),
      m_listing(buildRemittanceListing(table)),
      m_systemClock(m_options.dateFormat != nullptr ? *m_options.dateFormat : m_defaultDateFormat) {
}

// The context is made on the first call and kept; later calls prepare the same one again.
void RemittanceListingPresenter::prepareDetails() {
  if (!m_context) {
    m_context = std::make_unique<RemittanceContext>(m_table, remittanceNumbering(m_table));
  }
  transactions::prepareRemittanceViews(*m_context);
}

std::string RemittanceListingPresenter::title() const {
  return "View X12 " + m_options.setIdentifier + " Version " + m_options.version;
}

std::string RemittanceListingPresenter::listHeader() const {
  return std::string(kRemittanceListingHeading);
}

std::string RemittanceListingPresenter::line(std::size_t k) const {
  return remittanceDisplayText(m_table, m_listing, k);
}

void RemittanceListingPresenter::appendLine(std::string& text, std::size_t k) const {
  appendRemittanceDisplayText(text, m_table, m_listing, k);
}

std::vector<std::string> RemittanceListingPresenter::textBelow() const {
  return {firstTotalLine(m_listing), secondTotalLine(m_listing)};
}

std::vector<Button> RemittanceListingPresenter::buttonsAbove() {
  return {{"Search", [this] { search(); }},
          {"View Data", [this] { viewData(); }},
          {"Select", [this] { select(); }},
          {"Exit", [this] { close(); }}};
}

std::vector<Button> RemittanceListingPresenter::buttonsBelow() {
  return {{"Format", [this] { format(); }},
          {"Listing", [this] { fieldListing(); }},
          {"Print All", [this] { printAll(output::RemittanceBatchKind::DataSheet); }},
          {"EOB All", [this] { printAll(output::RemittanceBatchKind::Eob); }}};
}

const output::PrintClock& RemittanceListingPresenter::clock() const {
  return m_options.clock != nullptr ? *m_options.clock : m_systemClock;
}

// Lines are numbered from 1, and the two totals follow the last row. The result is true whatever
// the printing returned.
bool RemittanceListingPresenter::printCurrent() {
  output::ListingPrintJob job;
  for (std::size_t k = 1; k <= lineCount(); ++k) job.lines.push_back(line(k));
  for (std::string& total : textBelow()) job.lines.push_back(std::move(total));
  job.title = title();
  output::printListing(m_port, job, clock());
  return true;
}

void RemittanceListingPresenter::search() {
  clearStatus();
  std::optional<std::string> entered = promptSearchText(lastSearchText());
  // A cancelled prompt leaves the current line as it was; only the status has been cleared.
  if (!entered) return;
  // Each line is made as the search reaches it and looked at before the next is made.
  std::string line;
  // The view returned points into `line`, which the next call overwrites, so a line must be
  // examined before another is asked for.
  searchFromTop(
      m_listing.lineCount(),
      [&](std::size_t index) -> std::string_view {
        line = remittanceLine(m_table, m_listing, index);
        return line;
      },
      *entered);
}

void RemittanceListingPresenter::viewData() {
  const output::PrintClock& stampClock = clock();
  // The stamp is read from the clock each time the function is called, not when the viewer opens.
  // The captured reference is to the caller's clock or this presenter's own, not to a local
  // object.
  output::SegmentDumpOptions dump{
      m_options.initialDirectory, [&stampClock] {
        return x12::PrintStamp{stampClock.timeText(), stampClock.dateText()};
      }};
  SegmentViewerPresenter viewer(m_port, m_table, m_options.filePath, std::move(dump));
  m_port.show(viewer);
}

void RemittanceListingPresenter::select() {
  // Covers a listing opened without prepareDetails; the context then exists before it is
  // dereferenced below.
  if (!m_context) prepareDetails();
  // A line of the listing is one remittance.
  RemittanceDetailPresenter detail(m_port, *m_context, x12::ItemNumber(currentLine()),
                                   {m_options.filePath}, clock());
  m_port.show(detail);
}

void RemittanceListingPresenter::format() {
  clearStatus();
  // A reference, not a copy, so a format switched by the report writer stays switched after it
  // returns. Without a shared format the change stays within this presenter.
  shell::DateFormat& dateFormat =
      m_options.dateFormat != nullptr ? *m_options.dateFormat : m_defaultDateFormat;
  ReportRequest request;
  request.clock = m_options.clock;
  std::string status = writeReport(m_port, m_table, dateFormat, request);
  // The text form's status ends with a line break the message row has no use for.
  while (!status.empty() && (status.back() == '\n' || status.back() == '\r')) status.pop_back();
  setStatus(std::move(status));
}

void RemittanceListingPresenter::fieldListing() {
  clearStatus();
  FieldSelectionOptions options;
  options.transactionType = m_options.setIdentifier;
  options.numbering = x12::ItemNumbering::Set;
  options.clock = m_options.clock;
  options.dateFormat = m_options.dateFormat;
  runFieldSelection(m_port, m_table, std::move(options));
}

int RemittanceListingPresenter::printAll(output::RemittanceBatchKind kind) {
  clearStatus();
  return output::printRemittanceBatch(m_port, m_table, kind, clock());
}

// The clock is a local object, so it only has to last for this one call.
int printAllRemittances(ViewerContext& context, bool eobs) {
  const output::SystemPrintClock clock(context.app.dateFormat);
  return output::printRemittanceBatch(
      context.port, context.table,
      eobs ? output::RemittanceBatchKind::Eob : output::RemittanceBatchKind::DataSheet, clock);
}

namespace {

// The clock is left null, so the presenter uses its system clock. The date format is a pointer to
// the program's own, which must outlive the presenter and carries changes made in the report
// writer back to the program.
RemittanceListingOptions listingOptions(const ViewerContext& context) {
  RemittanceListingOptions options;
  options.filePath = context.filePath;
  options.initialDirectory = context.initialDirectory;
  options.setIdentifier = context.setType;
  options.version = context.version;
  options.dateFormat = &context.app.dateFormat;
  return options;
}

}  // namespace

// The functions take the viewer context as an argument and capture nothing, so the entry can be
// kept without tying it to one file. `listing` hands back a presenter without preparing details,
// while `open` prepares them and shows the window itself.
ViewerEntry remittanceViewerEntry() {
  ViewerEntry entry;
  entry.name = "remittance listing";
  entry.setTypePrefix = "835";
  entry.itemName = "remittance";
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<RemittanceListingPresenter>(context.port, context.table,
                                                        listingOptions(context));
  };
  entry.detail = [](ViewerContext& context, x12::ItemNumber remittance,
                    int view) -> std::unique_ptr<LinesPresenter> {
    // A negative view is raised to 0, so -1 opens the first view.
    return standaloneRemittanceDetail(context, remittance, std::max(view, 0));
  };
  entry.itemCount = [](ViewerContext& context) {
    return remittanceCount(context.table, *identifierBlocksOf(context));
  };
  entry.open = [](ViewerContext& context) {
    // The presenter lives on the stack and lasts until this function returns, after the call to
    // show.
    RemittanceListingPresenter listing(context.port, context.table, listingOptions(context));
    // On the desktop a detail opens from the listing: what every detail shares is read now.
    listing.prepareDetails();
    context.port.show(listing);
    return std::string();
  };
  return entry;
}

}  // namespace vellumar::app
