/*
 * Shows a file of interchange acknowledgements as a list of lines worked out once, in the
 * constructor, from the segment table. Printing uses those same lines, while View Data goes back
 * to the table. The viewer entry at the end offers the window to the registry: one function
 * decides whether a table suits, the other builds the presenter for it.
 */
#include "app/interchange_acknowledgement_presenter.h"

#include <utility>

#include "app/view_data.h"
#include "transactions/interchange_acknowledgement.h"

namespace vellumar::app {

using namespace transactions;

InterchangeAcknowledgementPresenter::InterchangeAcknowledgementPresenter(
    ui::Port& port, const x12::SegmentTable& table, std::string filePath,
    std::string initialDirectory, std::shared_ptr<const output::PrintClock> clock)
    : FixedLinesPresenter(port),
      m_table(table),
      m_filePath(std::move(filePath)),
      m_initialDirectory(std::move(initialDirectory)),
      m_clock(std::move(clock)),
      m_envelope(interchangeEnvelopeLine(table)) {
  // m_lines belongs to the base class, so it is filled here and not in the initializer list.
  m_lines = interchangeAcknowledgementLines(table);
}

std::string InterchangeAcknowledgementPresenter::title() const {
  return std::string(kInterchangeAcknowledgementTitle);
}

std::string InterchangeAcknowledgementPresenter::listHeader() const {
  return std::string(kInterchangeAcknowledgementHeader);
}

std::vector<Button> InterchangeAcknowledgementPresenter::buttonsAbove() {
  return {{"View Data", [this] { viewData(); }}, {"Print", [this] { print(); }}, {"Exit", [this] {
                                                                                    close();
                                                                                  }}};
}

void InterchangeAcknowledgementPresenter::viewData() {
  showSegmentViewer(m_port, m_table, m_filePath, m_initialDirectory, *m_clock);
}

output::PrintResult InterchangeAcknowledgementPresenter::print() {
  output::ListingPrintJob job;
  job.lines = m_lines;
  job.title = std::string(kInterchangeAcknowledgementPrintTitle);
  return output::printListing(m_port, job, *m_clock);
}

ViewerEntry interchangeAcknowledgementViewerEntry() {
  ViewerEntry entry;
  entry.name = "interchange acknowledgement view";
  entry.accepts = [](const x12::SegmentTable& table) {
    return holdsOnlyInterchangeAcknowledgements(table);
  };
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    // The presenter keeps the context's port and table by reference, so both must outlive it; the
    // clock is made new here, with the program's date format, and the presenter shares in owning
    // it.
    return std::make_unique<InterchangeAcknowledgementPresenter>(
        context.port, context.table, context.filePath, context.initialDirectory,
        std::make_shared<output::SystemPrintClock>(context.app.dateFormat));
  };
  return entry;
}

}  // namespace vellumar::app
