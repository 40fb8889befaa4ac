#include "cli/chosen_tables.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "app/load_flow.h"
#include "app/offered_passes.h"
#include "cli/output.h"
#include "cli/output_target.h"
#include "cli/pass_runner.h"

namespace vellumar::cli {
namespace {

int loadFailure(const app::LoadResult& result) {
  switch (result.outcome) {
    case app::LoadOutcome::Failed:
      return x12::isNotX12(result.status) ? kNotX12 : kFailure;
    case app::LoadOutcome::Declined:
      return kNotX12;
    default:
      return kFailure;
  }
}

}  // namespace

int runOnChosenTables(const std::string& file, const Answers& answers, const Services& services,
                      Scope scope, const TableCommand& command, FileTable fileTable) {
  // The desktop asks for another file when the named one is missing; a command says so.
  if (struct stat info{}; ::stat(file.c_str(), &info) != 0) {
    printError(file + ": " + std::strerror(errno));
    return kFailure;
  }
  if (!answers.printTo.empty()) {
    if (const int refused = checkOutputTarget(answers.printTo, {file}, answers.yes)) return refused;
  }
  shell::AppState state;
  CliPort port(answers, services);
  int exitCode = kSuccess;
  Output out;
  std::string heading;
  x12::SegmentTable table;
  // Merging replaces the table; the marking of an acknowledgement still needs the file's sets.
  std::optional<x12::SegmentTable> beforeMerge;
  app::LoadFlow flow(port, state, app::viewers(), {},
                     [&](const app::ViewerEntry& viewer, app::ViewerContext& context) {
                       ChosenTable chosen{
                           context, viewer, port, heading, beforeMerge ? *beforeMerge : table, out};
                       exitCode = std::max(exitCode, command(chosen));
                       return std::string();
                     });
  try {
    app::LoadResult result = flow.load(file, {}, table);
    if (result.outcome != app::LoadOutcome::Opened) return loadFailure(result);

    if (const std::string error =
            app::choiceProblem(table, answers.interchange, answers.set, answers.merge);
        !error.empty()) {
      printError(file + ": " + error);
      return kUsage;
    }
    // Only the commands that mark a table or check its envelopes need the sets as they were.
    if (answers.merge && fileTable == FileTable::Read) beforeMerge = table;
    const bool chosen = answers.interchange || answers.set || answers.merge;
    const app::FileShape shape = app::fileShape(table);
    const std::size_t interchanges = shape.interchanges;
    const std::size_t sets = shape.sets;
    if (chosen) {
      // The command line has no Cancel, and keeps its own copy when it needs the sets.
      flow.runPasses(table, {}, result, app::LoadFlow::Merge::AtOnce);
      if (result.viewersOpened == 0) {
        printError(file + ": the choice names no table");
        return kUsage;
      }
    } else if (!shape.several() || scope == Scope::WholeTable) {
      flow.dispatch(table, app::LoadFlow::Pass::Whole, result.path, {}, result);
    } else if (scope == Scope::OneTable) {
      printError(file + ": " +
                 (interchanges > 1
                      ? "holds " + std::to_string(interchanges) +
                            " interchanges; choose --interchange 1.." + std::to_string(interchanges)
                      : "holds " + std::to_string(sets) + " sets; choose --set 1.." +
                            std::to_string(sets) + " or --merge"));
      return kUsage;
    } else {
      // The passes are cut from tables that outlive them, so they borrow their texts.
      PassRunner runner(flow, port, answers, services, result.path, table, command, out);
      app::forEachOfferedPass(table, [&](std::size_t count, const app::PassMaker& makePass) {
        exitCode = std::max(exitCode, runner.run(count, makePass));
      });
      if (runner.printFailed()) exitCode = std::max<int>(exitCode, kFailure);
    }
  } catch (const MissingAnswer& missing) {
    printError(file + ": " + missing.what());
    return missing.exitCode();
  }
  if (port.printFailed()) exitCode = std::max<int>(exitCode, kFailure);
  return out.flush() ? exitCode : kFailure;
}

}  // namespace vellumar::cli
