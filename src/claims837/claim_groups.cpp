/*
 * Derives per-group figures for claim listings from the segment table and the claim field
 * accessor. groupAmount counts a group's claims first, since that count decides which field is
 * read, while the row scans start at row 1 and leave row 0 free to mean "none".
 */
#include "claims837/claim_groups.h"

#include <algorithm>
#include <cmath>

#include "claims837/claim_detail.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_search_rules.h"
#include "x12/elements.h"
#include "x12/table_search.h"

namespace vellumar::claims837 {
std::string amountDisplayForm(std::string_view amount) {
  std::string text(amount);
  if (text.find('.') == std::string::npos) text += ".00";
  return text;
}

// Stops at the first character that is not a digit: "12.50" gives 2, "T.00" also 2, and "7.5x4"
// gives 1.
int shownDecimals(std::string_view amount) {
  const std::size_t point = amount.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (std::size_t i = point + 1; i < amount.size() && amount[i] >= '0' && amount[i] <= '9'; ++i) {
    ++decimals;
  }
  return decimals;
}

int claimGroupCount(const x12::SegmentTable& table) {
  return static_cast<int>(x12::countSegments(table, "HL"));
}

int subscriberHlsIn(const x12::SegmentTable& table, std::size_t first, std::size_t end) {
  end = std::min(end, table.rowCount());
  int count = 0;
  for (std::size_t row = std::max<std::size_t>(first, 1); row < end; ++row) {
    const std::string_view id = table.identifier(row);
    // The identifier is tested first, so HL03 is fetched only for HL rows.
    if (id.size() >= 2 && id[0] == 'H' && id[1] == 'L' &&
        x12::beginsWith(table.element(row, 3), "22")) {
      ++count;
    }
  }
  return count;
}

AmountFields::AmountFields(const ClaimFieldContext& context)
    : claimAmount(resolveClaimField(context, "CLAIMAMT")),
      claimTotal(resolveClaimField(context, "MULTICLAIMTOTAL")) {}

GroupAmount groupAmount(ClaimFieldContext& context, int claimGroup) {
  return groupAmount(context, claimGroup, AmountFields(context));
}

// The claim count doubles as the ordinal of the claim read.
GroupAmount groupAmount(ClaimFieldContext& context, int claimGroup, const AmountFields& fields) {
  GroupAmount result;
  result.claims = claimCount(context, claimGroup);
  result.amount =
      amountDisplayForm(claimField(context, result.claims, claimGroup,
                                   result.claims > 1 ? fields.claimTotal : fields.claimAmount));
  return result;
}

std::vector<std::size_t> firstNotedRows(const x12::SegmentTable& table, int groupCount) {
  // One entry more than there are groups, so that group numbers index directly; a negative count
  // is taken as 0.
  std::vector<std::size_t> first(static_cast<std::size_t>(std::max(groupCount, 0)) + 1, 0);
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::uint32_t group = table.itemInSet(row).value_or(0);
    // Skips rows without a group, groups beyond those asked for, and groups whose first noted row
    // is already found.
    if (group == 0 || group >= first.size() || first[group] != 0) continue;
    if (!table.segmentErrorNote(row).empty() || !table.elementErrorNote(row).empty()) {
      first[group] = row;
    }
  }
  return first;
}

}  // namespace vellumar::claims837
