#include <nlohmann/json.hpp>

#include <vector>

#include "app/envelope_findings.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"

namespace vellumar::cli {
// The envelopes are checked on the file's own table: a cut or merged one no longer holds them
// whole, so this command takes no choice of interchange or set.
int runCheckCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::WholeTable,
      [&](ChosenTable& chosen) -> int {
        const std::vector<app::EnvelopeFinding> problems = app::envelopeFindings(chosen.whole);
        if (options.json) {
          nlohmann::ordered_json list = nlohmann::ordered_json::array();
          for (const app::EnvelopeFinding& problem : problems) {
            list.push_back({{"row", problem.row.get()},
                            {"kind", problem.kind},
                            {"message", jsonText(problem.message)}});
          }
          out << dumpJson(nlohmann::ordered_json{{"problems", std::move(list)}}) << '\n';
        } else {
          for (const app::EnvelopeFinding& problem : problems) {
            out << "row " << std::to_string(problem.row.get()) << ": " << problem.message << '\n';
          }
        }
        return problems.empty() ? kSuccess : kFailure;
      },
      FileTable::Read);
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
