#pragma once
// Running a command on the tables the load flow hands its viewers, with the command line's port
// answering the flow's questions from the flags: the same choices as the desktop's.

#include <functional>
#include <string>

#include "app/viewer_context.h"
#include "app/viewer_registry.h"
#include "cli/cli_port.h"
#include "cli/output.h"
#include "cli/services.h"

namespace vellumar::cli {

// What a command does without a choice of interchange or set in a file of several.
enum class Scope {
  WholeTable,  // works on the table as built (table, segments, count)
  EveryPass,   // every table the desktop would offer, one after another (view)
  OneTable,    // needs a choice (detail, field, extract, ack)
};

// Whether a command reads the file's table as built (ChosenTable::whole) besides the chosen one.
// Kept only when asked for: after a merge it is a second copy of every row.
enum class FileTable { Unused, Read };

// One table the command works on; `heading` names the pass when the file offers several. With
// FileTable::Read, `whole` is the file's table as built, which the chosen one was cut or merged
// from (or is); otherwise it is the table the passes were made from. What the command prints of
// this table goes to `out`, which keeps the passes in order.
struct ChosenTable {
  app::ViewerContext& context;
  const app::ViewerEntry& viewer;
  CliPort& port;
  std::string heading;
  const x12::SegmentTable& whole;
  Output& out;
};

using TableCommand = std::function<int(ChosenTable&)>;

// Loads `file` through the load flow and runs the command on each chosen table; returns the exit
// code: the command's own, or the load's failure (1 unreadable, 2 a missing choice, 3 not X12).
// A --print-to file that is `file` itself, or exists without --yes, is refused before loading.
// Every pass of a file of many sets may run on several threads: the command must then only read
// shared state and print through `ChosenTable::out`.
int runOnChosenTables(const std::string& file, const Answers& answers, const Services& services,
                      Scope scope, const TableCommand& command,
                      FileTable fileTable = FileTable::Unused);

}  // namespace vellumar::cli
