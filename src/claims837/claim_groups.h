#pragma once
// Claim groups of an 837 set: how many there are, the amount each one shows, the running total
// of a listing, and which row of each group first carries an acknowledgement note.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "claims837/claim_field_context.h"
#include "shell/decimal_sum.h"
#include "x12/segment_table.h"

namespace vellumar::claims837 {

// An amount as the listing and the detail show it: ".00" appended when it holds no ".".
std::string amountDisplayForm(std::string_view amount);

// The number of claim groups of a set: subscriber HL rows (HL03 beginning with "22"), as
// CTL39400AA counts them with "HL". The CLM count of one group is claimCount (CTL39406CO).
int claimGroupCount(const x12::SegmentTable& table);

// What a listing line shows of a group's claims: the CLM count n and, in display form,
// MULTICLAIMTOTAL (ordinal n) when n is above 1, else CLAIMAMT (ordinal n), in display form.
struct GroupAmount {
  int claims = 0;
  std::string amount;
};
GroupAmount groupAmount(ClaimFieldContext& context, int claimGroup);

// The two names a group's amount is read from, looked up once for a whole listing.
struct AmountFields {
  explicit AmountFields(const ClaimFieldContext& context);
  ResolvedClaimField claimAmount;
  ResolvedClaimField claimTotal;
};
GroupAmount groupAmount(ClaimFieldContext& context, int claimGroup, const AmountFields& fields);

// HL rows with HL03 beginning "22" among rows [first, end), the table's last row excluded: the
// claim groups of a stretch of the table, counted as claimGroupCount counts them.
int subscriberHlsIn(const x12::SegmentTable& table, std::size_t first, std::size_t end);

// How many digits follow the first "." of an amount's display form.
int shownDecimals(std::string_view amount);

// The total of amounts (their leading numeric parts), kept with as many decimals as the amount
// with the most: the program's one exact sum.
using AmountTotal = shell::DecimalSum;

// For groups 1..groupCount, the first row (whole table, in order) of the group that carries a
// segment or element error note; entry 0 is unused, 0 means none. One pass over the table.
std::vector<std::size_t> firstNotedRows(const x12::SegmentTable& table, int groupCount);

}  // namespace vellumar::claims837
