/*
 * Looks up one named field in the table the caller chose and prints its value, as a bare line or
 * as a JSON object. An unknown name or an item number outside the table is reported through
 * printError and ends in kUsage before anything is put into the output.
 */
#include <nlohmann/json.hpp>

#include <string>

#include "app/field_reading.h"
#include "cli/json_text.h"
#include "cli/remittance_commands.h"

namespace vellumar::cli {

int printRemittanceField(const CommandOptions& options, ChosenTable& chosen, Output& out) {
  const app::RemittanceFieldReading reading = app::readRemittanceField(
      chosen.context.table, options.fieldName, options.itemNumber(), options.lineNumber());
  if (reading.problem == app::FieldProblem::UnknownName) {
    printError(options.file + ": no remittance field is named '" + options.fieldName + "'");
    return kUsage;
  }
  if (reading.problem == app::FieldProblem::NoSuchItem) {
    printError(options.file + ": there is no remittance " + std::to_string(options.item) +
               " (the table holds " + std::to_string(reading.remittanceCount) +
               "; numbers run from 1)");
    return kUsage;
  }
  // A Transaction field leaves both item and line null in the JSON, a ServiceLine field carries
  // both, and a field of another level carries the item with a null line.
  const bool perRemittance = reading.level != app::RemittanceFieldLevel::Transaction;
  const bool serviceLine = reading.level == app::RemittanceFieldLevel::ServiceLine;
  if (options.json) {
    nlohmann::ordered_json object{
        {"name", options.fieldName},
        {"level", reading.levelName},
        {"item", perRemittance ? nlohmann::json(options.item) : nlohmann::json()},
        {"line", serviceLine ? nlohmann::json(options.line) : nlohmann::json()},
        {"value", reading.value}};
    out << dumpJson(std::move(object)) << '\n';
  } else {
    out << reading.value << '\n';
  }
  return kSuccess;
}

}  // namespace vellumar::cli
