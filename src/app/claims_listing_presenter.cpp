/*
 * Lists the claim groups of an 837, opens their details, and replaces the listing's lines with
 * results from a 997/999 or a 277CA. The constructor builds the lines, summary and claim type
 * through one field context, which the details and both loads then share. Each load first checks
 * its outcome, and only a file that marked something changes the lines and summary, followed by
 * linesChanged(). runClaimsListing and the registry entry open the listing; a detail can also be
 * opened alone with a context and clock of its own.
 */
#include "app/claims_listing_presenter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/claim_acknowledgement_marks.h"
#include "app/claim_detail_presenter.h"
#include "app/segment_viewer_presenter.h"
#include "claims837/acknowledgement_marking.h"
#include "claims837/claim_groups.h"
#include "x12/segment_view.h"

namespace vellumar::app {

using namespace x12;
using namespace claims837;
using namespace output;
namespace {

// Declared ahead because runClaimsListing calls it before its definition further down; both
// unnamed namespaces are the same one within this source file.
ClaimsListingOptions listingOptions(ViewerContext& context);

// The options' item start index moves into the context, which keeps the only copy.
ClaimFieldContext makeContext(const x12::SegmentTable& table, ClaimsListingOptions& options) {
  // An empty index means none was supplied, so the context is built from the table and user fields
  // alone.
  if (options.itemStartIndex.empty()) return ClaimFieldContext(table, options.userFields);
  return ClaimFieldContext(table, std::move(options.itemStartIndex), options.userFields);
}

}  // namespace

// m_options must be filled before m_context, because makeContext reads it and moves the item start
// index out of it. After construction the index in m_options is no longer usable.
ClaimsListingPresenter::ClaimsListingPresenter(ui::Port& port, x12::SegmentTable& table,
                                               ClaimsListingOptions options)
    : LinesPresenter(port),
      m_table(table),
      m_options(std::move(options)),
      m_context(makeContext(m_table, m_options)) {
  // Small tables build their listing in a blink; only large ones show the meter.
  constexpr std::size_t kRowsWorthAMeter = 200000;
  // Exactly 200000 rows still shows no meter; the null pointer lets the same progress calls run
  // without one.
  shell::Progress progress(m_table.rowCount() > kRowsWorthAMeter ? &port.meter() : nullptr);
  progress.open("Building Listing " + m_options.filePath, "Please Wait..");
  ClaimListing listing =
      buildClaimListing(m_context, listingColumns(m_options.fieldLists), &progress);
  progress.close();
  // A cancelled build still completes the constructor, so whoever made the presenter has to ask
  // cancelled() before showing it.
  m_cancelled = listing.cancelled;
  m_groupCount = listing.groupCount;
  m_lines = std::move(listing.lines);
  m_summary = std::move(listing.summary);
  m_claimType = std::move(listing.claimType);
}

// The claim type is found while the listing is built, so the title is complete only after
// construction.
std::string ClaimsListingPresenter::title() const {
  return "View X12 " + m_options.setIdentifier + " Version " + m_options.version + " " +
         m_claimType;
}

std::vector<Button> ClaimsListingPresenter::buttonsAbove() {
  return {{"View Data", [this] { viewData(); }},
          {"Print", [this] { print(); }},
          {"Select", [this] { select(); }},
          {"Exit", [this] { close(); }}};
}

std::vector<Button> ClaimsListingPresenter::buttonsBelow() {
  return {{"Search", [this] { search(); }},
          {"Load 997/999", [this] { loadAcknowledgement(); }},
          {"Load 277CA", [this] { loadClaimAcknowledgement(); }}};
}

// The clock in the options is borrowed and must outlive the presenter; without one the presenter
// uses its own.
const output::PrintClock& ClaimsListingPresenter::clock() const {
  return m_options.clock != nullptr ? *m_options.clock : m_systemClock;
}

void ClaimsListingPresenter::viewData() {
  const output::PrintClock& stampClock = clock();
  // The stamp is taken when the dump asks for it, not when the viewer opens. The lambda holds a
  // reference to the clock, which must still exist at that moment.
  SegmentDumpOptions dump{m_options.initialDirectory, [&stampClock] {
                            return x12::PrintStamp{stampClock.timeText(), stampClock.dateText()};
                          }};
  SegmentViewerPresenter viewer(m_port, m_table, m_options.filePath, std::move(dump));
  m_port.show(viewer);
}

output::PrintResult ClaimsListingPresenter::print() {
  output::ListingPrintJob job;
  // These are the current lines, so after a 277CA was loaded the printout carries its verdicts.
  // The count below is the number of claim groups found when the listing was built.
  job.lines = m_lines.toStrings();
  job.lineCount = static_cast<std::size_t>(m_groupCount);
  job.title = std::string(kPrintTitle);
  return output::printListing(m_port, job, clock());
}

// The line number is used directly as the group number, so code that replaces the lines must keep
// one line per group in group order, as the 277CA marks do.
void ClaimsListingPresenter::select() {
  // A line of the listing is one claim group.
  ClaimDetailPresenter detail(m_port, m_context, x12::ItemNumber(currentLine()),
                              m_options.fieldLists, clock());
  m_port.show(detail);
}

void ClaimsListingPresenter::search() {
  std::optional<std::string> entered = promptSearchText(lastSearchText());
  if (!entered) return;
  searchFromTop(m_lines, *entered);
}

void ClaimsListingPresenter::loadAcknowledgement() {
  ui::FileDialog dialog;
  dialog.title = std::string(kAcknowledgementDialogTitle);
  dialog.mask = "*.*";
  dialog.initialDirectory = m_options.initialDirectory;
  const std::optional<std::string> path = m_port.chooseFileToOpen(dialog);
  // A cancelled choice checked nothing, so nothing changes.
  if (!path || path->empty()) return;
  // The namespace is spelled out because the member function of the same name would otherwise hide
  // the free one.
  AcknowledgementLoad loaded = claims837::loadAcknowledgement(*path, m_table);
  // A file that marked nothing leaves the listing as it was and says why, never "No Errors".
  if (loaded.status != AcknowledgementStatus::Marked) {
    m_port.showMessage("Load 997/999", loaded.message);
    return;
  }
  // Sets answered but not found here (a merged table keeps only its first ST) are not marked.
  for (const std::string& set : loaded.setsNotFound) {
    // A set that is not found is only reported; the errors of the sets that were found are still
    // shown below.
    m_port.showStatus(*path + ": set " + set +
                      " that it answers is not in this listing; its errors are not marked");
  }
  m_summary = std::move(loaded.summary);
  // The lines are made again from the shared context, so this has to come after the load above has
  // marked the table. linesChanged() follows last, when summary and lines agree.
  replaceWithErrorLines(m_lines, m_context);
  linesChanged();
}

void ClaimsListingPresenter::loadClaimAcknowledgement() {
  ui::FileDialog dialog;
  dialog.title = std::string(kClaimAcknowledgementDialogTitle);
  dialog.mask = "*.*";
  dialog.initialDirectory = m_options.initialDirectory;
  const std::optional<std::string> path = m_port.chooseFileToOpen(dialog);
  if (!path || path->empty()) return;
  // The result is built apart from the listing, so a file that cannot be used leaves lines and
  // summary untouched.
  ClaimAcknowledgementMarks marks = app::loadClaimAcknowledgement(*path, m_context);
  if (marks.status != ClaimAcknowledgementStatus::Marked) {
    m_port.showMessage("Load 277CA", marks.message);
    return;
  }
  // A listing without claim groups keeps its "No Claims Detected".
  if (!marks.lines.empty()) {
    shell::LineStore lines;
    lines.reserve(marks.lines.size());
    for (const std::string& line : marks.lines) lines.push_back(line);
    // The lines are replaced, not extended: each mark starts from the group's plain claim line, so
    // loading a second 277CA does not pile up verdicts, and error lines from a 997/999 give way to
    // the 277CA's.
    m_lines = std::move(lines);
  }
  m_summary = std::move(marks.summary);
  linesChanged();
}

// The clock is declared before the listing, which keeps a pointer to it, so it is destroyed after
// it. A cancelled build shows no window, and the result is an empty string either way.
std::string runClaimsListing(ViewerContext& context) {
  output::SystemPrintClock systemClock(context.app.dateFormat);
  ClaimsListingOptions options = listingOptions(context);
  options.clock = &systemClock;
  ClaimsListingPresenter listing(context.port, context.table, std::move(options));
  if (!listing.cancelled()) context.port.show(listing);
  return {};
}

namespace {

// A claim detail with its own field context and clock, for a detail opened without a listing.
struct StandaloneDetailParts {
  // The viewer is const here, so the index is read with get() and stays with it, whereas
  // listingOptions takes it away.
  StandaloneDetailParts(const x12::SegmentTable& table, const ViewerContext& viewer)
      : context(viewer.itemStartIndex.get().empty()
                    ? ClaimFieldContext(table, viewer.settings.userFields)
                    : ClaimFieldContext(table, viewer.itemStartIndex.get(),
                                        viewer.settings.userFields)),
        clock(viewer.app.dateFormat) {}
  ClaimFieldContext context;
  output::SystemPrintClock clock;
};

// The parts come first among the bases because the presenter's constructor already counts claims
// and builds its lines through context; swapping the bases would have it use an unbuilt object.
class StandaloneClaimDetail final : private StandaloneDetailParts, public ClaimDetailPresenter {
 public:
  StandaloneClaimDetail(ViewerContext& viewer, x12::ItemNumber claimGroup)
      : StandaloneDetailParts(viewer.table, viewer),
        ClaimDetailPresenter(viewer.port, context, claimGroup, viewer.settings.fieldLists, clock) {}
};

// The context is not const because take() removes the index from it. No clock is set here;
// runClaimsListing adds one afterwards.
ClaimsListingOptions listingOptions(ViewerContext& context) {
  ClaimsListingOptions options;
  options.filePath = context.filePath;
  options.initialDirectory = context.initialDirectory;
  options.setIdentifier = context.setType;
  options.version = context.version;
  options.fieldLists = context.settings.fieldLists;
  options.userFields = context.settings.userFields;
  options.itemStartIndex = context.itemStartIndex.take();  // the listing keeps the only copy
  return options;
}

}  // namespace

ViewerEntry claimsViewerEntry() {
  ViewerEntry entry;
  entry.name = "claims listing";
  entry.setTypePrefix = "837";
  entry.itemName = "claim group";
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<ClaimsListingPresenter>(context.port, context.table,
                                                    listingOptions(context));
  };
  entry.detail = [](ViewerContext& context, x12::ItemNumber group,
                    int view) -> std::unique_ptr<LinesPresenter> {
    auto detail = std::make_unique<StandaloneClaimDetail>(context, group);
    // Later views are what the window shows after Change View.
    for (int shown = 0; shown < view; ++shown) detail->changeView();
    return detail;
  };
  entry.itemCount = [](ViewerContext& context) {
    // The count is signed; without the floor of 0, a result of -1 would turn into the largest
    // std::size_t.
    return static_cast<std::size_t>(std::max(0, claimGroupCount(context.table)));
  };
  // Opening goes through runClaimsListing so that a cancelled build is noticed before a window is
  // shown; the listing function above returns the presenter without that check.
  entry.open = [](ViewerContext& context) { return runClaimsListing(context); };
  return entry;
}

}  // namespace vellumar::app
