#pragma once
// What the three detail views share: reading a group's fields by name at the right claim ordinal,
// and a line collector that knows the "written only when not empty" rule.

#include <string>
#include <string_view>
#include <vector>

#include "claims837/claim_field_context.h"

namespace vellumar::claims837::detail {

bool isBlank(std::string_view text);

// Two digits for the numbered HI families: 1 gives "01".
std::string twoDigits(int number);

// Field reads for one claim group. Names above group 200 go to the claim-level accessor, the rest
// to the transaction-level one, as callers holding only a name must do.
class GroupFields {
 public:
  GroupFields(ClaimFieldContext& context, int claimGroup, int claimCount);

  // Read with the claim count as ordinal: everything outside a claim's own section.
  std::string operator()(std::string_view name) const { return read(name, m_claimCount); }
  // Read for claim k of the group.
  std::string claim(int k, std::string_view name) const { return read(name, k); }

  int claimCount() const { return m_claimCount; }
  // Upper-case CLAIMTYPE of claim k: "PROFESSIONAL", "INSTITUTIONAL", "DENTAL" or the error text.
  std::string claimType(int k) const;
  // CLAIMTYPE as shown, never empty: a group without a subscriber has no type either.
  std::string claimTypeText(int k) const;
  // NM1 rows whose NM101 begins with "85", counted up to two (all the views need to know is
  // whether there is exactly one) and remembered for the table.
  int billingProviders() const;

 private:
  std::string read(std::string_view name, int ordinal) const;

  ClaimFieldContext& m_context;
  int m_group;
  int m_claimCount;
};

class Lines {
 public:
  void add(std::string line) { m_lines.push_back(std::move(line)); }
  void blank() { m_lines.emplace_back(); }
  // label + value, only when the value is not blank.
  void addIf(std::string_view label, const std::string& value);
  std::vector<std::string> take() { return std::move(m_lines); }

 private:
  std::vector<std::string> m_lines;
};

// A person's name as the narrative writes it: first, the initial with ". " when there is one, last.
std::string personName(const std::string& first, const std::string& middle,
                       const std::string& last);

// The address lines of a provider or lab: ADDR1 when not empty, ADDR2 only after ADDR1, the city
// line when CITY is not empty; each after `indent`.
void addressLines(Lines& out, const GroupFields& fields, std::string_view prefix,
                  std::string_view indent);

void narrativeView(Lines& out, const GroupFields& fields);
void loopView(Lines& out, const GroupFields& fields);
void formView(Lines& out, const GroupFields& fields);

}  // namespace vellumar::claims837::detail
