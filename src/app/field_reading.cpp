/*
 * Reads one named field from a claim group of an 837 or a remittance of an 835. Both readers first
 * settle where the name belongs, then count the items, and read the value last. A refused request
 * returns early with `problem` set and `value` empty, so callers must look at `problem` first: an
 * empty value alone does not mean failure.
 */
#include "app/field_reading.h"

#include <algorithm>
#include <array>

#include "claims837/claim_field_context.h"
#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
#include "transactions/remittance_context.h"
#include "transactions/remittance_field_catalogue.h"
#include "transactions/remittance_fields.h"

namespace vellumar::app {
namespace {

using transactions::RemittanceLevel;

struct LevelName {
  RemittanceLevel level;
  RemittanceFieldLevel fieldLevel;
  std::string_view name;
};

// The order matters: levelOf keeps the earlier entry on a tie, so Claim must stay ahead of
// ServiceLine, and Transaction last.
constexpr std::array kLevels = {
    LevelName{RemittanceLevel::Claim, RemittanceFieldLevel::Claim, "claim"},
    LevelName{RemittanceLevel::ServiceLine, RemittanceFieldLevel::ServiceLine, "service line"},
    LevelName{RemittanceLevel::Transaction, RemittanceFieldLevel::Transaction, "transaction"}};

// The level whose table names the field with the longest name; the claim table first on a tie,
// then the service lines, as the detail reads its names.
const LevelName* levelOf(std::string_view fieldName) {
  const LevelName* best = nullptr;
  std::size_t bestLength = 0;
  for (const LevelName& level : kLevels) {
    const transactions::FoundField found =
        transactions::findRemittanceField(level.level, fieldName);
    // A later level wins only with a strictly longer name. If the claim table matches with 6
    // characters and the service-line table with 9, the service line is taken; with 6 and 6 the
    // claim stays.
    if (found.row != nullptr && (best == nullptr || found.row->name.size() > bestLength)) {
      best = &level;
      bestLength = found.row->name.size();
    }
  }
  return best;
}

}  // namespace

ClaimFieldReading readClaimField(ViewerContext& context, std::string_view name,
                                 x12::ItemNumber group, x12::ClaimNumber claim) {
  ClaimFieldReading reading;
  const auto& userFields = context.settings.userFields;
  reading.group = claims837::claimFieldGroup(name, userFields);
  // A user-defined field may lie outside the dictionary, so the name counts as unknown only when
  // no user record answers to it either. Records without a name are passed over.
  const bool userField =
      std::any_of(userFields.begin(), userFields.end(), [&](const shell::UserDefinedField& record) {
        return !record.name.empty() && claims837::answersTo(record, name);
      });
  if (reading.group == claims837::kOutsideDictionary && !userField) {
    reading.problem = FieldProblem::UnknownName;
    return reading;
  }
  // A count of 0 is raised to 1, so group 1 is accepted even when no claim group was counted,
  // while group 2 is refused. After an unknown name the count stays 0, because it is not taken.
  reading.groupCount =
      static_cast<std::size_t>(std::max(1, claims837::claimGroupCount(context.table)));
  if (group.get() > reading.groupCount) {
    reading.problem = FieldProblem::NoSuchItem;
    return reading;
  }
  claims837::ClaimFieldContext fields(context.table, context.itemStartIndex.get(), userFields);
  reading.claimLevel = claims837::isClaimLevelGroup(reading.group);
  // `claim` plays a part only for a claim-level group; a transaction field is read by group alone.
  reading.value = reading.claimLevel
                      ? claims837::claimField(fields, claim.toInt(), group.toInt(), name)
                      : claims837::transactionField(fields, group.toInt(), name);
  return reading;
}

RemittanceFieldReading readRemittanceField(const x12::SegmentTable& table, std::string_view name,
                                           x12::ItemNumber item, x12::ServiceLineNumber line) {
  RemittanceFieldReading reading;
  const LevelName* level = levelOf(name);
  if (level == nullptr) {
    reading.problem = FieldProblem::UnknownName;
    return reading;
  }
  reading.level = level->fieldLevel;
  reading.levelName = level->name;
  reading.remittanceCount = std::max<std::size_t>(transactions::remittanceCount(table), 1);
  // A transaction field belongs to the whole set, so the item number is not checked for it. At the
  // other two levels, item 3 of 2 remittances is refused.
  if (level->level != RemittanceLevel::Transaction && item.get() > reading.remittanceCount) {
    reading.problem = FieldProblem::NoSuchItem;
    return reading;
  }
  transactions::RemittanceContext context(table, transactions::remittanceNumbering(table));
  const int k = item.toInt();
  switch (level->level) {
    case RemittanceLevel::Claim:
      reading.value = transactions::remittanceClaimField(context, k, name);
      break;
    case RemittanceLevel::ServiceLine:
      reading.value = transactions::remittanceLineField(context, k, name, line.toInt());
      break;
    case RemittanceLevel::Transaction:
      reading.value = transactions::remittanceSetField(context, name);
      break;
  }
  return reading;
}

}  // namespace vellumar::app
