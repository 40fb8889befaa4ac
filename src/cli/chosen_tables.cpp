#include "cli/chosen_tables.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "app/load_flow.h"
#include "cli/output.h"
#include "cli/output_target.h"
#include "cli/pass_runner.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::cli {
namespace {

std::string setName(const x12::SegmentTable& table) {
  const std::string type = x12::findInBlock(table, 1, x12::EnvelopeValue::SetType, "ST");
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == "ST") return type + " " + std::string(table.element(row, 2));
  }
  return type;
}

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

// A choice the flags make that the file cannot satisfy, said before any table is cut.
std::string choiceError(const x12::SegmentTable& table, const Answers& answers) {
  const std::size_t interchanges = x12::countExactly(table, "ISA");
  if (answers.merge && answers.set) return "--merge and --set exclude each other";
  if (answers.interchange && (*answers.interchange < 1 || *answers.interchange > interchanges)) {
    return "there is no interchange " + std::to_string(*answers.interchange) + " (the file holds " +
           std::to_string(interchanges) + ")";
  }
  if (answers.merge && interchanges > 1) {
    return "holds " + std::to_string(interchanges) +
           " interchanges; --merge joins the sets of a file of one interchange";
  }
  if (answers.set && interchanges <= 1) {
    const std::size_t sets = x12::countExactly(table, "ST");
    if (*answers.set < 1 || *answers.set > sets) {
      return "there is no set " + std::to_string(*answers.set) + " (the file holds " +
             std::to_string(sets) + ")";
    }
  }
  return {};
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

    if (const std::string error = choiceError(table, answers); !error.empty()) {
      printError(file + ": " + error);
      return kUsage;
    }
    // Only the commands that mark a table or check its envelopes need the sets as they were.
    if (answers.merge && fileTable == FileTable::Read) beforeMerge = table;
    const bool chosen = answers.interchange || answers.set || answers.merge;
    const std::size_t interchanges = x12::countExactly(table, "ISA");
    const std::size_t sets = interchanges > 1 ? 0 : x12::countExactly(table, "ST");
    const bool several = interchanges > 1 || sets > 1;
    if (chosen) {
      // The command line has no Cancel, and keeps its own copy when it needs the sets.
      flow.runPasses(table, {}, result, app::LoadFlow::Merge::AtOnce);
      if (result.viewersOpened == 0) {
        printError(file + ": the choice names no table");
        return kUsage;
      }
    } else if (!several || scope == Scope::WholeTable) {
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
      if (interchanges > 1) {
        for (std::size_t k = 1; k <= interchanges; ++k) {
          x12::SegmentTable interchange = x12::cutInterchange(table, k);
          const std::size_t setsIn = x12::countExactly(interchange, "ST");
          const std::string name = "Interchange " + std::to_string(k);
          if (setsIn <= 1) {
            exitCode = std::max(exitCode, runner.run(1, [&](std::size_t) {
              std::string passHeading = name + ": " + setName(interchange);
              return PassTable{std::move(interchange), std::move(passHeading),
                               app::LoadFlow::Pass::Interchange};
            }));
            continue;
          }
          exitCode = std::max(exitCode, runner.run(setsIn, [&](std::size_t s) {
            x12::SegmentTable set = x12::cutSetBorrowingTexts(interchange, s + 1);
            std::string passHeading = name + ", set " + std::to_string(s + 1) + ": " + setName(set);
            return PassTable{std::move(set), std::move(passHeading), app::LoadFlow::Pass::Set};
          }));
        }
      } else {
        exitCode = std::max(exitCode, runner.run(sets, [&](std::size_t s) {
          x12::SegmentTable set = x12::cutSetBorrowingTexts(table, s + 1);
          std::string passHeading = "Set " + std::to_string(s + 1) + ": " + setName(set);
          return PassTable{std::move(set), std::move(passHeading), app::LoadFlow::Pass::Set};
        }));
      }
      if (runner.printFailed()) exitCode = std::max(exitCode, static_cast<int>(kFailure));
    }
  } catch (const MissingAnswer& missing) {
    printError(file + ": " + missing.what());
    return missing.exitCode();
  }
  if (port.printFailed()) exitCode = std::max(exitCode, static_cast<int>(kFailure));
  return out.flush() ? exitCode : kFailure;
}

}  // namespace vellumar::cli
