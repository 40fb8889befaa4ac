#pragma once
// The window of a file of TA1 interchange acknowledgements, free of any toolkit: each TA1 in
// words under its envelope, with View Data (the segment viewer), Print and Exit.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/fixed_lines_presenter.h"
#include "app/viewer_registry.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class InterchangeAcknowledgementPresenter final : public FixedLinesPresenter {
 public:
  // The table must outlive the presenter (View Data shows it).
  InterchangeAcknowledgementPresenter(ui::Port& port, const x12::SegmentTable& table,
                                      std::string filePath, std::string initialDirectory,
                                      std::shared_ptr<const output::PrintClock> clock);

  std::string title() const override;
  std::string listHeader() const override;
  std::vector<std::string> textAbove() const override { return {m_envelope}; }
  std::vector<Button> buttonsAbove() override;

  void viewData();
  output::PrintResult print() override;

 private:
  const x12::SegmentTable& m_table;
  std::string m_filePath;
  std::string m_initialDirectory;
  std::shared_ptr<const output::PrintClock> m_clock;
  std::string m_envelope;
};

// The registry entry for a table without a set that holds TA1 acknowledgements.
ViewerEntry interchangeAcknowledgementViewerEntry();

}  // namespace vellumar::app
