#pragma once
// The 277CA claim acknowledgement windows, free of any toolkit: the listing (one line per claim
// with its status in words) with Print, Select, View Data and Search, and one claim's detail.

#include <cstddef>
#include <string>
#include <vector>

#include "app/fixed_lines_presenter.h"
#include "app/hierarchy_view_common.h"
#include "app/viewer_registry.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "transactions/claim_acknowledgement.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class ClaimAcknowledgementDetailPresenter : public FixedLinesPresenter {
 public:
  // The clock must outlive the presenter; the lines are built here.
  ClaimAcknowledgementDetailPresenter(ui::Port& port, const x12::SegmentTable& table,
                                      const std::vector<transactions::AcknowledgedClaim>& claims,
                                      std::size_t claim, const output::PrintClock& clock);

  std::string title() const override;
  std::string listHeader() const override;
  std::vector<Button> buttonsAbove() override;

  output::PrintResult print() override;

 private:
  const output::PrintClock& m_clock;
};

class ClaimAcknowledgementListingPresenter final : public FixedLinesPresenter {
 public:
  // The table must outlive the presenter.
  ClaimAcknowledgementListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                                       HierarchyViewOptions options);

  std::string title() const override;
  std::string listHeader() const override;
  // The claim's number left-aligned in five characters, a blank and the line.
  std::string line(std::size_t k) const override;
  std::vector<std::string> textBelow() const override { return {m_summary}; }
  std::vector<Button> buttonsAbove() override;
  std::vector<Button> buttonsBelow() override;
  void activate() override { select(); }

  const std::vector<transactions::AcknowledgedClaim>& claims() const { return m_claims; }

  output::PrintResult print() override;
  // The detail of the claim on the current line.
  void select();
  void viewData();
  void search();

 private:
  const x12::SegmentTable& m_table;
  HierarchyViewOptions m_options;
  ViewClock m_clock;
  std::vector<transactions::AcknowledgedClaim> m_claims;
  std::string m_summary;
};

// The registry entry of the 277CA: a 277 set that transactions::isClaimAcknowledgement accepts.
ViewerEntry claimAcknowledgementViewerEntry();

}  // namespace vellumar::app
