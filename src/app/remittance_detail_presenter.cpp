/*
 * Builds the text lines of one remittance and offers them for viewing, printing or extraction to a
 * file. The detail presenter fills its lines on construction and again on each view change, while
 * its EOB button makes separate lines and prints them without opening a window. The EOB presenter
 * makes its lines once and prints those. Both borrow their clock, so the standalone classes at the
 * end own a context and a clock and hand them to the presenter they derive from.
 */
#include "app/remittance_detail_presenter.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/item_extract.h"
#include "shell/safe_file.h"
#include "transactions/remittance_extract.h"

namespace vellumar::app {

using transactions::RemittanceContext;
using transactions::RemittanceView;

namespace {

// The list always has a row to show, even for a remittance the table does not hold.
std::vector<std::string> shown(std::vector<std::string> lines) {
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Where the file dialog proposes its name: the folder the program runs in.
std::string currentFolder() {
  std::error_code error;
  // The error_code form reports a failure instead of throwing; the dialog then gets an empty
  // initial folder.
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

}  // namespace

RemittanceDetailPresenter::RemittanceDetailPresenter(ui::Port& port, RemittanceContext& context,
                                                     x12::ItemNumber remittance,
                                                     RemittanceDetailOptions options,
                                                     const output::PrintClock& clock)
    : FixedLinesPresenter(port),
      m_context(context),
      m_remittance(remittance),
      m_options(std::move(options)),
      m_clock(clock) {
  // The member initializers have already set m_view to Summary, so the first lines are those of
  // that view.
  build();
}

std::vector<Button> RemittanceDetailPresenter::buttonsBelow() {
  return {{"Change View", [this] { changeView(); }},
          {"Create 835", [this] { createFile(); }},
          {"EOB", [this] { eob(); }},
          {"Print", [this] { print(); }},
          {"Exit", [this] { exit(); }}};
}

void RemittanceDetailPresenter::build() {
  m_lines = shown(transactions::remittanceDetailLines(m_context, m_remittance.toInt(), m_view));
}

// The views can differ in length, so the lines are rebuilt and the current line goes back to 1
// before the window is told of the change.
void RemittanceDetailPresenter::changeView() {
  m_view = transactions::nextRemittanceView(m_view);
  build();
  setCurrentLine(1);
  linesChanged();
}

CreateOutcome RemittanceDetailPresenter::createFile() {
  ui::FileDialog dialog;
  dialog.title = std::string(transactions::kExtractDialogTitle);
  dialog.mask = "*.*";
  dialog.initialDirectory = currentFolder();
  dialog.defaultName = std::string(transactions::kExtractDefaultName);
  const std::optional<std::string> path = m_port.chooseFileToSave(dialog);
  // A closed dialog and an empty name both count as cancelled, so the checks below always have a
  // path to work on.
  if (!path || path->empty()) {
    setStatus("No file chosen; no 835 was created");
    return CreateOutcome::Cancelled;
  }
  // Replacing the viewed file would lose every other remittance of it.
  if (shell::sameFile(*path, m_options.filePath)) {
    m_port.showMessage(transactions::kExtractDialogTitle, *path + std::string(kViewedFileRefused));
    return CreateOutcome::RefusedViewedFile;
  }
  const RemittanceExtractWrite written =
      writeRemittanceExtract(m_port, m_context, m_remittance, *path);
  // A declined replacement is the user's own choice and goes to the status row; a failed write is
  // shown in a message the user has to see.
  if (written.outcome == ExtractOutcome::Declined) {
    setStatus(*path + " was kept; no 835 was created");
    return CreateOutcome::Declined;
  }
  if (written.outcome == ExtractOutcome::Failed) {
    m_port.showMessage(transactions::kExtractDialogTitle, written.failure);
    return CreateOutcome::Failed;
  }
  setStatus("Remittance " + std::to_string(m_remittance.get()) + " written as an 835: " + *path);
  return CreateOutcome::Written;
}

// The lines are made afresh from the context, so the printout is the same whichever view is on
// screen. The window closes whatever the print result, which is handed back to the caller.
output::PrintResult RemittanceDetailPresenter::eob() {
  output::PrintResult result = output::printListing(
      m_port, eobPrintJob(transactions::remittanceEobLines(m_context, m_remittance.toInt())),
      m_clock);
  close();
  return result;
}

output::PrintResult RemittanceDetailPresenter::print() {
  output::ListingPrintJob job;
  // Only the view on screen is printed, from a copy of its lines.
  job.lines = m_lines;
  job.title = std::string(kPrintTitle);
  job.orientation = ui::Orientation::Portrait;
  output::PrintResult result = output::printListing(m_port, job, m_clock);
  close();
  return result;
}

// The context is read only here, while the base class receives its lines; it is not kept. The
// clock is kept by reference and must outlive the presenter.
RemittanceEobPresenter::RemittanceEobPresenter(ui::Port& port, RemittanceContext& context,
                                               x12::ItemNumber remittance,
                                               const output::PrintClock& clock)
    : FixedLinesPresenter(port,
                          shown(transactions::remittanceEobLines(context, remittance.toInt()))),
      m_clock(clock) {}

std::vector<Button> RemittanceEobPresenter::buttonsAbove() {
  return {{"Print", [this] { print(); }}, {"Exit", [this] { close(); }}};
}

output::PrintResult RemittanceEobPresenter::print() {
  return output::printListing(m_port, eobPrintJob(m_lines), m_clock);
}

output::ListingPrintJob eobPrintJob(std::vector<std::string> lines) {
  output::ListingPrintJob job;
  job.lines = std::move(lines);
  job.title = std::string(RemittanceEobPresenter::kTitle);
  job.orientation = ui::Orientation::Landscape;
  return job;
}

namespace {

// What a window opened without a listing owns: the table's remittance context and a clock.
struct StandaloneParts {
  // The identifier blocks are handed over in this constructor because the presenter built right
  // after it already reads the context.
  explicit StandaloneParts(ViewerContext& viewer)
      : context(viewer.table, transactions::remittanceNumbering(viewer.table)),
        clock(viewer.app.dateFormat) {
    context.useIdentifierBlocks(identifierBlocksOf(viewer));
  }
  RemittanceContext context;
  output::SystemPrintClock clock;
};

// Bases are constructed in the order listed and destroyed in reverse. StandaloneParts must stay
// first: the presenter's constructor builds its lines from the context, and it holds references to
// both parts until it is gone.
class StandaloneDetail final : private StandaloneParts, public RemittanceDetailPresenter {
 public:
  StandaloneDetail(ViewerContext& viewer, x12::ItemNumber remittance)
      : StandaloneParts(viewer),
        RemittanceDetailPresenter(viewer.port, context, remittance, {viewer.filePath}, clock) {}
};

class StandaloneEob final : private StandaloneParts, public RemittanceEobPresenter {
 public:
  StandaloneEob(ViewerContext& viewer, x12::ItemNumber remittance)
      : StandaloneParts(viewer), RemittanceEobPresenter(viewer.port, context, remittance, clock) {}
};

}  // namespace

// View 0 leaves the first view in place, view 1 changes once and view 2 twice; a negative view
// changes nothing.
std::unique_ptr<LinesPresenter> standaloneRemittanceDetail(ViewerContext& context,
                                                           x12::ItemNumber remittance, int view) {
  auto detail = std::make_unique<StandaloneDetail>(context, remittance);
  // Later views are what the window shows after Change View.
  for (int shownView = 0; shownView < view; ++shownView) detail->changeView();
  return detail;
}

std::unique_ptr<LinesPresenter> standaloneRemittanceEob(ViewerContext& context,
                                                        x12::ItemNumber remittance) {
  return std::make_unique<StandaloneEob>(context, remittance);
}

}  // namespace vellumar::app
