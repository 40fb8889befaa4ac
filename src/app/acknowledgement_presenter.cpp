/*
 * Presents a 997 or 999 table as a window with a header block, an error list and three buttons.
 * The view is built from the table once, in the constructor, and the lines and the printed sheet
 * both come from it. The registry entry reaches the same presenter in two ways: listing hands it
 * back without showing it, while open shows it through the port after checking that the file is
 * still there.
 */
#include "app/acknowledgement_presenter.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "output/acknowledgement_sheet_print.h"

namespace vellumar::app {
namespace {

// An empty path, a missing file and a failed lookup all give false; the error_code overload keeps
// the lookup from throwing.
bool fileIsThere(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

std::unique_ptr<AcknowledgementPresenter> makeAcknowledgementPresenter(ViewerContext& context) {
  return std::make_unique<AcknowledgementPresenter>(
      context.port, context.table, context.filePath, context.initialDirectory,
      std::make_shared<output::SystemPrintClock>(context.app.dateFormat));
}

}  // namespace

AcknowledgementPresenter::AcknowledgementPresenter(ui::Port& port, const x12::SegmentTable& table,
                                                   std::string filePath,
                                                   std::string initialDirectory,
                                                   std::shared_ptr<const output::PrintClock> clock)
    : TableWindowPresenter(port, table, std::move(filePath), std::move(initialDirectory),
                           std::move(clock)),
      m_view(transactions::buildAcknowledgementView(table)) {}

std::string AcknowledgementPresenter::title() const {
  return std::string(transactions::kAcknowledgementViewTitle);
}

std::string AcknowledgementPresenter::listHeader() const {
  return std::string(transactions::kErrorListHeading);
}

std::string AcknowledgementPresenter::line(std::size_t k) const {
  const std::vector<std::string>& lines = m_view.errors.lines;
  // k counts from 1: with three errors, 1 gives lines[0], while 0 and 4 give empty text.
  return k >= 1 && k <= lines.size() ? lines[k - 1] : std::string();
}

// The actions capture this, so the buttons must not be used after the presenter is gone.
std::vector<Button> AcknowledgementPresenter::buttonsAbove() {
  return {{"View Data", [this] { viewData(); }}, {"Print", [this] { print(); }}, {"Exit", [this] {
                                                                                    close();
                                                                                  }}};
}

output::PagePrintResult AcknowledgementPresenter::print() {
  // The result is kept before closing so that it can be returned whatever came of the printing.
  const output::PagePrintResult printed =
      output::printDataSheet(m_port, m_filePath, m_view, *m_clock);
  close();
  return printed;
}

std::string runAcknowledgementView(ViewerContext& context) {
  // Both paths return empty text, so the caller cannot tell from it whether the window was shown.
  if (!fileIsThere(context.filePath)) return {};
  std::unique_ptr<AcknowledgementPresenter> view = makeAcknowledgementPresenter(context);
  context.port.show(*view);
  return {};
}

ViewerEntry acknowledgementViewerEntry(const std::string& setTypePrefix) {
  ViewerEntry entry;
  entry.name = "acknowledgement view";
  entry.setTypePrefix = setTypePrefix;
  // This route skips the file check that runAcknowledgementView makes, so it yields a presenter
  // even when the file is gone.
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return makeAcknowledgementPresenter(context);
  };
  entry.open = [](ViewerContext& context) { return runAcknowledgementView(context); };
  return entry;
}

}  // namespace vellumar::app
