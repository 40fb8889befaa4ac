#pragma once
// The one way an X12 file is opened, on the desktop and on the command line: choose it, check it
// (asking about a non-standard file), build its table, let the person pick an interchange and a
// set, and open the viewer of the set's type through the viewer registry.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/viewer_context.h"
#include "app/viewer_registry.h"
#include "shell/app_state.h"
#include "shell/settings.h"
#include "ui/port.h"
#include "x12/file_loader.h"
#include "x12/segment_table.h"

namespace vellumar::app {

enum class LoadOutcome {
  Opened,     // at least the loading went through; viewers may have been shown
  NoFile,     // the file dialog was cancelled or named no file
  Declined,   // "No" to reading a non-standard file, or it went to the text editor
  Cancelled,  // the meter's Cancel during loading, merging or cutting a set or interchange
  Failed,     // the file cannot be read as X12; `status` and `message` say why
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::NoFile;
  x12::LoadStatus status = x12::LoadStatus::Missing;
  std::string message;
  std::string path;          // the file that was loaded (after the dialog, if any)
  std::string viewerResult;  // the text of the last viewer opened
  std::size_t viewersOpened = 0;
};

// What happens to each table the person chose: the desktop opens the viewer's window; the command
// line prints it.
using ViewerAction = std::function<std::string(const ViewerEntry&, ViewerContext&)>;

class LoadFlow {
 public:
  // `settingsDirectory` holds qx.ini ("" = the current directory). Without an action, each
  // chosen table opens its viewer's window.
  LoadFlow(ui::Port& port, shell::AppState& app, const ViewerRegistry& viewers,
           std::filesystem::path settingsDirectory = {}, ViewerAction action = {});

  // CTLD39400: opens `path` (asks for a file when it is empty or missing): load, then passes.
  LoadResult open(const std::string& path, const std::string& initialDirectory = {});

  // The first half of open: choose, check and build the table; outcome Opened when it is built.
  LoadResult load(const std::string& path, const std::string& initialDirectory,
                  x12::SegmentTable& table);
  // The second half: the multiple-set question, the selection passes and the viewers.
  // How a "No" to the batch question merges the sets in the file's table: under the meter, whose
  // Cancel leaves the table as it was, or at once, for a caller without a Cancel (the command
  // line).
  enum class Merge { UnderMeter, AtOnce };
  void runPasses(x12::SegmentTable& whole, const std::string& initialDirectory, LoadResult& result,
                 Merge merge = Merge::UnderMeter);

  // How a table reached its viewer, which decides how its items are numbered.
  enum class Pass { Whole, Interchange, Set };
  // Opens the viewer of one table as a pass of that kind would.
  std::string dispatch(x12::SegmentTable& table, Pass pass, const std::string& path,
                       const std::string& initialDirectory, LoadResult& result);
  // The same through another port and action, reading the flow only: passes of one file can
  // then run side by side, each with its own port.
  std::string dispatchTo(ui::Port& port, const ViewerAction& action, x12::SegmentTable& table,
                         Pass pass, const std::string& path,
                         const std::string& initialDirectory) const;

 private:
  std::string dispatchWith(ui::Port& port, const ViewerAction& action, x12::SegmentTable& table,
                           Pass pass, const std::string& path, const std::string& initialDirectory,
                           OutputDescriptor& output) const;

  ui::Port& m_port;
  shell::AppState& m_app;
  const ViewerRegistry& m_viewers;
  std::filesystem::path m_settingsDirectory;
  ViewerAction m_action;
  shell::Settings m_settings;
  OutputDescriptor m_output;
};

}  // namespace vellumar::app
