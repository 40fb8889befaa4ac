/*
 * Sorts a field name into a field group: a catalogue row decides first, and only a name without
 * one is tried against the user-defined fields.
 */
#include "claims837/claim_field_dictionary.h"

#include <cctype>

#include "claims837/claim_field_catalogue.h"
#include "x12/elements.h"

namespace vellumar::claims837 {

// Only the record's length is compared, so trailing characters of the field name are ignored and
// an empty record name matches any field.
bool answersTo(const UserDefinedField& record, std::string_view fieldName) {
  if (fieldName.size() < record.name.size()) return false;
  for (std::size_t i = 0; i < record.name.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(fieldName[i])) !=
        std::toupper(static_cast<unsigned char>(record.name[i]))) {
      return false;
    }
  }
  return true;
}

int userDefinedFieldGroup(std::string_view fieldName,
                          std::span<const UserDefinedField> userFields) {
  for (const UserDefinedField& record : userFields) {
    // A matching record in another loop does not end the search; a later record can still give the
    // claim group.
    if (answersTo(record, fieldName) &&
        (x12::beginsWith(record.loop, "23") || x12::beginsWith(record.loop, "24"))) {
      return kUserDefinedClaimGroup;
    }
  }
  return kOutsideDictionary;
}

int claimFieldGroup(std::string_view fieldName, std::span<const UserDefinedField> userFields) {
  if (const ClaimFieldRow* row = findClaimField(fieldName)) return row->group;
  return userDefinedFieldGroup(fieldName, userFields);
}

}  // namespace vellumar::claims837
