// The 835 field tables: the longest-prefix lookup gives what the first match in table order gives,
// exact names, the generated role and qualifier forms, and suffix numbers.
#include "transactions/remittance_field_catalogue.h"

#include <gtest/gtest.h>

namespace vellumar::transactions {
namespace {

// Pairs a level with the function that returns its rows, so the lookup and the reference search
// below work on the same table.
struct Level {
  RemittanceLevel level;
  std::span<const RemittanceFieldRow> (*rows)();
};
const Level kLevels[] = {{RemittanceLevel::Claim, claimFieldRows},
                         {RemittanceLevel::ServiceLine, serviceLineFieldRows},
                         {RemittanceLevel::Transaction, transactionFieldRows}};

// The first row in table order that the name begins with (an exact row only at its own length).
const RemittanceFieldRow* firstInOrder(std::span<const RemittanceFieldRow> rows,
                                       std::string_view name) {
  for (const RemittanceFieldRow& row : rows) {
    if (!name.starts_with(row.name)) continue;
    // CLMADJCODE2 begins with the exact name CLMADJCODE, but at 11 characters against 10 it passes
    // that row by and goes on to the numbered one.
    if (row.exactName && name.size() != row.name.size()) continue;
    // Points into the table itself, not at a copy, so the test can compare it with the lookup's
    // result by address.
    return &row;
  }
  return nullptr;
}

// The search in table order acts as the reference for the faster lookup. The row found need not be
// the one the name was built from, since an earlier row may be a prefix of it; both searches just
// have to agree.
TEST(RemittanceFieldCatalogue, LookupAgreesWithTableOrderForEveryNameAndItsSuffixedForms) {
  for (const Level& level : kLevels) {
    for (const RemittanceFieldRow& row : level.rows()) {
      for (const std::string& name :
           {std::string(row.name), std::string(row.name) + "2", std::string(row.name) + "2.1.2"}) {
        const FoundField found = findRemittanceField(level.level, name);
        // This also requires that an exact name with digits added still finds some row, because
        // the suffixed forms are tried for exact rows as well.
        ASSERT_NE(found.row, nullptr) << name;
        EXPECT_EQ(found.row, firstInOrder(level.rows(), name)) << name;
        // Name and suffix together must give back the text asked for, so no character is lost
        // between them or counted twice.
        EXPECT_EQ(std::string(found.row->name) + std::string(found.suffix), name);
      }
    }
  }
}

// The same text leads to different rules: without a number it reads one element, and with a 2 it
// goes to the ClaimCas rule, with the 2 handed on as suffix.
TEST(RemittanceFieldCatalogue, ExactNamesGiveWayToTheirNumberedTwins) {
  const FoundField plain = findRemittanceField(RemittanceLevel::Claim, "CLMADJCODE");
  const FoundField numbered = findRemittanceField(RemittanceLevel::Claim, "CLMADJCODE2");
  ASSERT_NE(plain.row, nullptr);
  ASSERT_NE(numbered.row, nullptr);
  EXPECT_EQ(plain.row->rule, FieldRule::Element);
  EXPECT_EQ(numbered.row->rule, FieldRule::ClaimCas);
  EXPECT_EQ(numbered.suffix, "2");
}

TEST(RemittanceFieldCatalogue, RoleAndQualifierFormsAreListed) {
  struct Case {
    const char* name;
    PayerRole role;
    const char* segment;
    const char* qualifier;
  };
  const Case cases[] = {{"PRIMARYCLAIMPATCTL", PayerRole::Primary, "CLP", ""},
                        {"SECONDARYFILINDDESC", PayerRole::Secondary, "CLP", ""},
                        {"TERTIARYDISCHGPCT", PayerRole::Tertiary, "CLP", ""},
                        {"CLAIMSUPPLEMENTALAMTZZ", PayerRole::None, "AMT", "ZZ"},
                        {"CLAIMSUPPLEMENTALQTYVS", PayerRole::None, "QTY", "VS"},
                        {"MIACAPEXCPAMT", PayerRole::None, "MIA", ""}};
  for (const Case& c : cases) {
    const FoundField found = findRemittanceField(RemittanceLevel::Claim, c.name);
    ASSERT_NE(found.row, nullptr) << c.name;
    // The row must carry the full name. A shorter row that is merely a prefix, with ZZ left over
    // as suffix, would fail here.
    EXPECT_EQ(found.row->name, c.name);
    EXPECT_EQ(found.row->role, c.role) << c.name;
    EXPECT_EQ(found.row->segment, c.segment) << c.name;
    EXPECT_EQ(found.row->qualifier, c.qualifier) << c.name;
  }
  // The loop has already asserted that this name is found, so the row can be dereferenced.
  EXPECT_EQ(findRemittanceField(RemittanceLevel::Claim, "MIACAPEXCPAMT").row->element, 23);
  // There are roles for the first three payers only, and no listed claim name may be a prefix of
  // this one either.
  EXPECT_EQ(findRemittanceField(RemittanceLevel::Claim, "QUATERNARYCLAIMPATCTL").row, nullptr);
  // Each level has its own vocabulary.
  EXPECT_EQ(findRemittanceField(RemittanceLevel::Claim, "PROCBILLEDAMT").row, nullptr);
  EXPECT_EQ(findRemittanceField(RemittanceLevel::Transaction, "CLAIMPATCTL").row, nullptr);
}

TEST(RemittanceFieldCatalogue, SuffixNumbersAreDigitsOnly) {
  // One character that is not a digit makes the whole suffix 0, so A1 is not read as 1, and
  // leading zeros are dropped (007 is 7). The result 0 thus stands for no usable number, which is
  // also what an empty suffix gives.
  const std::pair<const char*, int> cases[] = {{"", 0},   {"1", 1},   {"12", 12}, {"007", 7},
                                               {"A1", 0}, {"1.2", 0}, {" 1", 0}};
  for (const auto& [suffix, number] : cases) EXPECT_EQ(suffixNumber(suffix), number) << suffix;
}

}  // namespace
}  // namespace vellumar::transactions
