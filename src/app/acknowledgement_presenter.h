#pragma once
// The 997/999 acknowledgement window's logic, free of any toolkit (CTLD39408): the header block,
// the error list, and View Data, Print (the data sheet) and Exit.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/table_window_presenter.h"
#include "app/viewer_registry.h"
#include "output/page_print.h"
#include "output/print_clock.h"
#include "transactions/acknowledgement_view.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class AcknowledgementPresenter final : public TableWindowPresenter {
 public:
  // Everything is read once here; the table must outlive the presenter (View Data shows it).
  // The clock stamps the data sheet's page headers.
  AcknowledgementPresenter(ui::Port& port, const x12::SegmentTable& table, std::string filePath,
                           std::string initialDirectory,
                           std::shared_ptr<const output::PrintClock> clock);

  std::string title() const override;
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_view.errors.lines.size(); }
  std::string line(std::size_t k) const override;
  // The nine labelled header lines.
  std::vector<std::string> textAbove() const override { return m_view.headerLines; }
  std::vector<Button> buttonsAbove() override;

  const transactions::AcknowledgementView& view() const { return m_view; }

  // Print: the data sheet (CTL394PRTE), then the window closes, whether or not a sheet came out.
  output::PagePrintResult print() override;

 private:
  transactions::AcknowledgementView m_view;
};

// CTLD39408: shows the view modally and returns empty text; shows nothing when the file it was
// loaded from has no name or is gone.
std::string runAcknowledgementView(ViewerContext& context);

// The registry entry of the acknowledgement view for sets whose ST01 begins with `setTypePrefix`
// ("997" or "999").
ViewerEntry acknowledgementViewerEntry(const std::string& setTypePrefix);

}  // namespace vellumar::app
