#include "cli/field_command.h"

#include <nlohmann/json.hpp>

#include "claims837/claim_field_context.h"
#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "cli/output.h"
#include "shell/settings_file.h"

namespace vellumar::cli {

int runField(const FieldOptions& options) {
  LoadedSelection loaded = loadAndSelect(options.file, options.selection);
  if (loaded.exitCode != kSuccess) return loaded.exitCode;

  const auto userFields = shell::userDefinedFieldsIn();
  claims837::ClaimFieldContext context(loaded.table, userFields);
  // Claim-level groups are above 200; the rest are read for the whole transaction.
  const int group = claims837::claimFieldGroup(options.name, userFields);
  const bool claimLevel = group > 200;
  const std::string value =
      claimLevel ? claims837::claimField(context, options.claim, options.item, options.name)
                 : claims837::transactionField(context, options.item, options.name);

  Output out;
  if (options.json) {
    nlohmann::ordered_json object{{"name", options.name},
                                  {"group", group},
                                  {"item", options.item},
                                  {"claim", claimLevel ? nlohmann::json(options.claim) : nlohmann::json()},
                                  {"value", value}};
    out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    out << value << '\n';
  }
  return out.flush() ? kSuccess : kFailure;
}

}  // namespace vellumar::cli
