/*
 * Carries a path through to opened viewers in two halves. load settles which file is read and how
 * strictly its header is checked, then fills the caller's table; runPasses cuts that table by
 * interchange or set and hands each piece to dispatch, which builds a viewer context and runs the
 * action. The halves share m_settings and m_output, which load resets, and m_app.batchMode, which
 * is 1 once sets were merged and then turns the set selection off. So load has to run before
 * runPasses. One LoadResult travels along: runPasses can turn it to Cancelled, and dispatch counts
 * viewers in it.
 */
#include "app/load_flow.h"

#include <cstdio>
#include <optional>

#include "app/batch_selection_presenter.h"
#include "shell/progress.h"
#include "shell/trace.h"
#include "x12/elements.h"
#include "x12/envelope_check.h"
#include "x12/interchange_header.h"
#include "x12/item_numbering.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::app {
namespace {

// Rows count from 1 up to and including rowCount. The first row with the identifier decides, even
// if its element is empty; without such a row the result is empty too.
std::string firstValue(const x12::SegmentTable& table, std::string_view identifier, std::size_t n) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == identifier) return std::string(table.element(row, n));
  }
  return {};
}

// A set's table numbers its items alike under every choice; each viewer asks for its own.
x12::ItemNumbering numberingForSet(std::string_view setType) {
  // Only the start of the type is compared, so a longer type such as "837P" numbers like "837". An
  // empty type, from a table without an ST row, falls through to File.
  if (x12::beginsWith(setType, "835")) return x12::ItemNumbering::Set;
  if (x12::beginsWith(setType, "837")) return x12::ItemNumbering::Interchange;
  return x12::ItemNumbering::File;
}

// A UTF-8 byte-order mark straight before "ISA": a standard file that an editor marked.
bool beginsWithMarkedIsa(const shell::ReadOnlyFile& file) {
  // A header that was found, but not at offset 0, has something in front of it.
  const x12::FileHeader header = x12::checkFileHeader(file);
  return header.status != x12::FileHeaderStatus::NotAtStart && header.offset != 0;
}

// The meter's Cancel during a selection's cut ends the load as the merge's Cancel does: the
// file's table stays as it was and no viewer opens.
bool cutCancelled(const BatchSelectionPresenter& selection, LoadResult& outcome) {
  // Callers test this before they read result(): a cancelled cut would otherwise pass for an empty
  // pick and leave the outcome at Opened.
  if (!selection.cutCancelled()) return false;
  outcome.outcome = LoadOutcome::Cancelled;
  return true;
}

LoadResult failed(x12::LoadStatus status, std::string message, std::string path) {
  LoadResult result;
  // Cancelling the meter arrives here as a load status like the errors do, but it must not be
  // reported as a failure.
  result.outcome =
      status == x12::LoadStatus::Cancelled ? LoadOutcome::Cancelled : LoadOutcome::Failed;
  result.status = status;
  result.message = std::move(message);
  result.path = std::move(path);
  return result;
}

}  // namespace

// The port, the app state and the registry are held by reference, so they have to outlive the
// flow.
LoadFlow::LoadFlow(ui::Port& port, shell::AppState& app, const ViewerRegistry& viewers,
                   std::filesystem::path settingsDirectory, ViewerAction action)
    : m_port(port),
      m_app(app),
      m_viewers(viewers),
      m_settingsDirectory(std::move(settingsDirectory)),
      m_action(std::move(action)) {
  // Calling an empty std::function throws, so the default is put in here once and the dispatch
  // code can call m_action without a test.
  if (!m_action) {
    m_action = [](const ViewerEntry& entry, ViewerContext& context) {
      return openViewer(entry, context);
    };
  }
}

LoadResult LoadFlow::open(const std::string& path, const std::string& initialDirectory) {
  x12::SegmentTable table;
  LoadResult result = load(path, initialDirectory, table);
  if (result.outcome == LoadOutcome::Opened) {
    // The scope object lives to the end of this block and so spans all the passes. It takes
    // result.path because the dialog may have replaced the requested path.
    ui::DocumentScope document(m_port, result.path);
    runPasses(table, initialDirectory, result);
  }
  // A merge in runPasses leaves batchMode at 1. It is cleared here for every outcome; a caller
  // that runs load and runPasses itself does not get this step.
  m_app.batchMode = 0;
  return result;
}

LoadResult LoadFlow::load(const std::string& requestedPath, const std::string& initialDirectory,
                          x12::SegmentTable& table) {
  // Reset before the first return, so that a second load through the same flow inherits neither
  // the merge flag nor an "_ST2" from the last one.
  m_app.batchMode = 0;
  m_output = {};
  m_settings = shell::readSettings(m_settingsDirectory);

  std::string path = requestedPath;
  std::error_code error;
  // The error_code form of exists answers false where the other form would throw, so an unreadable
  // path leads to the dialog like a missing one.
  if (path.empty() || !std::filesystem::exists(path, error)) {
    auto chosen =
        m_port.chooseFileToOpen({"Select X12 File", m_settings.fileMask, initialDirectory, {}});
    // The default LoadResult already says NoFile, with status Missing and no path.
    if (!chosen || !std::filesystem::exists(*chosen, error)) return {};
    path = *chosen;
  }

  // Opened once: the checks, the questions and the read all see this file, even when its path is
  // renamed over while a question waits.
  const shell::ReadOnlyFile file(path);
  shell::Progress progress(&m_port.meter());
  // The first read passes false and can come back NotStandard; the reads below pass true, after
  // the header has been looked at or the person asked.
  x12::LoadedFile loaded = x12::loadX12File(file, {false, &progress});
  if (loaded.status == x12::LoadStatus::NotStandard) {
    if (beginsWithMarkedIsa(file)) {
      // Only the mark stands before the header: nothing to ask about.
      loaded = x12::loadX12File(file, {true, &progress});
      // Said only after a successful read; a failure is reported by the common error branch below.
      if (loaded.status == x12::LoadStatus::Loaded) {
        m_port.showStatus(path + ": a UTF-8 byte-order mark before ISA was skipped");
      }
    } else if (!x12::searchIsa(file)) {
      // No header anywhere: the questions could lead nowhere.
      loaded = x12::loadX12File(file, {true, &progress});
    } else {
      const std::string message =
          path + " ISA segment is unreadable. This may not be a standard X12 file.";
      // Only a No stops here. The result then carries the message, but its status keeps the
      // default Missing, so callers have to go by the outcome.
      if (m_port.askYesNo(ui::Question::NonStandardFile,
                          " WARNING : This may not be a standard X12 file.",
                          "Do you wish to Continue to try and read this file?",
                          ui::DefaultButton::Yes) == ui::Answer::No) {
        LoadResult declined;
        declined.outcome = LoadOutcome::Declined;
        declined.message = message;
        declined.path = path;
        return declined;
      }
      if (m_port.askYesNo(ui::Question::NonStandardInEditor,
                          " Load Non Standard file into Notepad.", "Do you wish to use Notepad?",
                          ui::DefaultButton::Yes) == ui::Answer::Yes) {
        if (m_port.openInTextEditor(path)) {
          LoadResult declined;
          declined.outcome = LoadOutcome::Declined;
          declined.message = message;
          declined.path = path;
          return declined;
        }
        // The port has said that no editor could be started; the file is read as it is.
      }
      loaded = x12::loadX12File(file, {true, &progress});
    }
  }
  if (loaded.status != x12::LoadStatus::Loaded) {
    // Whoever pressed Cancel knows why the load ended, so no message box follows.
    if (loaded.status != x12::LoadStatus::Cancelled) {
      // Where the loader can say what is wrong, the person is told rather than left wondering.
      m_port.showMessage("Load X12 File", loaded.message);
    }
    return failed(loaded.status, loaded.message, path);
  }
  // A warning does not stop the load: the table is complete enough to be handed on.
  if (!loaded.warning.empty()) {
    shell::trace(loaded.warning);
    m_port.showStatus(loaded.warning);
  }
  // A file cut short still opens; the person is told which envelopes it leaves open.
  for (const std::string& line : x12::missingTrailerWarnings(loaded.table)) {
    m_port.showStatus(path + ": " + line);
  }

  LoadResult result;
  result.outcome = LoadOutcome::Opened;
  result.status = x12::LoadStatus::Loaded;
  result.path = path;
  // The caller's table is written here only, so each earlier return leaves it untouched. The
  // trailer check above reads loaded.table and has to come before the move.
  table = std::move(loaded.table);
  return result;
}

void LoadFlow::runPasses(x12::SegmentTable& whole, const std::string& initialDirectory,
                         LoadResult& outcome, Merge merge) {
  const std::string& path = outcome.path;
  // The set question is for a file with exactly one interchange. With several, sets stays 0 and is
  // counted per picked interchange; with none, the whole table goes to one viewer.
  const std::size_t interchanges = x12::countExactly(whole, "ISA");
  std::size_t sets = 0;
  if (interchanges == 1) {
    sets = x12::countExactly(whole, "ST");
    if (sets > 1 && m_port.askYesNo(ui::Question::SetsOneByOne, " Multiple Set Batch File.",
                                    "Would you like to see the individual batchs?",
                                    ui::DefaultButton::Yes) == ui::Answer::No) {
      if (merge == Merge::AtOnce) {
        x12::mergeSetsInPlace(whole);
      } else {
        shell::Progress progress(&m_port.meter());
        progress.open("Merging Sets " + path, "Please Wait..");
        const bool merged = x12::mergeSetsInPlace(whole, progress);
        progress.close();
        // Cancelled: the file's table stays as it was and no viewer opens.
        if (!merged) {
          outcome.outcome = LoadOutcome::Cancelled;
          return;
        }
      }
      // batchMode 1 sends the loop below to its whole-table branch, even if more than one ST row
      // were still counted.
      sets = x12::countExactly(whole, "ST");
      m_app.batchMode = 1;
    }
  }

  std::size_t interchangePasses = 0;
  std::size_t setPasses = 0;
  while (true) {
    std::optional<x12::SegmentTable> current;
    Pass pass = Pass::Whole;
    bool chosen = false;
    if (interchanges > 1) {
      if (++interchangePasses > interchanges) break;
      InterchangeSelectionPresenter selection(m_port, whole, path);
      m_port.show(selection);
      if (cutCancelled(selection, outcome)) return;
      auto& picked = selection.result();
      // Leaving the selection without a pick is a normal end: the outcome stays Opened and earlier
      // viewers stay counted.
      if (!picked || picked->empty()) break;
      chosen = true;
      const std::size_t setsInInterchange = x12::countExactly(*picked, "ST");
      if (setsInInterchange > 1) {
        if (++setPasses > setsInInterchange) break;
        SetSelectionPresenter setSelection(m_port, *picked, path);
        m_port.show(setSelection);
        if (cutCancelled(setSelection, outcome)) return;
        auto& set = setSelection.result();
        // Without a picked set, current stays unset while chosen is true, so nothing is dispatched
        // and the loop goes round to the interchange selection again.
        if (set && !set->empty()) {
          pass = Pass::Set;
          current = std::move(*set);
          m_output[4] = "_ST" + std::to_string(setPasses);
        }
      } else {
        // With one set or none there is nothing further to pick; the whole interchange goes to the
        // viewer and is numbered as one.
        pass = Pass::Interchange;
        current = std::move(*picked);
      }
    } else if (sets > 1 && m_app.batchMode == 0) {
      // Counts the selections shown, not the different sets picked. With 3 sets the fourth round
      // ends here before a selection appears.
      if (++setPasses > sets) break;
      SetSelectionPresenter setSelection(m_port, whole, path);
      m_port.show(setSelection);
      if (cutCancelled(setSelection, outcome)) return;
      auto& set = setSelection.result();
      if (!set || set->empty()) break;
      chosen = true;
      pass = Pass::Set;
      current = std::move(*set);
      m_output[4] = "_ST" + std::to_string(setPasses);
    } else {
      if (whole.rowCount() > 0) dispatch(whole, Pass::Whole, path, initialDirectory, outcome);
      break;
    }
    if (current && current->rowCount() > 0) {
      dispatch(*current, pass, path, initialDirectory, outcome);
    }
    if (!chosen) break;
  }
}

std::string LoadFlow::dispatch(x12::SegmentTable& table, Pass pass, const std::string& path,
                               const std::string& initialDirectory, LoadResult& outcome) {
  ++outcome.viewersOpened;
  // Hands over the flow's own m_output, so the suffix set by runPasses reaches the viewer.
  outcome.viewerResult =
      dispatchWith(m_port, m_action, table, pass, path, initialDirectory, m_output);
  return outcome.viewerResult;
}

std::string LoadFlow::dispatchTo(ui::Port& port, const ViewerAction& action,
                                 x12::SegmentTable& table, Pass pass, const std::string& path,
                                 const std::string& initialDirectory) const {
  // A private copy, because dispatchWith wants a writable descriptor and passes running side by
  // side must not share one.
  OutputDescriptor output = m_output;
  return dispatchWith(port, action, table, pass, path, initialDirectory, output);
}

std::string LoadFlow::dispatchWith(ui::Port& port, const ViewerAction& action,
                                   x12::SegmentTable& table, Pass pass, const std::string& path,
                                   const std::string& initialDirectory,
                                   OutputDescriptor& output) const {
  x12::ItemNumbering numbering = x12::ItemNumbering::File;
  switch (pass) {
    case Pass::Whole:
      break;
    case Pass::Interchange:
      numbering = x12::ItemNumbering::Interchange;
      break;
    case Pass::Set:
      numbering = numberingForSet(firstValue(table, "ST", 1));
      break;
  }
  // The lambda holds the table by reference, so the index must not be used after the table is
  // gone; the numbering is held by value.
  ItemStartIndex index([&table, numbering] { return x12::itemStartIndex(table, numbering); });
  // The values are matched to the fields of ViewerContext by position, so a change in the field
  // order there has to be repeated here.
  ViewerContext context{port,
                        m_app,
                        path,
                        initialDirectory,
                        m_app.startDirectory.string(),
                        table,
                        std::move(index),
                        m_settings,
                        firstValue(table, "ST", 1),
                        interchangeVersion(firstValue(table, "ISA", 12)),
                        output};
  return action(m_viewers.resolve(context.setType, context.table), context);
}

}  // namespace vellumar::app
