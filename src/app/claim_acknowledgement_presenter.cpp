/*
 * Shows the answers of a 277CA as a listing with one line per claim and opens the detail of the
 * current one. The listing reads the claims from the segment table once, builds its lines and
 * summary from them, and hands the same claims and clock to each detail it opens. A detail asked
 * for without a listing gathers these parts itself before its presenter is built. The registry
 * entry at the end ties both windows to the 277 set type.
 */
#include "app/claim_acknowledgement_presenter.h"

#include <memory>
#include <utility>

#include "app/view_data.h"
#include "transactions/claim_acknowledgement_lines.h"
#include "transactions/claim_status_listing.h"

namespace vellumar::app {

using namespace transactions;

// The detail lines are built once, in the call to the base constructor; the table and claims are
// not kept, only the clock is.
ClaimAcknowledgementDetailPresenter::ClaimAcknowledgementDetailPresenter(
    ui::Port& port, const x12::SegmentTable& table, const std::vector<AcknowledgedClaim>& claims,
    std::size_t claim, const output::PrintClock& clock)
    : FixedLinesPresenter(port, claimAcknowledgementDetail(table, claims, claim)), m_clock(clock) {}

std::string ClaimAcknowledgementDetailPresenter::title() const {
  return std::string(kClaimAcknowledgementDetailTitle);
}

std::string ClaimAcknowledgementDetailPresenter::listHeader() const {
  return std::string(kClaimAcknowledgementDetailHeader);
}

std::vector<Button> ClaimAcknowledgementDetailPresenter::buttonsAbove() {
  return {{"Print", [this] { print(); }}, {"Exit", [this] { close(); }}};
}

// Prints the lines as they were built, stamped from the clock the opener supplied.
output::PrintResult ClaimAcknowledgementDetailPresenter::print() {
  return output::printListing(
      m_port, output::portraitListingJob(m_lines, kClaimAcknowledgementDetailPrintTitle), m_clock);
}

// The clock and the later calls use m_options because the options parameter has been moved from by
// then. The claims are read here and kept for select(), so opening a detail does not read the
// table for them again.
ClaimAcknowledgementListingPresenter::ClaimAcknowledgementListingPresenter(
    ui::Port& port, const x12::SegmentTable& table, HierarchyViewOptions options)
    : FixedLinesPresenter(port),
      m_table(table),
      m_options(std::move(options)),
      m_clock(m_options),
      m_claims(acknowledgedClaims(table)) {
  // The listing borrows m_claims, so it is built in the body, once that member is filled.
  ClaimAcknowledgementListing listing = buildClaimAcknowledgementListing(m_claims);
  m_lines = std::move(listing.lines);
  m_summary = std::move(listing.summary);
}

std::string ClaimAcknowledgementListingPresenter::title() const {
  return std::string(kClaimAcknowledgementTitle);
}

std::string ClaimAcknowledgementListingPresenter::listHeader() const {
  return claimAcknowledgementListHeader();
}

// Lines count from 1. The bounds check of at() also catches k = 0, since k - 1 then wraps to the
// largest index and throws.
std::string ClaimAcknowledgementListingPresenter::line(std::size_t k) const {
  return claimStatusDisplayText(k, m_lines.at(k - 1));
}

std::vector<Button> ClaimAcknowledgementListingPresenter::buttonsAbove() {
  return {{"Print", [this] { print(); }}, {"Select", [this] { select(); }}, {"Exit", [this] {
                                                                               close();
                                                                             }}};
}

std::vector<Button> ClaimAcknowledgementListingPresenter::buttonsBelow() {
  return {{"View Data", [this] { viewData(); }}, {"Search", [this] { search(); }}};
}

// Prints m_lines, so the claim numbers that line() puts in front are not on paper.
output::PrintResult ClaimAcknowledgementListingPresenter::print() {
  return output::printListing(
      m_port, output::portraitListingJob(m_lines, kClaimAcknowledgementPrintTitle), m_clock.get());
}

void ClaimAcknowledgementListingPresenter::select() {
  // "No Claims Acknowledged" has no detail to open.
  if (m_claims.empty()) return;
  // The current line's number serves as the claim number, which works because the listing holds
  // one line per claim in the order of m_claims.
  ClaimAcknowledgementDetailPresenter detail(m_port, m_table, m_claims, currentLine(),
                                             m_clock.get());
  m_port.show(detail);
}

void ClaimAcknowledgementListingPresenter::viewData() {
  showSegmentViewer(m_port, m_table, m_options.filePath, m_options.initialDirectory, m_clock.get());
}

void ClaimAcknowledgementListingPresenter::search() {
  std::optional<std::string> entered = promptSearchText(lastSearchText());
  // No value means the prompt gave no text to look for, so the current line stays where it is.
  if (!entered) return;
  searchFromTop(m_lines, *entered);
}

namespace {

// A detail opened without its listing (the command line's detail) reads the claims itself.
struct StandaloneClaimParts {
  // The clock is made from the options member, so options must stay declared before clock.
  explicit StandaloneClaimParts(const ViewerContext& context)
      : options(hierarchyViewOptions(context)),
        clock(options),
        claims(acknowledgedClaims(context.table)) {}
  HierarchyViewOptions options;
  ViewClock clock;
  std::vector<AcknowledgedClaim> claims;
};

// Bases are built in the order they are listed. The parts must come first, because the presenter's
// constructor takes references to claims and clock; with the order swapped it would read objects
// not yet built.
class StandaloneClaimAcknowledgementDetail final : private StandaloneClaimParts,
                                                   public ClaimAcknowledgementDetailPresenter {
 public:
  StandaloneClaimAcknowledgementDetail(const ViewerContext& context, std::size_t claim)
      : StandaloneClaimParts(context),
        ClaimAcknowledgementDetailPresenter(context.port, context.table, claims, claim,
                                            clock.get()) {}
};

}  // namespace

// The claim status entry has the prefix "277" as well, so accepts is what tells a claim
// acknowledgement apart by the table's content.
ViewerEntry claimAcknowledgementViewerEntry() {
  ViewerEntry entry;
  entry.name = "claim acknowledgement listing";
  entry.setTypePrefix = "277";
  entry.itemName = "claim";
  entry.accepts = [](const x12::SegmentTable& table) { return isClaimAcknowledgement(table); };
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<ClaimAcknowledgementListingPresenter>(context.port, context.table,
                                                                  hierarchyViewOptions(context));
  };
  // The view number is ignored, since this detail has a single view.
  entry.detail = [](ViewerContext& context, x12::ItemNumber claim,
                    int) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<StandaloneClaimAcknowledgementDetail>(context, claim.get());
  };
  // The claims are read from the table anew on each call, so a caller that needs the count often
  // should keep it.
  entry.itemCount = [](ViewerContext& context) { return acknowledgedClaims(context.table).size(); };
  return entry;
}

}  // namespace vellumar::app
