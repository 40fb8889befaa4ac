#pragma once
// The 270/271 eligibility windows, free of any toolkit: the listing (one line per subscriber loop,
// or a 271's reject reason) with View Data, Select and Search, and the detail with Print and Exit.

#include <cstddef>
#include <string>
#include <vector>

#include "app/hierarchy_view_common.h"
#include "app/lines_presenter.h"
#include "app/viewer_registry.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "transactions/eligibility_listing.h"
#include "transactions/hierarchy_items.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

// CTLD39423: the eligibility detail of subscriber loop k of a 270 or 271.
// Print prints the detail lines, titled "Eligibility"; the window then closes.
class EligibilityDetailPresenter : public HierarchyDetailPresenter {
 public:
  // The clock must outlive the presenter; the items are read while it opens.
  EligibilityDetailPresenter(ui::Port& port, transactions::HierarchyItems& items, std::size_t loop,
                             std::string_view setIdentifier, const output::PrintClock& clock);

  std::size_t loop() const { return m_loop; }

 private:
  std::size_t m_loop;
};

// CTLD39412: the eligibility listing of a 270 (requests) or a 271 (responses).
class EligibilityListingPresenter final : public HierarchyListingPresenter {
 public:
  EligibilityListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                              HierarchyViewOptions options);

  // "View X12 " and the set identifier.
  std::string title() const override;
  // "Eligibility Request" for a 270, "Eligibility Response" for a 271.
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_listing.lines.size(); }
  // The loop number and a blank before a loop's line; two blanks before a reject reason line.
  std::string line(std::size_t k) const override { return m_listing.displayLines.at(k - 1); }
  std::size_t widestLine() const override { return m_widest; }
  std::vector<Button> buttonsAbove() override;

  std::size_t loopCount() const { return m_listing.loopCount; }
  const std::vector<std::string>& lines() const { return m_listing.lines; }

  // Select: the detail of the loop whose number is the current line.
  void select() override;

 private:
  const std::vector<std::string>& searchedLines() const override { return m_listing.lines; }

  transactions::EligibilityListing m_listing;
  std::size_t m_widest = 0;
};

// The 270 and 271 entries of the viewer registry: the eligibility listing and detail.
ViewerEntry eligibilityRequestViewerEntry();
ViewerEntry eligibilityResponseViewerEntry();

}  // namespace vellumar::app
