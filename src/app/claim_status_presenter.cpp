/*
 * Shows the responses of a 277 claim status set as a numbered listing and opens the detail of the
 * current one. The listing builds its lines from the hierarchy items its base class holds, using
 * the configured columns, and keeps the screen layout so that each detail it opens is drawn the
 * same way. A detail opened on its own first builds its own items, options and clock. The registry
 * entry offers the listing, the detail and a count of responses for the 277 prefix.
 */
#include "app/claim_status_presenter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "output/status_eligibility_print.h"
#include "transactions/claim_status_detail.h"
#include "transactions/claim_status_fields.h"
#include "transactions/claim_status_listing.h"

namespace vellumar::app {

using namespace transactions;

namespace {

// The number column the list shows before each line: five characters and a blank.
constexpr std::size_t kNumberWidth = 6;

}  // namespace

// The base class receives finished lines, the titles and the function that makes the print job;
// StayOpen is passed so that printing leaves the window up. The layout is used only during
// construction.
ClaimStatusDetailPresenter::ClaimStatusDetailPresenter(ui::Port& port, HierarchyItems& items,
                                                       std::size_t response,
                                                       const ScreenLayout& layout,
                                                       const output::PrintClock& clock)
    : HierarchyDetailPresenter(port, claimStatusDetail(items, response, layout),
                               {kClaimStatusDetailTitle, kClaimStatusDetailHeader},
                               output::claimStatusDetailPrintJob, AfterPrint::StayOpen, clock),
      m_response(response) {}

// The options move into the base class, so everything after that reads m_options, never the
// emptied parameter.
ClaimStatusListingPresenter::ClaimStatusListingPresenter(ui::Port& port,
                                                         const x12::SegmentTable& table,
                                                         HierarchyViewOptions options)
    : HierarchyListingPresenter(port, table, std::move(options)),
      m_layout(screenLayout(m_options.fieldLists)) {
  ClaimStatusListing listing =
      buildClaimStatusListing(m_items, listingColumns(m_options.fieldLists));
  m_responseCount = listing.responseCount;
  m_lines = std::move(listing.lines);
  for (const std::string& text : m_lines) m_widest = std::max(m_widest, text.size());
  // Leaves room for the number column as well as the text. With a widest text of 70 characters and
  // 120 lines this gives 70 + 6 + 3 = 79, and an empty listing gives 0 + 6 + 1 = 7.
  m_widest += kNumberWidth + std::to_string(m_lines.size()).size();
}

std::string ClaimStatusListingPresenter::title() const {
  return std::string(kClaimStatusTitlePrefix) + m_options.setIdentifier;
}

std::string ClaimStatusListingPresenter::listHeader() const {
  return std::string(kClaimStatusListHeader);
}

// k counts from 1; at() throws for 0 or for a number past the last line.
std::string ClaimStatusListingPresenter::line(std::size_t k) const {
  return claimStatusDisplayText(k, m_lines.at(k - 1));
}

std::vector<std::string> ClaimStatusListingPresenter::textBelow() const {
  return {std::string(kAcknowledgementNotLoaded)};
}

std::vector<Button> ClaimStatusListingPresenter::buttonsAbove() {
  return {{"Print", [this] { print(); }}, {"Select", [this] { select(); }}, {"Exit", [this] {
                                                                               close();
                                                                             }}};
}

// Prints the bare lines, without the response numbers that line() adds on screen.
output::PrintResult ClaimStatusListingPresenter::print() {
  return output::printListing(m_port, output::claimStatusListingPrintJob(m_lines), clock());
}

// The line number is passed on as the response number, so lines and responses must stay in the
// same order. The detail reads the listing's own items and does not build a second set.
void ClaimStatusListingPresenter::select() {
  ClaimStatusDetailPresenter detail(m_port, m_items, currentLine(), m_layout, clock());
  m_port.show(detail);
}

namespace {

// The parts are the first base so that items, options and clock exist before the presenter's
// constructor uses them; the order of the two bases must not change.
class StandaloneClaimStatusDetail final : private StandaloneDetailParts,
                                          public ClaimStatusDetailPresenter {
 public:
  StandaloneClaimStatusDetail(const ViewerContext& context, std::size_t response)
      : StandaloneDetailParts(context),
        ClaimStatusDetailPresenter(context.port, items, response, screenLayout(options.fieldLists),
                                   clock.get()) {}
};

}  // namespace

// Sets no accepts test, unlike the claim acknowledgement entry that shares this prefix.
ViewerEntry claimStatusViewerEntry() {
  ViewerEntry entry;
  entry.name = "claim status listing";
  entry.setTypePrefix = "277";
  entry.itemName = "response";
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<ClaimStatusListingPresenter>(context.port, context.table,
                                                         hierarchyViewOptions(context));
  };
  // The detail has one view.
  entry.detail = [](ViewerContext& context, x12::ItemNumber response,
                    int) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<StandaloneClaimStatusDetail>(context, response.get());
  };
  // Counting needs only the hierarchy items, so no listing is built; the items are dropped again
  // on return.
  entry.itemCount = [](ViewerContext& context) {
    HierarchyItems items(context.table);
    return responseCount(items);
  };
  return entry;
}

}  // namespace vellumar::app
