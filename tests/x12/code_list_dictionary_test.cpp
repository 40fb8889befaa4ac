/*
 * Checks the code lists attached to segment elements, and the plain code tables, by size, end
 * points, chosen texts and lookups that must find nothing. A list is addressed by dictionary,
 * entry, element and component, and can be reached through qxx12 or through codeListCount,
 * codeList and describe. The tests ask several of these routes about the same lists, so a change
 * to the data has to keep them in step. The CodeLists tests at the end address whole tables by
 * CodeListId instead.
 */
#include "x12/code_list_dictionary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "x12/code_lists.h"

namespace vellumar::x12 {
namespace {

// One list and what is expected of it. The first four fields are its address, the others the
// answers.
struct ListCase {
  int dictionary;
  int entry;
  int element;
  // Zero for an element without components, otherwise the component's position, counted from 1:
  // CLM element 5 has its list on component 1.
  int component;
  std::string_view segment;
  std::string_view listName;
  int count;
  // The first and last codes in stored order, not sorted order. They catch a list that has the
  // right size but is cut or shifted at an end.
  std::string_view firstCode;
  std::string_view lastCode;
};

// A list with a single code has the same first and last code, as SBR element 2 does with "18".
// Adding a code to a list means changing its count here, and its end code too if the new one goes
// first or last.
constexpr ListCase kLists[] = {
    {2, 13, 8, 0, "NM1", "Billing provider Code", 3, "24", "XX"},
    {2, 25, 1, 0, "SBR", "Payer Resposibility Sequence Number Code", 3, "P", "T"},
    {2, 25, 2, 0, "SBR", "Individual Relationship Code", 1, "18", "18"},
    {2, 25, 9, 0, "SBR", "Claim Filing Indicator Code", 23, "09", "ZZ"},
    {2, 47, 1, 0, "PAT", "Individual Relationship Code", 25, "01", "G8"},
    {2, 55, 5, 1, "CLM", "Claim Submitter Idenifier", 4, "11", "22"},
    {2, 111, 2, 0, "REF", "Claim Submitter Idenifier", 18, "0B", "X5"},
    {3, 2, 1, 0, "BPR", "Claim Status Code", 7, "C", "X"},
    {3, 2, 4, 0, "BPR", "Trans Debit Credit", 2, "C", "D"},
    {3, 2, 5, 0, "BPR", "Trans Pay Method", 7, "ACH", "CTX"},
    {3, 13, 3, 0, "N1", "Code", 2, "FI", "XX"},
    {3, 16, 1, 0, "REF", "Code", 14, "0B", "TJ"},
    {3, 20, 2, 0, "CLP", "Claim Status Code", 17, "1", "27"},
    {3, 20, 6, 0, "CLP", "Claim Status Code", 17, "12", "WC"},
    {3, 21, 1, 0, "CAS", "Claim Adjustment Group Code", 5, "CO", "PR"},
    {3, 22, 8, 0, "NM1", "Code", 5, "34", "MR"},
    {3, 24, 8, 0, "NM1", "Code", 8, "BD", "XX"},
    {5, 24, 1, 0, "EB", "Eligibility or Benefit", 35, "1", "Y"},
    {5, 24, 2, 0, "EB", "Coverage Level Code", 9, "CHD", "SPO"},
    {5, 24, 3, 0, "EB", "Service Type Code", 141, "1", "BS"},
    {5, 24, 4, 0, "EB", "Insurance Type Code", 45, "12", "WU"},
    {5, 24, 7, 0, "EB", "Time Period Qualifier", 19, "6", "36"},
    {5, 24, 11, 0, "EB", "Reference Identification Qualifier", 16, "18", "Y"},
    {5, 24, 12, 0, "EB", "Reference Identification Qualifier", 19, "04", "T4"},
    {7, 14, 1, 3, "STC", "Entity Identifier Code", 218, "13", "ZZ"},
};

TEST(CodeListDictionary, EveryListHasItsNameCountAndEnds) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(std::string(c.listName) + " entry " + std::to_string(c.entry) + " element " +
                 std::to_string(c.element));
    // The pointer is null for an entry the dictionary lacks, so it is asserted before it is used.
    const SegmentEntry* segment = segmentEntry(c.dictionary, c.entry);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->identifier, c.segment);
    const ElementEntry* element = elementEntry(c.dictionary, c.entry, c.element, c.component);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->kind, "E");
    EXPECT_EQ(element->name, c.listName);

    // qxx12 takes the entry first and the dictionary fourth, unlike elementEntry, which takes the
    // dictionary first. These are all plain numbers here, so swapped arguments would still
    // compile. The last argument picks the question: 1 asks whether the element is described, 2
    // how many codes it has, 3 for the codes themselves.
    EXPECT_EQ(qxx12(c.entry, c.element, c.component, c.dictionary, 1).number, 1);
    EXPECT_EQ(qxx12(c.entry, c.element, c.component, c.dictionary, 2).number, c.count);
    const auto codes = qxx12(c.entry, c.element, c.component, c.dictionary, 3).codes;
    // This has to be an ASSERT: front() and back() on an empty list are undefined. The counts in
    // kLists are at least 1, so past this point the list has elements.
    ASSERT_EQ(static_cast<int>(codes.size()), c.count);
    EXPECT_EQ(codes.front().code, c.firstCode);
    EXPECT_EQ(codes.back().code, c.lastCode);
  }
}

TEST(CodeListDictionary, BillingProviderListHoldsThreeCodes) {
  EXPECT_EQ(codeListCount(kDictionary837, 13, 8, 0), 3);
  const auto codes = codeList(kDictionary837, 13, 8, 0);
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[1].code, "34");
  EXPECT_EQ(codes[1].description, "Social Security");
}

TEST(CodeListDictionary, RemittanceClaimFilingIndicatorFindsAmAndMc) {
  EXPECT_EQ(codeListCount(kDictionary835, 20, 6, 0), 17);
  EXPECT_EQ(describe(kDictionary835, 20, 6, 0, "AM"), "Automobile Medical");
  EXPECT_EQ(describe(kDictionary835, 20, 6, 0, "MC"), "Medicaid");
  // The 837 list carries codes the remittance list leaves out, and the reverse.
  EXPECT_EQ(describe(kDictionary835, 20, 6, 0, "ZZ"), "");
  // "MA" is in neither the expected 837 answers nor an error: an unknown code gives an empty text.
  EXPECT_EQ(describe(kDictionary837, 25, 9, 0, "MA"), "");
}

// Walks the longest list of kLists to the end, where the table test above looks at its two ends.
TEST(CodeListDictionary, EntityIdentifierListHolds218Pairs) {
  const auto answer = qxx12(14, 1, 3, kDictionary277, 3);
  EXPECT_EQ(answer.codes.size(), 218u);
  for (const CodeEntry& entry : answer.codes) {
    EXPECT_FALSE(entry.description.empty()) << entry.code;
  }
}

TEST(CodeListDictionary, CountsEntriesAndTellsElementsFromComposites) {
  // With entry, element and component all zero, question 1 counts the entries of the dictionary.
  // With only the entry given it counts that entry's elements, as the 9 for entry 25 shows.
  EXPECT_EQ(qxx12(0, 0, 0, kDictionary837, 1).number, 111);
  EXPECT_EQ(qxx12(0, 0, 0, kDictionary277, 1).number, 14);
  // A dictionary number without entries counts as empty; it is not an error.
  EXPECT_EQ(qxx12(0, 0, 0, 1, 1).number, 0);
  EXPECT_EQ(qxx12(25, 0, 0, kDictionary837, 1).number, 9);

  // A composite is not an element entry; its components are.
  EXPECT_EQ(qxx12(55, 5, 0, kDictionary837, 1).number, 0);
  // The same address with component 1 instead of 0 turns the answer from 0 to 1.
  EXPECT_EQ(qxx12(55, 5, 1, kDictionary837, 1).number, 1);
  EXPECT_EQ(qxx12(14, 1, 0, kDictionary277, 1).number, 0);

  // Entries that are not described give nothing rather than failing.
  EXPECT_EQ(qxx12(12, 1, 0, kDictionary837, 1).number, 0);
  // Entry 25 has 9 elements, so 10 is the first position past its end.
  EXPECT_EQ(qxx12(25, 10, 0, kDictionary837, 2).number, 0);
  // The reverse of the composite case: element 8 of entry 13 has its list at component 0, so
  // asking for component 1 finds nothing.
  EXPECT_EQ(qxx12(13, 8, 1, kDictionary837, 2).number, 0);
  EXPECT_TRUE(qxx12(55, 5, 0, kDictionary837, 3).codes.empty());
  EXPECT_TRUE(codeList(4, 1, 1, 0).empty());
  // A question number outside the known ones also answers 0.
  EXPECT_EQ(qxx12(13, 8, 0, kDictionary837, 9).number, 0);
}

TEST(CodeListDictionary, KeepsTheSystemsOwnWording) {
  struct Case {
    int dictionary, entry, element, component;
    std::string_view code, description;
  };
  // The spellings are the expected output. A corrected word in the dictionary fails here until the
  // row is changed with it.
  constexpr Case kCases[] = {
      {2, 47, 1, 0, "24", "Depndent of a Minor Dependent"},
      {2, 47, 1, 0, "41", "Injured Plantiff"},
      {2, 111, 2, 0, "B3", "Prefered Provider Organization Number"},
      {2, 111, 2, 0, "0B", "State Licence Number"},
      {2, 111, 2, 0, "U3", "Unique Suppier Identification Number"},
      {2, 111, 2, 0, "X5", "State Industial Accident Provider Number"},
      {3, 2, 1, 0, "X", "Handling Partys Option to Split Payment and Remittance"},
      {3, 24, 8, 0, "XX", "Health Care Financing Administration National"},
      {3, 20, 2, 0, "1", "Processed as Primary"},
      {5, 24, 11, 0, "Y", "Social Security Number"},
      {5, 24, 12, 0, "15", "Required application data is missing"},
      {2, 55, 5, 1, "21", "Inpatient"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(describe(c.dictionary, c.entry, c.element, c.component, c.code), c.description)
        << c.code;
  }
}

// The code is stored with a small s and matching respects case, so "PS" finds nothing. Folding
// case in the lookup would break the second expectation.
TEST(CodeListDictionary, InsuranceTypeListWritesPointOfServiceAsPs) {
  EXPECT_EQ(describe(kDictionary271, 24, 4, 0, "Ps"), "Point of Service (POS)");
  EXPECT_EQ(describe(kDictionary271, 24, 4, 0, "PS"), "");
}

TEST(CodeLists, DescribeCodeMatchesExactly) {
  EXPECT_EQ(describeCode(CodeListId::kClaimAdjustmentReason, "1"), "Deductible Amount");
  // A lookup by prefix would give "12" the text of "1"; the two must differ.
  EXPECT_NE(describeCode(CodeListId::kClaimAdjustmentReason, "12"),
            describeCode(CodeListId::kClaimAdjustmentReason, "1"));
  EXPECT_EQ(describeCode(CodeListId::kClaimAdjustmentReason, "45"),
            "Charge exceeds fee schedule/maximum allowable or contracted/legislated fee "
            "arrangement.");
  EXPECT_EQ(describeCode(CodeListId::kClaimAdjustmentReason, "96"), "Non-covered charge.");
  EXPECT_EQ(describeCode(CodeListId::kRemittanceRemark, "N130"),
            "Alert: Consult plan benefit documents/guidelines for information about "
            "restrictions for this service.");
  EXPECT_FALSE(describeCode(CodeListId::kRemittanceRemark, "MA1").empty());
  // Codes are not normalised: "MA1" has a text, but the zero-padded "MA01" does not.
  EXPECT_EQ(describeCode(CodeListId::kRemittanceRemark, "MA01"), "");
  EXPECT_EQ(describeCode(CodeListId::kRemittanceRemark, "N367"), "");
  // Checks just the first nine characters, the length of "Finalized". On an empty text substr(0,
  // 9) gives an empty string and does not throw, so a missing code fails cleanly.
  EXPECT_EQ(describeCode(CodeListId::kClaimStatusCategory, "F2").substr(0, 9), "Finalized");
  EXPECT_EQ(describeCode(CodeListId::kPlaceOfService, "11"), "Office");
  EXPECT_EQ(describeCode(CodeListId::kRejectReason, "T4"), "Missing data for Information Source");
  EXPECT_EQ(describeCode(CodeListId::kServiceType, "6"), "");
  EXPECT_EQ(describeCode(CodeListId::kClaimAdjustmentReason, "999"), "");
  EXPECT_EQ(describeCode(CodeListId::kClaimAdjustmentReason, ""), "");
}

TEST(CodeLists, ReasonAndRemarkTablesHoldTheCarriedEdition) {
  const auto reasons = codeTable(CodeListId::kClaimAdjustmentReason);
  // The size is asserted first because the lines below index into the table.
  ASSERT_EQ(reasons.size(), 280u);
  // Index 224 is the 225th row and holds "225"; the next row holds "A0". Together they fix the
  // place where the letter codes begin, so an inserted or dropped row before it shows up.
  EXPECT_EQ(reasons[224].code, "225");
  EXPECT_EQ(reasons[225].code, "A0");
  EXPECT_EQ(reasons.back().code, "W1");
  EXPECT_EQ(reasons.back().description, "Workers Compensation State Fee Schedule Adjustment");

  const auto remarks = codeTable(CodeListId::kRemittanceRemark);
  ASSERT_EQ(remarks.size(), 781u);
  EXPECT_EQ(remarks.front().code, "M1");
  // Pins the start of the MA codes: 144 rows come before "MA1".
  EXPECT_EQ(remarks[144].code, "MA1");
  EXPECT_EQ(remarks.back().code, "N504");
  EXPECT_EQ(remarks.back().description, "Incomplete/invalid Work Status Report.");
}

TEST(CodeLists, EveryTableHasUniqueCodesWithTexts) {
  // Walks the list ids by number, so it relies on them running from zero without gaps. A list
  // added within kCodeListCount is checked without a change here.
  for (std::size_t i = 0; i < kCodeListCount; ++i) {
    const auto table = codeTable(static_cast<CodeListId>(i));
    SCOPED_TRACE("table " + std::to_string(i));
    EXPECT_FALSE(table.empty());
    // Holds views into the table's texts, which is fine because both live for one pass of the
    // loop.
    std::set<std::string_view> seen;
    for (const CodeEntry& entry : table) {
      EXPECT_FALSE(entry.code.empty());
      EXPECT_FALSE(entry.description.empty()) << entry.code;
      // insert reports false when the code is already there, so a duplicate fails and is named.
      EXPECT_TRUE(seen.insert(entry.code).second) << entry.code;
    }
  }
  // The end marker of the enum is not a list and must give an empty table rather than a read past
  // the last one.
  EXPECT_TRUE(codeTable(CodeListId::kCount).empty());
}

}  // namespace
}  // namespace vellumar::x12
