/*
 * Builds the claim listing once in the constructor and keeps its lines, summary, group count and
 * claim type, which the title, printing and searching then read. Viewing, selecting and marking
 * work on the caller's table, held by reference, and on one field context built over it. Loading
 * an acknowledgement therefore changes both the table and the stored lines. The two free functions
 * are the ways in: one shows the listing through a port, the other returns the marked lines
 * without a screen.
 */
#include "claims837/claims_listing_presenter.h"

#include "claims837/acknowledgement_marking.h"
#include "claims837/claim_detail_presenter.h"
#include "x12/segment_dump.h"
#include "x12/segment_view.h"
#include "x12/segment_viewer_presenter.h"

namespace vellumar::claims837 {
namespace {

ClaimFieldContext makeContext(const x12::SegmentTable& table, ClaimsListingOptions& options) {
  if (options.itemStartIndex.empty()) return ClaimFieldContext(table, options.userFields);
  return ClaimFieldContext(table, options.itemStartIndex, options.userFields);
}

}  // namespace

// The context is built from m_table and m_options, not from the parameters, since options has been
// moved from by then. Both members must stay declared before m_context, because members are
// initialised in declaration order.
ClaimsListingPresenter::ClaimsListingPresenter(ui::Port& port, x12::SegmentTable& table,
                                               ClaimsListingOptions options)
    : m_port(port),
      m_table(table),
      m_options(std::move(options)),
      m_context(makeContext(m_table, m_options)) {
  ClaimListing listing = buildClaimListing(m_context, listingColumns(m_options.fieldLists));
  m_groupCount = listing.groupCount;
  m_lines = std::move(listing.lines);
  m_summary = std::move(listing.summary);
  m_claimType = std::move(listing.claimType);
}

std::string ClaimsListingPresenter::title() const {
  return "View X12 " + m_options.setIdentifier + " Version " + m_options.version + " " +
         m_claimType;
}

// Lines count from 1. A number outside the list leaves the current line as it was: with 5 lines, 0
// and 6 are both ignored.
void ClaimsListingPresenter::setCurrentLine(std::size_t line) {
  if (line >= 1 && line <= m_lines.size()) m_currentLine = line;
}

// A clock given in the options is borrowed, so it must outlive this presenter.
const output::PrintClock& ClaimsListingPresenter::clock() const {
  return m_options.clock != nullptr ? *m_options.clock : m_systemClock;
}

void ClaimsListingPresenter::viewData() {
  const output::PrintClock& stampClock = clock();
  // The stamp is a callback, so time and date are read when it is called, not when the viewer
  // opens. It holds the clock by reference, which outlasts the local viewer.
  x12::SegmentDumpOptions dump{
      m_options.initialDirectory, [&stampClock] {
        return x12::PrintStamp{stampClock.timeText(), stampClock.dateText()};
      }};
  x12::SegmentViewerPresenter viewer(m_port, m_table, m_options.filePath, std::move(dump));
  m_port.show(viewer);
}

output::PrintResult ClaimsListingPresenter::print() {
  output::ListingPrintJob job;
  job.lines = m_lines;
  // The count handed to the job is the number of claim groups, kept apart from the number of
  // lines.
  job.lineCount = static_cast<std::size_t>(m_groupCount);
  job.title = std::string(kPrintTitle);
  return output::printListing(m_port, job, clock());
}

void ClaimsListingPresenter::select() {
  ClaimDetailPresenter detail(m_port, m_context, static_cast<int>(m_currentLine),
                              m_options.fieldLists, clock());
  m_port.show(detail);
}

void ClaimsListingPresenter::search() {
  std::optional<std::string> entered = m_port.promptText("Search", m_searchText, 40);
  // Cancelling keeps both the previous search text and the current line.
  if (!entered) return;
  m_searchText = std::string(x12::trimTrailingBlanks(*entered));
  m_currentLine = 1;
  m_currentLine = searchLines(m_lines, m_currentLine, m_searchText).line;
}

void ClaimsListingPresenter::loadAcknowledgement() {
  ui::FileDialog dialog;
  dialog.title = std::string(kAcknowledgementDialogTitle);
  dialog.mask = "*.*";
  dialog.initialDirectory = m_options.initialDirectory;
  const std::optional<std::string> path = m_port.chooseFileToOpen(dialog);
  // The qualifier is needed because this method hides the free function of the same name. A
  // cancelled dialog passes an empty path, and the summary and lines are still replaced with what
  // comes back.
  AcknowledgementLoad loaded = claims837::loadAcknowledgement(path.value_or(""), m_table);
  m_summary = std::move(loaded.summary);
  replaceWithErrorLines(m_lines, m_context);
}

std::string runClaimsListing(x12::ViewerContext& context) {
  output::SystemPrintClock systemClock(context.app.dateFormat);
  ClaimsListingOptions options;
  options.filePath = context.filePath;
  options.initialDirectory = context.initialDirectory;
  options.setIdentifier = context.setType;
  options.version = context.version;
  options.fieldLists = context.fieldLists;
  // The user-defined fields are read afresh from the settings file each time a listing opens.
  options.userFields = shell::userDefinedFieldsIn();
  options.itemStartIndex = context.itemStartIndex;
  // The options carry only a pointer, so the clock is declared before the listing and is destroyed
  // after it.
  options.clock = &systemClock;
  ClaimsListingPresenter listing(context.port, context.table, std::move(options));
  context.port.show(listing);
  return {};
}

ClaimListing acknowledgedClaimListing(x12::SegmentTable& table,
                                      const std::string& acknowledgementPath,
                                      std::vector<UserDefinedField> userFields) {
  ClaimFieldContext context(table, std::move(userFields));
  ClaimListing listing = buildClaimListing(context, ListingColumns{});
  // The marks go into the caller's table and stay there after the return. The error lines are made
  // afterwards from the context over that same table.
  const AcknowledgementLoad loaded = loadAcknowledgement(acknowledgementPath, table);
  listing.summary = loaded.summary;
  replaceWithErrorLines(listing.lines, context);
  return listing;
}

}  // namespace vellumar::claims837
