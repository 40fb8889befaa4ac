#include <nlohmann/json.hpp>

#include <string>

#include "app/field_reading.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/remittance_commands.h"

namespace vellumar::cli {

int runFieldCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        app::ViewerContext& context = chosen.context;
        if (context.setType.starts_with("835")) return printRemittanceField(options, chosen, out);
        if (!context.setType.starts_with("837")) {
          printError(options.file + ": " + context.setType +
                     " sets have no claim fields; field reads 837 claims");
          return static_cast<int>(kUsage);
        }
        const app::ClaimFieldReading reading =
            app::readClaimField(context, options.fieldName, options.item, options.claim);
        if (reading.problem == app::FieldProblem::UnknownName) {
          printError(options.file + ": no claim or transaction field is named '" +
                     options.fieldName + "'");
          return static_cast<int>(kUsage);
        }
        if (reading.problem == app::FieldProblem::NoSuchItem) {
          printError(options.file + ": there is no claim group " + std::to_string(options.item) +
                     " (the table holds " + std::to_string(reading.groupCount) +
                     "; numbers run from 1)");
          return static_cast<int>(kUsage);
        }
        const int item = static_cast<int>(options.item);
        const int claim = static_cast<int>(options.claim);
        if (options.json) {
          nlohmann::ordered_json object{
              {"name", jsonText(options.fieldName)},
              {"group", reading.group},
              {"item", item},
              {"claim", reading.claimLevel ? nlohmann::json(claim) : nlohmann::json()},
              {"value", jsonText(reading.value)}};
          out << dumpJson(object) << '\n';
        } else {
          out << reading.value << '\n';
        }
        return static_cast<int>(kSuccess);
      });
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
