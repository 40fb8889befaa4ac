/*
 * Reads the value of a named claim or transaction field from the segment table. resolveClaimField
 * finds the catalogue row and group of a name once; claimField and transactionField then choose a
 * path by that group. Most catalogue fields go through extract, which fixes the start row and row
 * range, and then readRow, combine and evaluate, which run the row's recipes, join their results
 * and reshape the text. Simple anchored fields take the shorter directRead, which reuses the last
 * row found, and user-defined fields have walks of their own. A field that cannot be read gives an
 * empty string.
 */
#include "claims837/claim_fields.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "claims837/claim_field_catalogue.h"
#include "claims837/claim_field_context.h"
#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_field_texts.h"
#include "x12/code_list_dictionary.h"
#include "x12/elements.h"

namespace vellumar::claims837 {
namespace {

// The follow-on segment (the N3 or N4 of a name) within the name's own loop: the search stops at
// the segment that begins the next loop, so a subscriber without an address never shows the
// address of a facility or provider further on.
std::size_t followOnInLoop(const x12::SegmentTable& table, std::size_t nameRow,
                           std::string_view followOn) {
  constexpr std::string_view kLoopStarts[] = {"NM1", "HL", "CLM", "LX", "SBR", "SE"};
  // Starting after the name row matters: the name row is itself an NM1 and would end the search at
  // once. The bound includes the table's last row.
  for (std::size_t row = nameRow + 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    // Whole IDs are compared here, not beginnings, and the wanted ID is tested before the loop
    // starts.
    if (id == followOn) return row;
    for (std::string_view start : kLoopStarts) {
      if (id == start) return 0;
    }
  }
  return 0;
}

bool inRange(int group, int first, int last) {
  return group >= first && group <= last;
}

// An empty text counts as blank, since there is no character other than a space to find.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The cast drops any fraction, so "2.9" gives 2.
int leadingNumber(std::string_view text) {
  return static_cast<int>(numericValue(text));
}

// What the characters after the row's name select.
struct SuffixValue {
  // Stays true for kinds that need no suffix; when false, readRow gives an empty text without
  // searching.
  bool valid = true;
  // A view into the field name, so the name must outlive this value.
  std::string_view line;  // service line number as written
  int number = 0;         // occurrence or component
  int hiElement = 0;      // HI element 01..12
  int letter = 0;         // rank of the HI segment for lettered names; 0 when none
  // Start counts from 1. A length of 0 means that the value is not cut.
  int k3Start = 0;
  int k3Length = 0;
};

SuffixValue parseSuffix(Suffix kind, std::string_view suffix) {
  SuffixValue value;
  switch (kind) {
    // Characters after the name are ignored for this kind, because `valid` is left true.
    case Suffix::None:
      break;
    case Suffix::Line:
      // A line field needs its line number; the bare name selects nothing.
      value.valid = !suffix.empty();
      value.line = suffix;
      break;
    case Suffix::Occurrence:
    case Suffix::LineComponent:
      value.number = leadingNumber(suffix);
      value.valid = value.number > 0;
      break;
    case Suffix::HiElement:
    case Suffix::HiElementOnly: {
      std::string_view digits = suffix;
      // Only HiElement takes a leading letter, in either case. "B07" gives letter 2 and HI element
      // 7, while "07" gives letter 0 and element 7.
      if (kind == Suffix::HiElement && !suffix.empty() &&
          std::isalpha(static_cast<unsigned char>(suffix[0]))) {
        value.letter = std::toupper(static_cast<unsigned char>(suffix[0])) - 'A' + 1;
        digits = suffix.substr(1);
      }
      // At most two characters are read, so anything after them is ignored. Numbers outside 1 to
      // 12 make the suffix invalid.
      value.hiElement = leadingNumber(digits.substr(0, 2));
      value.valid = value.hiElement >= 1 && value.hiElement <= 12;
      break;
    }
    case Suffix::K3Substring: {
      // The bare name is valid here and reads the whole value; only "_s_l" asks for a part of it.
      if (suffix.empty()) break;
      // _s_l
      std::size_t second = suffix.find('_', 1);
      value.valid = suffix[0] == '_' && second != std::string_view::npos;
      if (value.valid) {
        value.k3Start = leadingNumber(suffix.substr(1, second - 1));
        value.k3Length = leadingNumber(suffix.substr(second + 1));
        value.valid = value.k3Start > 0 && value.k3Length > 0;
      }
      break;
    }
  }
  return value;
}

// One read of one row of the catalogue for one claim.
struct Read {
  ClaimFieldContext& context;
  const ClaimFieldRow& row;
  const SuffixValue& suffix;
  // Used to find the billing-provider run; the group-bounded rules search `rows` instead.
  std::size_t startRow;
  std::uint32_t group;
  // From the start row to the end of the group, for the group-bounded rules.
  RowRange rows;
  // The number of the claim wanted, counted from 1.
  int ordinal;
};

// Finds the n-th secondary ID of the billing provider, counted in the order of the code list and
// not in the order of the rows. Each code is tried as the target's qualifier, and one that the run
// does not hold is not counted.
std::string billingSecondaryId(const Read& read, const Recipe& recipe) {
  const x12::SegmentTable& table = read.context.table();
  const RowRange run = read.context.billingRun(read.startRow);
  int found = 0;
  for (const x12::CodeEntry& code :
       x12::codeList(x12::kDictionary837, kSecondaryIdTypes.entry, kSecondaryIdTypes.element,
                     kSecondaryIdTypes.component)) {
    std::string_view qualifier = billingGroupSearch(table, run, read.ordinal, recipe.anchor,
                                                    recipe.qualifier, recipe.target, code.code, 2);
    // With number 2, the first code present raises `found` to 1 and is skipped; the second raises
    // it to 2 and is read.
    if (qualifier.empty() || ++found < read.suffix.number) continue;
    // Element 0 asks for the type code itself; any other element needs a second search with the
    // same code.
    if (recipe.element == 0) return std::string(code.code);
    return std::string(billingGroupSearch(table, run, read.ordinal, recipe.anchor, recipe.qualifier,
                                          recipe.target, code.code, recipe.element + 1));
  }
  return {};
}

std::string evaluate(const Read& read, const Recipe& recipe) {
  const x12::SegmentTable& table = read.context.table();
  const bool hiFamily =
      read.row.suffix == Suffix::HiElement || read.row.suffix == Suffix::HiElementOnly;
  // Search positions are one above element numbers, so HI element 3 is read at position 4. For the
  // HI kinds the element comes from the field name and the recipe's own element is not used.
  const int position = (hiFamily ? read.suffix.hiElement : recipe.element) + 1;
  const int k = read.ordinal;
  switch (recipe.rule) {
    case Rule::None:
      return {};
    case Rule::Anchored:
      // A lettered name picks one of several repeated segments by its rank, so this test must come
      // before the plain searches, which take no rank.
      if (read.suffix.letter > 0) {
        return std::string(repeatedSegmentSearch(table, read.rows, k, recipe.anchor,
                                                 recipe.qualifier, read.suffix.letter, position,
                                                 recipe.component));
      }
      if (recipe.component > 0) {
        return std::string(anchoredComponentSearch(table, read.rows, k, recipe.anchor,
                                                   recipe.qualifier, position, recipe.target,
                                                   recipe.targetQualifier, recipe.component));
      }
      return std::string(anchoredSearch(table, read.rows, k, recipe.anchor, recipe.qualifier,
                                        position, recipe.target, recipe.targetQualifier));
    case Rule::Line: {
      // For this rule the recipe's qualifier is a service line number, used when the field name
      // does not carry one.
      std::string_view lineNumber =
          read.row.suffix == Suffix::Line ? read.suffix.line : recipe.qualifier;
      // In the same way, a component in the field name replaces the one in the recipe.
      int component =
          read.row.suffix == Suffix::LineComponent ? read.suffix.number : recipe.component;
      if (component > 0) {
        return std::string(lineComponentSearch(table, read.rows, k, recipe.anchor, lineNumber,
                                               position, recipe.target, recipe.targetQualifier,
                                               component));
      }
      return std::string(lineSearch(table, read.rows, k, recipe.anchor, lineNumber, position,
                                    recipe.target, recipe.targetQualifier));
    }
    case Rule::FollowOn: {
      // As followOnSearch; the follow-on row comes from the context's index because that last
      // step may run far past the group.
      std::size_t row = followOnTargetRow(table, read.rows, recipe.anchor, recipe.qualifier,
                                          recipe.target, recipe.targetQualifier);
      if (row == 0) return {};
      // With a target qualifier, the row found is the name and the value lies on a later row of
      // the same loop. Without one, the row found is read as it stands.
      if (!recipe.targetQualifier.empty()) row = followOnInLoop(table, row, recipe.followOn);
      return row == 0 ? std::string() : std::string(valueAt(table, row, position));
    }
    case Rule::NthReference:
      return std::string(nthReferenceSearch(table, read.rows, k, recipe.anchor, recipe.qualifier,
                                            position, read.suffix.number));
    case Rule::BillingGroup:
      return std::string(billingGroupSearch(table, read.context.billingRun(read.startRow), k,
                                            recipe.anchor, recipe.qualifier, recipe.target,
                                            recipe.targetQualifier, position));
    case Rule::BillingGroupFollowOn: {
      std::size_t row =
          billingGroupFollowOnTargetRow(table, read.context.billingRun(read.startRow),
                                        recipe.anchor, recipe.target, recipe.targetQualifier);
      // Row 0 means no target and must not be passed on: the index search would start from the top
      // of the table and find an unrelated row.
      if (row != 0) row = read.context.nextRowWithId(recipe.followOn, row);
      return row == 0 ? std::string() : std::string(valueAt(table, row, position));
    }
    // The header rules take neither the claim ordinal nor the group's rows, and extract relies on
    // this when it shares their results between groups.
    case Rule::Header:
      return std::string(headerSearch(table, recipe.anchor, recipe.qualifier, position,
                                      recipe.target, recipe.targetQualifier, recipe.hlLimit));
    case Rule::HeaderReference:
      return std::string(headerReferenceSearch(table, recipe.anchor, recipe.qualifier, position,
                                               read.suffix.number));
    case Rule::BillingGroupReference:
      return std::string(billingGroupReferenceSearch(table, read.context.billingRun(read.startRow),
                                                     recipe.anchor, recipe.qualifier, position,
                                                     read.suffix.number));
    case Rule::BillingSecondaryId:
      return billingSecondaryId(read, recipe);
  }
  return {};
}

std::string combine(const Read& read) {
  const auto& recipes = read.row.recipes;
  switch (read.row.combine) {
    case Combine::FirstNonBlank: {
      // Kept outside the loop so that, when each result is blank, the last one evaluated is
      // returned as it is, spaces included.
      std::string value;
      for (const Recipe& recipe : recipes) {
        if (recipe.rule == Rule::None) continue;
        // A letter in the field name restricts the choice to recipes marked for it; the others
        // would read a value without regard to the letter.
        if (read.suffix.letter > 0 && !recipe.lettered) continue;
        value = evaluate(read, recipe);
        if (!isBlank(value)) break;
      }
      return value;
    }
    // The two parts are joined without a separator, and either may be empty.
    case Combine::Concat:
      return evaluate(read, recipes[0]) + evaluate(read, recipes[1]);
    case Combine::ClaimTotal: {
      std::vector<std::string> amounts;
      const int claims = read.context.claimCount(read.group);
      // The ordinal of the incoming read is replaced by 1 up to the group's CLM count, so the
      // total is the same whichever claim was asked for. A group without claims totals "0".
      for (int k = 1; k <= claims; ++k) {
        Read claim{read.context, read.row, read.suffix, read.startRow, read.group, read.rows, k};
        amounts.push_back(evaluate(claim, recipes[0]));
      }
      return sumOfAmounts(amounts);
    }
    // The second recipe is only a presence test and its value is never shown. It tests for an
    // empty text, so one made of spaces still counts as present.
    case Combine::FirstWhenSecond:
      return evaluate(read, recipes[1]).empty() ? std::string() : evaluate(read, recipes[0]);
  }
  return {};
}

std::string readRow(const Read& read) {
  if (!read.suffix.valid) return {};
  // Recipes are joined first, then reshaped, and only the finished text is cut for K3.
  std::string value = read.row.post == Post::None
                          ? combine(read)
                          : postProcess(read.row.post, read.row.codes, combine(read));
  if (read.suffix.k3Length > 0) {
    const auto start = static_cast<std::size_t>(read.suffix.k3Start - 1);
    // The check keeps substr from throwing when the start lies past the end. With start 5 and
    // length 3, "ABCDEFGHIJ" gives "EFG" and "ABC" gives an empty text.
    value = start < value.size()
                ? value.substr(start, static_cast<std::size_t>(read.suffix.k3Length))
                : std::string();
  }
  return value;
}

// One recipe that depends on the claim or the group is enough to answer false, because the row's
// result could then not be shared across the table. Unused recipe slots do not count against it.
bool readsWholeTable(const ClaimFieldRow& row) {
  for (const Recipe& recipe : row.recipes) {
    if (recipe.rule != Rule::None && recipe.rule != Rule::Header &&
        recipe.rule != Rule::HeaderReference) {
      return false;
    }
  }
  return true;
}

bool readsBillingRun(int group) {
  return inRange(group, 239, 244);
}
// Fields of these groups are read from the group's first row, so they need no subscriber HL. Group
// 238 is in neither range and starts at the subscriber HL.
bool startsAtGroupStart(int group) {
  return inRange(group, 232, 237) || readsBillingRun(group);
}

// A catalogue row read for claim `ordinal` of claim group `claimGroup` (already above 0).
std::string extract(ClaimFieldContext& context, const ClaimFieldRow& row,
                    std::string_view fieldName, int ordinal, int claimGroup) {
  const std::uint32_t group = context.clampGroup(claimGroup);
  // The row was found because the field name begins with its name, so the cut stays inside the
  // text.
  const SuffixValue suffix = parseSuffix(row.suffix, fieldName.substr(row.name.size()));
  if (readsWholeTable(row)) {
    // The key holds the full field name, so two suffixes of one row do not collide. The "table|",
    // "run|" and "user|" beginnings keep the three kinds of result apart in the one map.
    return context.remembered("table|" + std::string(fieldName), [&] {
      const RowRange rows = groupRowsFrom(context.table(), 1, group);
      return readRow(Read{context, row, suffix, 1, group, rows, ordinal});
    });
  }
  const ClaimFieldContext::GroupFacts& facts = context.groupFacts(group);
  std::size_t startRow = 0;
  if (startsAtGroupStart(row.group)) {
    startRow = context.groupStartRow(group);
  } else if (facts.subscriberRow) {
    startRow = *facts.subscriberRow;
  } else {
    // A field that starts at the subscriber HL has nowhere to start in a group without one.
    return {};
  }
  // Every walk from the start row stops where the group's rows end.
  const RowRange rows{startRow, std::max(startRow, facts.end)};
  if (readsBillingRun(row.group)) {
    // Every claim group of a billing provider shares its run: read it once per claim ordinal.
    const RowRange run = context.billingRun(startRow);
    // Row, ordinal and name together fix the result: the first row identifies the run, and the
    // ordinal stays in the key because the billing group search takes it.
    return context.remembered(
        "run|" + std::to_string(run.first) + "|" + std::to_string(ordinal) + "|" +
            std::string(fieldName),
        [&] {
          return readRow(Read{context, row, suffix, startRow, group, rows, ordinal});
        });
  }
  return readRow(Read{context, row, suffix, startRow, group, rows, ordinal});
}

// The same test as the one in ClaimFieldContext::facts; the two must agree on what a subscriber HL
// is.
bool isSubscriberHl(const x12::SegmentTable& table, std::size_t row) {
  return x12::beginsWith(table.identifier(row), "HL") &&
         x12::beginsWith(table.element(row, 3), "22");
}

// CTL39406DA: a user-defined claim field, read from each subscriber HL of the claim group.
std::string userClaimField(ClaimFieldContext& context, int ordinal, int claimGroup,
                           std::string_view fieldName) {
  const x12::SegmentTable& table = context.table();
  const std::uint32_t group = context.clampGroup(claimGroup);
  const std::size_t start = context.groupStartRow(group);
  // Records are tried in their given order and the first non-empty value wins, so a record that
  // finds nothing leaves the field open to a later one.
  for (const UserDefinedField& record : context.userFields()) {
    if (!answersTo(record, fieldName)) continue;
    // The position is used as written, without the 1 that is added to catalogue elements.
    const int position = leadingNumber(record.returnPosition);
    for (std::size_t row = start; carriesGroup(table, row, group); ++row) {
      // Each subscriber HL of the group is tried, whereas catalogue fields start from the first
      // one only.
      if (!isSubscriberHl(table, row)) continue;
      std::string_view value = anchoredSearch(table, row, group, ordinal, record.segment,
                                              record.qualifier, position, {}, {});
      if (!value.empty()) return std::string(value);
    }
  }
  return {};
}

// CTL39406CY: a user-defined transaction field, read from the first matching row of the table.
std::string userTransactionField(ClaimFieldContext& context, std::string_view fieldName) {
  const x12::SegmentTable& table = context.table();
  for (const UserDefinedField& record : context.userFields()) {
    if (!answersTo(record, fieldName)) continue;
    for (std::size_t row = 1; row < table.rowCount(); ++row) {
      if (x12::beginsWith(table.identifier(row), record.segment) &&
          x12::beginsWith(table.element(row, 1), record.qualifier)) {
        std::string_view value = valueAt(table, row, leadingNumber(record.returnPosition));
        if (!value.empty()) return std::string(value);
        // Only the first matching row of a record is looked at; if its value is empty, the next
        // record is tried and not a later row.
        break;
      }
    }
  }
  return {};
}

// The recipe of a row that extract would read as one anchored search from the subscriber HL and
// readRow would give back unchanged; nullptr for every other row.
const Recipe* directRecipe(const ClaimFieldRow& row) {
  // Each condition rules out something directRead does not do: further recipes, suffixes,
  // reshaping, joining, starting at the group's first row, or reading a component. A new feature
  // of extract or readRow needs its own condition here, or direct fields will miss it.
  const Recipe& recipe = row.recipes[0];
  const bool single = row.recipes[1].rule == Rule::None && row.recipes[2].rule == Rule::None;
  const bool plain =
      row.suffix == Suffix::None && row.post == Post::None && row.combine == Combine::FirstNonBlank;
  const bool fromSubscriber = inRange(row.group, 201, 246) && !startsAtGroupStart(row.group);
  if (!single || !plain || !fromSubscriber) return nullptr;
  if (recipe.rule != Rule::Anchored || recipe.component != 0) return nullptr;
  return &recipe;
}

// Catalogue texts are mostly the same literal: compare the pointers before the characters.
bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

bool isClaimAnchor(std::string_view anchor) {
  return anchor.size() == 3 && anchor[0] == 'C' && anchor[1] == 'L' && anchor[2] == 'M';
}

std::string directRead(ClaimFieldContext& context, const Recipe& recipe, int ordinal,
                       int claimGroup) {
  const ClaimFieldContext::GroupFacts& facts = context.groupFacts(context.clampGroup(claimGroup));
  if (!facts.subscriberRow) return {};
  std::size_t start = *facts.subscriberRow;
  // Later ordinals keep the subscriber HL as their start, because the search has to count CLM rows
  // from there.
  if (ordinal <= 1 && isClaimAnchor(recipe.anchor)) {
    // The walk would skip to the first CLM after the subscriber HL: start there.
    if (facts.firstClaimRow == 0) return {};
    start = facts.firstClaimRow;
  }
  const RowRange rows{start, std::max(start, facts.end)};
  ClaimFieldContext::AnchoredSearch& last = context.lastAnchoredSearch();
  // The element is left out of the comparison on purpose: it does not affect which row is found,
  // so several elements of one segment share one search. Anything that does affect the row must be
  // compared here.
  if (!last.asked || last.rows.first != rows.first || last.rows.end != rows.end ||
      last.k != ordinal || !sameText(last.anchor, recipe.anchor) ||
      !sameText(last.anchorQualifier, recipe.qualifier) || !sameText(last.target, recipe.target) ||
      !sameText(last.targetQualifier, recipe.targetQualifier)) {
    last = {true,
            rows,
            ordinal,
            recipe.anchor,
            recipe.qualifier,
            recipe.target,
            recipe.targetQualifier,
            anchoredSearchRow(context.table(), rows, ordinal, recipe.anchor, recipe.qualifier,
                              recipe.target, recipe.targetQualifier)};
  }
  // A failed search is remembered too, so the other fields of a missing segment do not repeat the
  // walk.
  if (last.found == 0) return {};
  return std::string(valueAt(context.table(), last.found, recipe.element + 1));
}

}  // namespace

// Depends on the field name and the user-defined fields, not on a claim or group, so one result
// can serve a whole listing.
ResolvedClaimField resolveClaimField(const ClaimFieldContext& context, std::string_view fieldName) {
  ResolvedClaimField field;
  field.name = std::string(fieldName);
  field.row = findClaimField(fieldName);
  field.group =
      field.row ? field.row->group : userDefinedFieldGroup(fieldName, context.userFields());
  if (field.row != nullptr) field.direct = directRecipe(*field.row);
  return field;
}

std::string claimField(ClaimFieldContext& context, int claimOrdinal, int claimGroup,
                       const ResolvedClaimField& field) {
  if (claimGroup <= 0) return {};
  // Groups 216 and 218 are read as for the first claim, whatever claim is asked for.
  const int ordinal = field.group == 216 || field.group == 218 ? 1 : claimOrdinal;
  // Tested first because it is the shortest path; directRecipe sets it only for groups 201 to 246,
  // so no user-defined field is caught here.
  if (field.direct != nullptr) return directRead(context, *field.direct, ordinal, claimGroup);
  if (field.group == kUserDefinedClaimGroup) {
    return userClaimField(context, claimOrdinal, claimGroup, field.name);
  }
  if (field.row == nullptr || !inRange(field.group, 201, 246)) return {};
  return extract(context, *field.row, field.name, ordinal, claimGroup);
}

// Resolves the name on each call; a loop over many claims should resolve once and use the other
// overload.
std::string claimField(ClaimFieldContext& context, int claimOrdinal, int claimGroup,
                       std::string_view fieldName) {
  if (claimGroup <= 0) return {};
  return claimField(context, claimOrdinal, claimGroup, resolveClaimField(context, fieldName));
}

std::string transactionField(ClaimFieldContext& context, int claimGroup,
                             const ResolvedClaimField& field) {
  // A name that no catalogue row or claim-level user field covers is tried as a transaction user
  // field. The result is shared by the whole table, so the claim group plays no part in it.
  if (field.group == kOutsideDictionary) {
    return context.remembered("user|" + field.name,
                              [&] { return userTransactionField(context, field.name); });
  }
  if (field.row == nullptr) return {};
  // These groups do not depend on the group asked for, so claim 1 of group 1 stands in and a
  // claimGroup of 0 is accepted.
  if (inRange(field.group, 101, 111)) return extract(context, *field.row, field.name, 1, 1);
  if (readsBillingRun(field.group)) {
    if (claimGroup <= 0) return {};
    // The group's CLM count serves as the ordinal, so a group with 3 claims is read with ordinal
    // 3.
    const int claims = context.claimCount(context.clampGroup(claimGroup));
    return extract(context, *field.row, field.name, claims, claimGroup);
  }
  return {};
}

std::string transactionField(ClaimFieldContext& context, int claimGroup,
                             std::string_view fieldName) {
  return transactionField(context, claimGroup, resolveClaimField(context, fieldName));
}

// A group number of 0 or less counts 0 claims, and one above the last counts those of the last
// group.
int claimCount(ClaimFieldContext& context, int claimGroup) {
  return context.claimCount(context.clampGroup(claimGroup));
}

}  // namespace vellumar::claims837
