#include <nlohmann/json.hpp>

#include <string>

#include "app/field_reading.h"
#include "cli/json_text.h"
#include "cli/remittance_commands.h"

namespace vellumar::cli {

int printRemittanceField(const CommandOptions& options, ChosenTable& chosen, Output& out) {
  const app::RemittanceFieldReading reading =
      app::readRemittanceField(chosen.context.table, options.fieldName, options.item, options.line);
  if (reading.problem == app::FieldProblem::UnknownName) {
    printError(options.file + ": no remittance field is named '" + options.fieldName + "'");
    return static_cast<int>(kUsage);
  }
  if (reading.problem == app::FieldProblem::NoSuchItem) {
    printError(options.file + ": there is no remittance " + std::to_string(options.item) +
               " (the table holds " + std::to_string(reading.remittanceCount) +
               "; numbers run from 1)");
    return static_cast<int>(kUsage);
  }
  const bool perRemittance = reading.level != app::RemittanceFieldLevel::Transaction;
  const bool serviceLine = reading.level == app::RemittanceFieldLevel::ServiceLine;
  const int item = static_cast<int>(options.item);
  const int line = static_cast<int>(options.line);
  if (options.json) {
    nlohmann::ordered_json object{{"name", options.fieldName},
                                  {"level", reading.levelName},
                                  {"item", perRemittance ? nlohmann::json(item) : nlohmann::json()},
                                  {"line", serviceLine ? nlohmann::json(line) : nlohmann::json()},
                                  {"value", reading.value}};
    out << dumpJson(std::move(object)) << '\n';
  } else {
    out << reading.value << '\n';
  }
  return static_cast<int>(kSuccess);
}

}  // namespace vellumar::cli
