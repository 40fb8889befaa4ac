/*
 * Takes a file path through to a viewer's result text. LoadFlow::open settles which file to read
 * and whether to go on when it has no readable ISA start, loads it and hands the table to
 * runPasses, which may merge the sets or let the person pick parts in repeated passes. A pass that
 * yields rows goes to dispatch with its item index; dispatch fills a ViewerContext and
 * ViewerDispatch picks the viewer by set type. Batch mode and the output descriptor are shared
 * state: open resets both before loading, and viewers reach them through the context.
 */
#include "x12/load_flow.h"

#include <optional>

#include "shell/progress.h"
#include "shell/trace.h"
#include "x12/batch_selection_presenter.h"
#include "x12/elements.h"
#include "x12/file_loader.h"
#include "x12/interchange_header.h"
#include "x12/item_numbering.h"
#include "x12/segment_viewer_presenter.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::x12 {
namespace {

// Rows count from 1. The first row with exactly this identifier decides, and without such a row
// the result is empty text.
std::string firstValue(const SegmentTable& table, std::string_view identifier, std::size_t n) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == identifier) return std::string(table.element(row, n));
  }
  return {};
}

// A set's table numbers its items alike under every choice; the design picks one by type.
ItemNumbering numberingForSet(std::string_view setType) {
  if (beginsWith(setType, "835")) return ItemNumbering::Set;
  if (beginsWith(setType, "837")) return ItemNumbering::Interchange;
  return ItemNumbering::File;
}

// The entries are distinct and equally long, so a set type can begin with at most one of them.
constexpr std::string_view kDispatchOrder[] = {"837", "835", "997", "999", "864",
                                               "275", "277", "270", "271"};

}  // namespace

std::string interchangeVersion(std::string_view isa12) {
  if (isa12 == "00401") return "4010";
  if (isa12 == "00501") return "5010";
  return std::string(isa12);
}

ViewerDispatch::ViewerDispatch() {
  // Each slot starts with an empty Viewer, which open treats as a call for the segment viewer
  // until setViewer fills it.
  for (std::string_view type : kDispatchOrder) m_viewers.emplace_back(type, Viewer{});
  m_segmentViewer = [](ViewerContext& context) {
    SegmentViewerRequest request;
    request.filePath = context.filePath;
    request.initialDirectory = context.initialDirectory;
    request.batchMode = context.app.batchMode;
    return runSegmentViewer(context.port, context.table, request);
  };
}

void ViewerDispatch::setViewer(std::string_view setTypePrefix, Viewer viewer) {
  for (auto& [type, existing] : m_viewers) {
    // Matches a whole listed prefix, so a viewer for any other text is not stored. The move
    // happens at most once because the listed prefixes differ.
    if (type == setTypePrefix) existing = std::move(viewer);
  }
}

std::string ViewerDispatch::open(ViewerContext& context) const {
  for (const auto& [type, viewer] : m_viewers) {
    if (!beginsWith(context.setType, type)) continue;
    // Calling an empty std::function would throw, hence the test before the call.
    return viewer ? viewer(context) : m_segmentViewer(context);
  }
  return m_segmentViewer(context);
}

// The port, application state and viewers are kept by reference and must outlive this object;
// viewers set later are seen too.
LoadFlow::LoadFlow(ui::Port& port, shell::AppState& app, const ViewerDispatch& viewers,
                   std::filesystem::path settingsDirectory)
    : m_port(port),
      m_app(app),
      m_viewers(viewers),
      m_settingsDirectory(std::move(settingsDirectory)) {}

std::string LoadFlow::open(const std::string& requestedPath, const std::string& initialDirectory) {
  m_app.batchMode = 0;
  m_output = {};
  m_fieldLists = shell::configuredFieldListsIn(m_settingsDirectory);
  m_checkTable = shell::checkTableIn(m_settingsDirectory);

  std::string path = requestedPath;
  std::error_code error;
  // The error_code overload keeps a failed file check from throwing; such a path leads to the file
  // chooser like an empty one.
  if (path.empty() || !std::filesystem::exists(path, error)) {
    auto chosen = m_port.chooseFileToOpen(
        {"Select X12 File", shell::fileMaskSettingIn(m_settingsDirectory), initialDirectory, {}});
    if (!chosen || !std::filesystem::exists(*chosen, error)) return {};
    path = *chosen;
  }

  bool fromFirstIsa = false;
  if (!startsWithIsa(path)) {
    const std::string message =
        path + " ISA segment is unreadable. This may not be a standard X12 file.";
    shell::trace(message);
    if (m_port.askYesNo(" WARNING : This may not be a standard X12 file.",
                        "Do you wish to Continue to try and read this file?",
                        ui::DefaultButton::Yes) == ui::Answer::No) {
      return message;
    }
    // Returns early only if the editor really opened; otherwise loading goes on from the first
    // ISA, as it does when the editor is declined.
    if (m_port.askYesNo(" Load Non Standard file into Notepad.", "Do you wish to use Notepad?",
                        ui::DefaultButton::Yes) == ui::Answer::Yes &&
        m_port.openInTextEditor(path)) {
      return message;
    }
    fromFirstIsa = true;
  }

  shell::Progress progress(&m_port.meter());
  LoadedFile loaded = loadX12File(path, {fromFirstIsa, &progress});
  if (loaded.status == LoadStatus::Cancelled) return {};
  if (loaded.status != LoadStatus::Loaded) {
    // Where the loader can say what is wrong, the person is told rather than left wondering.
    m_port.showMessage("Load X12 File", loaded.message);
    return {};
  }
  if (!loaded.warning.empty()) shell::trace(loaded.warning);

  std::string result = runPasses(loaded.table, path, initialDirectory);
  // runPasses may have left this at 1 after a merge, and the mode belongs to this one file.
  m_app.batchMode = 0;
  return result;
}

std::string LoadFlow::runPasses(SegmentTable& whole, const std::string& path,
                                const std::string& initialDirectory) {
  // Only a file with exactly one interchange gets the merge question. With none, sets stays 0 and
  // the loop below shows the whole table once.
  const std::size_t interchanges = countExactly(whole, "ISA");
  std::size_t sets = 0;
  if (interchanges == 1) {
    sets = countExactly(whole, "ST");
    if (sets > 1 && m_port.askYesNo(" Multiple Set Batch File.",
                                    "Would you like to see the individual batchs?",
                                    ui::DefaultButton::Yes) == ui::Answer::No) {
      whole = mergeSets(whole);
      sets = countExactly(whole, "ST");
      // Also steers the loop below past set selection, so the merged table is shown whole.
      m_app.batchMode = 1;
    }
  }

  std::string result;
  std::size_t interchangePasses = 0;
  std::size_t setPasses = 0;
  while (true) {
    std::optional<SegmentTable> current;
    std::vector<std::size_t> index;
    bool chosen = false;
    if (interchanges > 1) {
      // Caps the picks at the number of interchanges: with 3, a fourth pass makes the counter 4
      // and ends the loop before asking again.
      if (++interchangePasses > interchanges) break;
      InterchangeSelectionPresenter selection(m_port, whole, path);
      m_port.show(selection);
      auto& picked = selection.result();
      if (!picked || picked->empty()) break;
      chosen = true;
      const std::size_t setsInInterchange = countExactly(*picked, "ST");
      if (setsInInterchange > 1) {
        if (++setPasses > setsInInterchange) break;
        SetSelectionPresenter setSelection(m_port, *picked, path);
        m_port.show(setSelection);
        auto& set = setSelection.result();
        if (set && !set->empty()) {
          // The index has to be built before the next line moves the table out of the selection.
          index = itemStartIndex(*set, numberingForSet(firstValue(*set, "ST", 1)));
          current = std::move(*set);
          m_output[4] = "_ST" + std::to_string(setPasses);
        }
      } else {
        index = itemStartIndex(*picked, ItemNumbering::Interchange);
        current = std::move(*picked);
      }
    } else if (sets > 1 && m_app.batchMode == 0) {
      if (++setPasses > sets) break;
      SetSelectionPresenter setSelection(m_port, whole, path);
      m_port.show(setSelection);
      auto& set = setSelection.result();
      if (!set || set->empty()) break;
      chosen = true;
      index = itemStartIndex(*set, numberingForSet(firstValue(*set, "ST", 1)));
      current = std::move(*set);
      // The number counts passes, not the set's place in the file: choosing the fifth set first
      // gives "_ST1".
      m_output[4] = "_ST" + std::to_string(setPasses);
    } else {
      index = itemStartIndex(whole, ItemNumbering::File);
      if (whole.rowCount() > 0) result = dispatch(whole, std::move(index), path, initialDirectory);
      break;
    }
    // Empty when the set selection inside an interchange was closed without a choice; the loop
    // then returns to interchange selection.
    if (current && current->rowCount() > 0) {
      result = dispatch(*current, std::move(index), path, initialDirectory);
    }
    if (!chosen) break;
  }
  return result;
}

std::string LoadFlow::dispatch(SegmentTable& table, std::vector<std::size_t> index,
                               const std::string& path, const std::string& initialDirectory) {
  // The context refers to the table and this object's members, so it is good only during the call.
  // A viewer's changes to the output descriptor stay in m_output for later passes.
  ViewerContext context{m_port,
                        m_app,
                        path,
                        initialDirectory,
                        m_app.startDirectory.string(),
                        table,
                        std::move(index),
                        m_fieldLists,
                        m_checkTable,
                        firstValue(table, "ST", 1),
                        interchangeVersion(firstValue(table, "ISA", 12)),
                        m_output};
  return m_viewers.open(context);
}

}  // namespace vellumar::x12
