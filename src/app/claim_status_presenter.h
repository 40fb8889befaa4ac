#pragma once
// The 277 claim status windows, free of any toolkit: the batch listing (one line per response)
// with View Data, Print, Select and Search, and the response detail with Print and Exit.

#include <cstddef>
#include <string>
#include <vector>

#include "app/hierarchy_view_common.h"
#include "app/lines_presenter.h"
#include "app/viewer_registry.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "transactions/configured_layouts.h"
#include "transactions/hierarchy_items.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

// CTLD39425: the response detail of response k, in the configured screen layout when one is in
// use, else the default layout.
// Print prints the detail lines, titled "X12 277 Response Data".
class ClaimStatusDetailPresenter : public HierarchyDetailPresenter {
 public:
  // The clock must outlive the presenter; the items are read while it opens.
  ClaimStatusDetailPresenter(ui::Port& port, transactions::HierarchyItems& items,
                             std::size_t response, const transactions::ScreenLayout& layout,
                             const output::PrintClock& clock);

  std::size_t response() const { return m_response; }

 private:
  std::size_t m_response;
};

// CTLD39410: the 277 batch listing, one line per response (subscriber HL), or the configured
// columns of the settings file.
class ClaimStatusListingPresenter final : public HierarchyListingPresenter {
 public:
  ClaimStatusListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                              HierarchyViewOptions options);

  // "View X12 " and the set identifier.
  std::string title() const override;
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_lines.size(); }
  // The response number left-aligned in five characters, a blank and the line.
  std::string line(std::size_t k) const override;
  std::size_t widestLine() const override { return m_widest; }
  // The acknowledgement label under the list.
  std::vector<std::string> textBelow() const override;
  std::vector<Button> buttonsAbove() override;
  bool printCurrent() override {
    print();
    return true;
  }

  std::size_t responseCount() const { return m_responseCount; }
  // The listing lines as printed, without the numbers the list shows.
  const std::vector<std::string>& lines() const { return m_lines; }

  // Print: every listing line, titled "X12 277 Batch Listing".
  output::PrintResult print();
  // Select: the response detail of the response whose number is the current line.
  void select() override;

 private:
  const std::vector<std::string>& searchedLines() const override { return m_lines; }

  std::size_t m_responseCount = 0;
  std::vector<std::string> m_lines;
  std::size_t m_widest = 0;
  transactions::ScreenLayout m_layout;
};

// The 277 entry of the viewer registry: the batch listing and the response detail.
ViewerEntry claimStatusViewerEntry();

}  // namespace vellumar::app
