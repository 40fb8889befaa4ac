#include <nlohmann/json.hpp>

#include <array>
#include <string>

#include "cli/json_text.h"
#include "cli/remittance_commands.h"
#include "transactions/remittance_context.h"
#include "transactions/remittance_field_catalogue.h"
#include "transactions/remittance_fields.h"

namespace vellumar::cli {
namespace {

using transactions::RemittanceLevel;

struct LevelName {
  RemittanceLevel level;
  std::string_view name;
};

constexpr std::array kLevels = {LevelName{RemittanceLevel::Claim, "claim"},
                                LevelName{RemittanceLevel::ServiceLine, "service line"},
                                LevelName{RemittanceLevel::Transaction, "transaction"}};

// The level whose table names the field with the longest name; the claim table first on a tie,
// then the service lines, as the detail reads its names.
const LevelName* levelOf(std::string_view fieldName) {
  const LevelName* best = nullptr;
  std::size_t bestLength = 0;
  for (const LevelName& level : kLevels) {
    const transactions::FoundField found =
        transactions::findRemittanceField(level.level, fieldName);
    if (found.row != nullptr && (best == nullptr || found.row->name.size() > bestLength)) {
      best = &level;
      bestLength = found.row->name.size();
    }
  }
  return best;
}

}  // namespace

int printRemittanceField(const CommandOptions& options, ChosenTable& chosen, Output& out) {
  const LevelName* level = levelOf(options.fieldName);
  if (level == nullptr) {
    printError(options.file + ": no remittance field is named '" + options.fieldName + "'");
    return static_cast<int>(kUsage);
  }
  const x12::SegmentTable& table = chosen.context.table;
  const bool perRemittance = level->level != RemittanceLevel::Transaction;
  const std::size_t remittances = std::max<std::size_t>(transactions::remittanceCount(table), 1);
  if (perRemittance && options.item > remittances) {
    printError(options.file + ": there is no remittance " + std::to_string(options.item) +
               " (the table holds " + std::to_string(remittances) + "; numbers run from 1)");
    return static_cast<int>(kUsage);
  }
  transactions::RemittanceContext context(table, transactions::remittanceNumbering(table));
  const int item = static_cast<int>(options.item);
  const int line = static_cast<int>(options.line);
  std::string value;
  switch (level->level) {
    case RemittanceLevel::Claim:
      value = transactions::remittanceClaimField(context, item, options.fieldName);
      break;
    case RemittanceLevel::ServiceLine:
      value = transactions::remittanceLineField(context, item, options.fieldName, line);
      break;
    case RemittanceLevel::Transaction:
      value = transactions::remittanceSetField(context, options.fieldName);
      break;
  }
  if (options.json) {
    nlohmann::ordered_json object{
        {"name", options.fieldName},
        {"level", level->name},
        {"item", perRemittance ? nlohmann::json(item) : nlohmann::json()},
        {"line",
         level->level == RemittanceLevel::ServiceLine ? nlohmann::json(line) : nlohmann::json()},
        {"value", value}};
    out << dumpJson(std::move(object)) << '\n';
  } else {
    out << value << '\n';
  }
  return static_cast<int>(kSuccess);
}

}  // namespace vellumar::cli
