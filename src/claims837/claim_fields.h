#pragma once
// The claim field accessor: 837 claim values read by name straight from the segment table, at
// claim level (one claim of one claim group) or at transaction level.

#include <string>
#include <string_view>

#include "shell/settings_file.h"

namespace vellumar::claims837 {

// A user-defined field of the settings file's [X12UDF] section: the value at a return position
// (1 = segment ID) of the first segment with that ID and qualifier; read per claim when its loop
// begins with 23 or 24.
using UserDefinedField = shell::UserDefinedField;

class ClaimFieldContext;
struct ClaimFieldRow;
struct Recipe;

// A field name looked up once in the catalogue and the context's user-defined fields, for callers
// that read the same names for many claim groups; reading with it gives what the name gives.
struct ResolvedClaimField {
  std::string name;
  const ClaimFieldRow* row = nullptr;  // nullptr outside the catalogue
  int group = 0;                       // the field group, as claimFieldGroup gives it
  // Set for the common form read without the general dispatch: one anchored search from the
  // subscriber HL whose value is given back as found.
  const Recipe* direct = nullptr;
};
ResolvedClaimField resolveClaimField(const ClaimFieldContext& context, std::string_view fieldName);

// CTL39406AB: a claim-level field (groups 201..246 and 300) of claim `claimOrdinal` of claim group
// `claimGroup`; "" for transaction-level names and for a claim group number of 0 or less.
std::string claimField(ClaimFieldContext& context, int claimOrdinal, int claimGroup,
                       std::string_view fieldName);
std::string claimField(ClaimFieldContext& context, int claimOrdinal, int claimGroup,
                       const ResolvedClaimField& field);

// CTL39406AA: a transaction-level field (groups 101..111, user-defined group 0) or a billing or
// pay-to provider of the claim group's billing-provider group (239..244); "" for other names.
std::string transactionField(ClaimFieldContext& context, int claimGroup,
                             std::string_view fieldName);
std::string transactionField(ClaimFieldContext& context, int claimGroup,
                             const ResolvedClaimField& field);

// CTL39406CO: the number of CLM segments of a claim group (a number above the last group counts
// the last group; 0 or less gives 0).
int claimCount(ClaimFieldContext& context, int claimGroup);

}  // namespace vellumar::claims837
