#include <nlohmann/json.hpp>

#include <algorithm>

#include "claims837/claim_field_context.h"
#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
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
        const auto& userFields = context.settings.userFields;
        // Claim-level groups are above 200; the rest are read for the whole transaction.
        const int group = claims837::claimFieldGroup(options.fieldName, userFields);
        const bool userField = std::any_of(
            userFields.begin(), userFields.end(), [&](const shell::UserDefinedField& record) {
              return !record.name.empty() && claims837::answersTo(record, options.fieldName);
            });
        if (group == claims837::kOutsideDictionary && !userField) {
          printError(options.file + ": no claim or transaction field is named '" +
                     options.fieldName + "'");
          return static_cast<int>(kUsage);
        }
        const std::size_t groups =
            static_cast<std::size_t>(std::max(1, claims837::claimGroupCount(context.table)));
        if (options.item > groups) {
          printError(options.file + ": there is no claim group " + std::to_string(options.item) +
                     " (the table holds " + std::to_string(groups) + "; numbers run from 1)");
          return static_cast<int>(kUsage);
        }
        claims837::ClaimFieldContext fields(context.table, context.itemStartIndex.get(),
                                            userFields);
        const bool claimLevel = group > 200;
        const int item = static_cast<int>(options.item);
        const int claim = static_cast<int>(options.claim);
        const std::string value =
            claimLevel ? claims837::claimField(fields, claim, item, options.fieldName)
                       : claims837::transactionField(fields, item, options.fieldName);
        if (options.json) {
          nlohmann::ordered_json object{
              {"name", jsonText(options.fieldName)},
              {"group", group},
              {"item", item},
              {"claim", claimLevel ? nlohmann::json(claim) : nlohmann::json()},
              {"value", jsonText(value)}};
          out << dumpJson(object) << '\n';
        } else {
          out << value << '\n';
        }
        return static_cast<int>(kSuccess);
      });
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
