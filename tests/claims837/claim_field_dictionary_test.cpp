// The claim field dictionary: longest-prefix groups, the exact SUBMI key and user-defined names.
#include "claims837/claim_field_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "claims837/claim_field_catalogue.h"

namespace vellumar::claims837 {
namespace {

// A row pairs a name as a caller would pass it with the group number expected back, where 0 means
// that no group takes the name.
struct GroupCase {
  const char* name;
  int group;
};

// Near neighbours probe the prefix rule: OTHERPROC03 is 245 but OTHERPROCDATE05 is 206, and
// PAYERST is 999 but PAYERSTATE is 217, so a shorter match must not win over a longer one. SUBMIX
// gives 0 because SUBMI matches only as a whole name, and claimid gives 0 because letter case
// counts in the catalogue.
constexpr GroupCase kGroups[] = {
    {"CLAIMID", 201},
    {"CLAIMAMT", 201},
    {"CLAIMAMTDDDDDD_CC", 201},
    {"MULTICLAIMTOTAL", 201},
    {"MEDICALRECORDNUMBER", 202},
    {"RETURNTOWORKDATE", 202},
    {"ADMISSIONTYPECODE", 202},
    {"COBPAYERPAIDAMT", 203},
    {"K3DATA_2_4", 204},
    {"OTHERDX07", 205},
    {"OTHERDXB07", 205},
    {"OTHERPROCDATE05", 206},
    {"PRINCIPLEPROC", 206},
    {"OTHERPROC03", 245},
    {"OCCURRENCESPAN01", 207},
    {"OCCURRENCECODE01", 208},
    {"OCCURRENCEDATE01", 209},
    {"VALUECODEB03", 210},
    {"VALUEAMOUNT01", 211},
    {"VALUEQTY01", 212},
    {"CONDITIONCODE01", 213},
    {"CONDITIONDATE01", 214},
    {"TREATMENTCODE01", 215},
    {"SUBMI", 216},
    {"SUBLNAME", 216},
    {"PAYERSTATE", 217},
    {"PATREL", 218},
    {"REFSECONDARYIDCODE2", 219},
    {"REFIDCODE", 219},
    {"ATTENDID", 220},
    {"OPERATELNAME", 221},
    {"RENIDTYPECODE", 222},
    {"FACILITYSECONDARYID1", 223},
    {"SERVICELOCATIONNAME", 224},
    {"ILABNAME", 225},
    {"TLABZIP", 226},
    {"DX10", 227},
    {"DX1_XX", 227},
    {"TOOTHSURFACE1", 228},
    {"CLAIMTYPE", 228},
    {"PROC3", 229},
    {"MM_DD_YY_DOSF1", 229},
    {"IUNITSRATE2", 230},
    {"POSLINEDESC1", 231},
    {"CLAIMBILLINGPROVIDERNAME", 232},
    {"CLAIMPAYTOPROVIDERSECONDARYIDTYPE1", 237},
    {"PRIMARYSUBLNAME", 238},
    {"HIERARCHIALCLAIMBILLINGPROVIDERNAME", 239},
    {"HIERARCHIALCLAIMPAYTOPROVIDERSECONDARYID1", 244},
    {"PAYERPRIORPAYMENT", 246},
    {"TSCONTROLNUMBER", 101},
    {"SUBMITTERNAME", 102},
    {"RECEIVERNAME", 103},
    {"BILLINGPROVIDERNAME", 104},
    {"PAYTOPROVIDERSECONDARYIDCODE1", 109},
    {"PATMSTAT", 999},
    {"PAYERST", 999},
    // Outside the dictionary
    {"SUBMIX", 0},
    {"PAYERPRIORPAY", 0},
    {"DXDATE", 0},
    {"IUNITRATE", 0},
    {"claimid", 0},
    {"", 0},
};

TEST(ClaimFieldDictionary, GroupOfEachName) {
  for (const GroupCase& c : kGroups) {
    EXPECT_EQ(claimFieldGroup(c.name), c.group) << c.name;
  }
}

TEST(ClaimFieldDictionary, LongestCatalogueNameWins) {
  // ASSERT ends the test on a null result, since the next line dereferences the same lookup.
  ASSERT_NE(findClaimField("OTHERPROCDATE05"), nullptr);
  EXPECT_EQ(findClaimField("OTHERPROCDATE05")->name, "OTHERPROCDATE");
  EXPECT_EQ(findClaimField("REFIDCODE")->name, "REFID");
  EXPECT_EQ(findClaimField("DX10")->name, "DX10");
  EXPECT_EQ(findClaimField("SUBMITTERNAME")->name, "SUBMITTERNAME");
  EXPECT_EQ(findClaimField("SUBMIX"), nullptr);
}

TEST(ClaimFieldDictionary, CatalogueNamesAreUnique) {
  std::vector<std::string_view> seen;
  for (const ClaimFieldRow& row : claimFieldCatalogue()) {
    // Two rows with one name would tie for the longest match, and their groups could then
    // disagree.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), row.name), 0) << row.name;
    seen.push_back(row.name);
  }
  // An empty catalogue would pass the loop without a single check, so a minimum size is required
  // as well.
  EXPECT_GT(seen.size(), 400u);
}

TEST(ClaimFieldDictionary, UserDefinedNamesByLoop) {
  const std::vector<UserDefinedField> fields = {
      {"MYCLAIMNOTE", "NTE", "ADD", "2300", "3"},
      {"MyLineRef", "REF", "6R", "2400", "3"},
      {"MYSENDER", "NM1", "41", "1000A", "4"},
  };
  EXPECT_EQ(userDefinedFieldGroup("MYCLAIMNOTE", fields), 300);
  EXPECT_EQ(userDefinedFieldGroup("myclaimnote2", fields), 300);  // any case, by beginning
  EXPECT_EQ(userDefinedFieldGroup("MYLINEREF", fields), 300);
  // A definition in loop 1000A belongs to the whole set, so it gets no claim-level group, unlike
  // those in loops 2300 and 2400.
  EXPECT_EQ(userDefinedFieldGroup("MYSENDER", fields), 0);
  // Matching runs one way: the name asked for must begin with the defined name, and MYCLAIM is
  // shorter than MYCLAIMNOTE.
  EXPECT_EQ(userDefinedFieldGroup("MYCLAIM", fields), 0);
  EXPECT_EQ(claimFieldGroup("MYCLAIMNOTE", fields), 300);
  // A catalogue name stays in its group whatever the user defines.
  EXPECT_EQ(claimFieldGroup("CLAIMID", {{{"CLAIMID", "CLM", "", "2300", "2"}}}), 201);
}

}  // namespace
}  // namespace vellumar::claims837
