/*
 * Looks up one named field and prints its value, bare or inside a JSON object. The set type of the
 * chosen table picks the reader: 835 goes to printRemittanceField, 837 to app::readClaimField, and
 * other types are refused. Both readers' results go to the one Output, flushed at the end.
 */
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
        // Types are matched by prefix, so 837P would pass as 837. The 835 case has to come first,
        // because the next test turns away whatever does not start with 837.
        if (context.setType.starts_with("835")) return printRemittanceField(options, chosen, out);
        if (!context.setType.starts_with("837")) {
          printError(options.file + ": " + context.setType +
                     " sets have no claim fields; field reads 837 claims");
          return kUsage;
        }
        const app::ClaimFieldReading reading = app::readClaimField(
            context, options.fieldName, options.itemNumber(), options.claimNumber());
        // An unknown name and a missing group are told apart here, before reading.value is used.
        if (reading.problem == app::FieldProblem::UnknownName) {
          printError(options.file + ": no claim or transaction field is named '" +
                     options.fieldName + "'");
          return kUsage;
        }
        if (reading.problem == app::FieldProblem::NoSuchItem) {
          printError(options.file + ": there is no claim group " + std::to_string(options.item) +
                     " (the table holds " + std::to_string(reading.groupCount) +
                     "; numbers run from 1)");
          return kUsage;
        }
        if (options.json) {
          // The claim number appears only for a claim-level field; for others it is null, even if
          // options.claim holds 2.
          nlohmann::ordered_json object{
              {"name", jsonText(options.fieldName)},
              {"group", reading.group},
              {"item", options.item},
              {"claim", reading.claimLevel ? nlohmann::json(options.claim) : nlohmann::json()},
              {"value", jsonText(reading.value)}};
          out << dumpJson(object) << '\n';
        } else {
          out << reading.value << '\n';
        }
        return kSuccess;
      });
  // Runs after a refusal too; kSuccess is returned only when the output was flushed.
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
