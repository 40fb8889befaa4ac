/*
 * Lists the subscriber loops of an eligibility request or response and opens the detail of one of
 * them. The listing builds its lines once, in its constructor, and shares its hierarchy items with
 * each detail it opens. A detail can also be opened without a listing, through the registry entry,
 * and then carries its own items, options and clock. Requests and responses use the same classes;
 * the set identifier selects the header.
 */
#include "app/eligibility_presenter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "output/status_eligibility_print.h"
#include "transactions/eligibility_detail.h"
#include "transactions/eligibility_fields.h"

namespace vellumar::app {

using namespace transactions;

EligibilityDetailPresenter::EligibilityDetailPresenter(ui::Port& port, HierarchyItems& items,
                                                       std::size_t loop,
                                                       std::string_view setIdentifier,
                                                       const output::PrintClock& clock)
    : HierarchyDetailPresenter(port, eligibilityDetail(items, loop, setIdentifier),
                               {kEligibilityDetailTitle, kEligibilityDetailHeader},
                               output::eligibilityDetailPrintJob, AfterPrint::Close, clock),
      m_loop(loop) {}

// The options were moved into the base, so the set identifier is read from m_options. The loop
// then raises m_widest to the length of the longest display line, counted in chars.
EligibilityListingPresenter::EligibilityListingPresenter(ui::Port& port,
                                                         const x12::SegmentTable& table,
                                                         HierarchyViewOptions options)
    : HierarchyListingPresenter(port, table, std::move(options)),
      m_listing(buildEligibilityListing(m_items, m_options.setIdentifier)) {
  for (const std::string& text : m_listing.displayLines) {
    m_widest = std::max(m_widest, text.size());
  }
}

std::string EligibilityListingPresenter::title() const {
  return std::string(kEligibilityTitlePrefix) + m_options.setIdentifier;
}

std::string EligibilityListingPresenter::listHeader() const {
  return std::string(isEligibilityRequest(m_options.setIdentifier) ? kEligibilityRequestHeader
                                                                   : kEligibilityResponseHeader);
}

std::vector<Button> EligibilityListingPresenter::buttonsAbove() {
  return {{"Select", [this] { select(); }}, {"Exit", [this] { close(); }}};
}

// The current line number serves directly as the loop number, so the listing must keep one line
// per loop, in loop order. The detail borrows the listing's items and lives only until show
// returns.
void EligibilityListingPresenter::select() {
  EligibilityDetailPresenter detail(m_port, m_items, currentLine(), m_options.setIdentifier,
                                    clock());
  m_port.show(detail);
}

namespace {

// The order of the bases matters: StandaloneDetailParts is constructed first, so items, options
// and clock exist when the presenter's constructor receives them, and it is destroyed last, so
// they outlast the presenter. Swapping the two would pass on members not yet constructed.
class StandaloneEligibilityDetail final : private StandaloneDetailParts,
                                          public EligibilityDetailPresenter {
 public:
  StandaloneEligibilityDetail(const ViewerContext& context, std::size_t loop)
      : StandaloneDetailParts(context),
        EligibilityDetailPresenter(context.port, items, loop, options.setIdentifier, clock.get()) {}
};

// The two public entries differ only in set type and name. The callbacks capture nothing and take
// all they need from the context given at each call, so the entry can outlive any one context.
ViewerEntry eligibilityViewerEntry(std::string setType, std::string name) {
  ViewerEntry entry;
  entry.name = std::move(name);
  entry.setTypePrefix = std::move(setType);
  entry.itemName = "subscriber loop";
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<EligibilityListingPresenter>(context.port, context.table,
                                                         hierarchyViewOptions(context));
  };
  // The detail has one view.
  entry.detail = [](ViewerContext& context, x12::ItemNumber loop,
                    int) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<StandaloneEligibilityDetail>(context, loop.get());
  };
  // Counts the loops from temporary items, without building the listing's lines.
  entry.itemCount = [](ViewerContext& context) {
    HierarchyItems items(context.table);
    return subscriberLoopCount(items);
  };
  return entry;
}

}  // namespace

ViewerEntry eligibilityRequestViewerEntry() {
  return eligibilityViewerEntry("270", "eligibility request listing");
}

ViewerEntry eligibilityResponseViewerEntry() {
  return eligibilityViewerEntry("271", "eligibility response listing");
}

}  // namespace vellumar::app
