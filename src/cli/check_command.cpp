/*
 * Runs the envelope check once on the file's whole table and prints the problems either as one
 * JSON object or as a text line each. The exit code carries the verdict, so a caller can test it
 * without reading the output.
 */
#include <nlohmann/json.hpp>

#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "x12/envelope_check.h"

namespace vellumar::cli {
namespace {

// These names are the values of "kind" in the JSON output, so changing one changes what readers of
// that output see.
const char* kindName(x12::EnvelopeProblemKind kind) {
  switch (kind) {
    case x12::EnvelopeProblemKind::MissingTrailer:
      return "missingTrailer";
    case x12::EnvelopeProblemKind::StrayTrailer:
      return "strayTrailer";
    case x12::EnvelopeProblemKind::Count:
      return "count";
    case x12::EnvelopeProblemKind::ControlNumber:
      return "controlNumber";
    case x12::EnvelopeProblemKind::DuplicateControlNumber:
      return "duplicateControlNumber";
    case x12::EnvelopeProblemKind::HlNumbering:
      return "hlNumbering";
    case x12::EnvelopeProblemKind::HlParent:
      return "hlParent";
  }
  return "";
}

}  // namespace

// The envelopes are checked on the file's own table: a cut or merged one no longer holds them
// whole, so this command takes no choice of interchange or set.
int runCheckCommand(const CommandOptions& options, const Services& services) {
  Output out;
  // Scope::WholeTable makes a file of several sets or interchanges run the command once, without a
  // choice being asked for or a pass for each set.
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::WholeTable,
      [&](ChosenTable& chosen) -> int {
        const std::vector<x12::EnvelopeProblem> problems = x12::checkEnvelopes(chosen.whole);
        if (options.json) {
          nlohmann::ordered_json list = nlohmann::ordered_json::array();
          for (const x12::EnvelopeProblem& problem : problems) {
            list.push_back({{"row", problem.row},
                            {"kind", kindName(problem.kind)},
                            {"message", jsonText(problem.message)}});
          }
          // With no problems the JSON form still prints an object with an empty list, while the
          // text form prints nothing.
          out << dumpJson(nlohmann::ordered_json{{"problems", std::move(list)}}) << '\n';
        } else {
          for (const x12::EnvelopeProblem& problem : problems) {
            out << "row " << std::to_string(problem.row) << ": " << problem.message << '\n';
          }
        }
        return problems.empty() ? kSuccess : kFailure;
      },
      FileTable::Read);
  // Output that cannot be flushed turns even a clean check into a failure.
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
