#pragma once
// The claim field dictionary: which field group a claim field name belongs to, by the longest
// catalogue name it begins with, else by the user-defined fields of the settings file.

#include <span>
#include <string_view>

#include "claims837/claim_fields.h"

namespace vellumar::claims837 {

inline constexpr int kOutsideDictionary = 0;  // transaction-level user field, or nothing
inline constexpr int kUserDefinedClaimGroup = 300;
inline constexpr int kNoSourceGroup = 999;

// Whether a field of this group is read per claim (the groups above 200) rather than once for the
// whole transaction.
constexpr bool isClaimLevelGroup(int group) {
  return group > 200;
}

// CTL39406AJ: the field group of a name (case-sensitive longest prefix; "SUBMI" only exactly);
// names outside the catalogue are classified by CTL39406CZ.
int claimFieldGroup(std::string_view fieldName, std::span<const UserDefinedField> userFields = {});

// CTL39406CZ: 300 when a user-defined field whose name the field name begins with (any case) lies
// in loop 23xx or 24xx, else 0.
int userDefinedFieldGroup(std::string_view fieldName, std::span<const UserDefinedField> userFields);

// Whether a user-defined record answers to the field name: the name begins with it, in any case.
bool answersTo(const UserDefinedField& record, std::string_view fieldName);

}  // namespace vellumar::claims837
