// The search rules over a small 837 table: anchors, ordinals, prefix qualifiers, group and run
// bounds, and the header searches.
#include "claims837/claim_search_rules.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vellumar::claims837 {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Row numbers are in the comments; group 1 is rows 12..31, group 2 rows 32..35.
const std::string kFixture = isaHeader() +
                             "GS*HC*S*R*20240101*1200*1*X*005010X222A1~"  // 2
                             "ST*837*0001~"                               // 3
                             "BHT*0019*00*B1*20240101*1200*CH~"           // 4
                             "NM1*41*2*SUBMITTER~"                        // 5
                             "N3*SUB ST~"                                 // 6
                             "NM1*40*2*RECEIVER~"                         // 7
                             "HL*1**20*1~"                                // 8
                             "NM1*85*2*BILLER*****XX*111~"                // 9
                             "REF*EI*TAX1~"                               // 10
                             "REF*G2*LEG1~"                               // 11
                             "HL*2*1*22*0~"                               // 12
                             "NM1*IL*1*DOE*JOHN~"                         // 13
                             "N3*ELM~"                                    // 14
                             "NM1*PR*2*PAYER~"                            // 15
                             "REF*2U*PAYREF1~"                            // 16
                             "REF*FY*PAYREF2~"                            // 17
                             "CLM*C1*100~"                                // 18
                             "DTP*431*D8*20230101~"                       // 19
                             "AMT*D8*5~"                                  // 20
                             "AMT*D*7~"                                   // 21
                             "HI*BF:A1:X*BF:A2~"                          // 22
                             "HI*BF:B1~"                                  // 23
                             "LX*1~"                                      // 24
                             "SV1*HC:P1*10~"                              // 25
                             "LX*2~"                                      // 26
                             "SV1*HC:P2*20~"                              // 27
                             "CLM*C2*50~"                                 // 28
                             "DTP*431*D8*20230202~"                       // 29
                             "LX*1~"                                      // 30
                             "SV1*HC:Q1*50~"                              // 31
                             "HL*3*1*22*0~"                               // 32
                             "NM1*IL*1*ROE*JANE~"                         // 33
                             "N3*OAK~"                                    // 34
                             "CLM*C3*9~"                                  // 35
                             "SE*32*0001~"                                // 36
                             "GE*1*1~"                                    // 37
                             "IEA*1*000000001~";                          // 36

// Each test gets a newly built table. Most searches take a start row and a group number, so 12 and
// 1 mean the first group and 32 and 2 the second. Rows, element positions, components and most
// ordinals count from 1, and a search that finds nothing returns an empty text.
class SearchRules : public ::testing::Test {
 protected:
  x12::SegmentTable table = tableFrom(kFixture);
};

// Checks the row numbers on which the other tests rest. If a segment is added to the fixture, this
// fails and shows that the numbers used elsewhere have to move too. Row 11 belongs to the provider
// level, before the first group.
TEST_F(SearchRules, FixtureGroups) {
  ASSERT_EQ(table.rowCount(), 38u);
  EXPECT_EQ(table.identifier(12), "HL");
  EXPECT_TRUE(carriesGroup(table, 12, 1));
  EXPECT_TRUE(carriesGroup(table, 31, 1));
  EXPECT_FALSE(carriesGroup(table, 11, 1));
  EXPECT_TRUE(carriesGroup(table, 32, 2));
  EXPECT_FALSE(carriesGroup(table, 38, 2));  // the last row is never read
}

// The identifier itself is position 1, so in CLM*C1*100 the amount is position 3, one more than
// its X12 element number. Position 0 and positions past the end give an empty text. A text without
// the separator is its own first component. numericValue skips leading blanks and stops at the
// first character that does not fit; a text with no number gives 0, which cannot be told apart
// from a real zero.
TEST_F(SearchRules, ValuesAndComponents) {
  EXPECT_EQ(valueAt(table, 18, 1), "CLM");
  EXPECT_EQ(valueAt(table, 18, 3), "100");
  EXPECT_EQ(valueAt(table, 18, 9), "");
  EXPECT_EQ(valueAt(table, 18, 0), "");
  EXPECT_EQ(componentOf("A:B:C", 2, ':'), "B");
  EXPECT_EQ(componentOf("A", 1, ':'), "A");
  EXPECT_EQ(componentOf("A", 2, ':'), "");
  EXPECT_EQ(numericValue(" 12.5X"), 12.5);
  EXPECT_EQ(numericValue("IL"), 0);
}

// The search finds the k-th matching anchor in the group. With no target it reads the position
// from the anchor row; with one it walks forward and reads from the target row. For NM1*PR with
// REF*FY it starts at row 15, passes REF*2U on row 16 and reads PAYREF2 on row 17.
TEST_F(SearchRules, AnchoredSearch) {
  struct Case {
    int k;
    const char* anchor;
    const char* qualifier;
    int position;
    const char* target;
    const char* targetQualifier;
    const char* expected;
  };
  // The last case finds nothing because the walk only goes forward, and both REF rows of group 1
  // stand before its first CLM.
  const Case cases[] = {
      {1, "CLM", "", 2, "", "", "C1"},
      {2, "CLM", "", 2, "", "", "C2"},
      {3, "CLM", "", 2, "", "", ""},             // bounded by the group
      {1, "AMT", "D", 3, "", "", "5"},           // "D" also accepts D8
      {2, "AMT", "D", 3, "", "", "7"},           // ordinal counts AMT rows
      {2, "DTP", "431", 4, "", "", "20230202"},  // ordinal 2 skips the first DTP
      {1, "NM1", "IL", 2, "N3", "", "ELM"},
      {1, "NM1", "PR", 3, "REF", "FY", "PAYREF2"},
      {1, "NM1", "", 2, "N3", "", "ELM"},
      {1, "CLM", "", 2, "REF", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(anchoredSearch(table, 12, 1, c.k, c.anchor, c.qualifier, c.position, c.target,
                             c.targetQualifier),
              c.expected)
        << c.anchor << "*" << c.qualifier << " k=" << c.k;
  }
  // Picks an element first and a component second. In HI*BF:A1:X*BF:A2 position 2 is BF:A1:X,
  // whose component 2 is A1, and position 3 is BF:A2, which gives A2.
  EXPECT_EQ(anchoredComponentSearch(table, 12, 1, 1, "HI", "", 2, "", "", 2), "A1");
  EXPECT_EQ(anchoredComponentSearch(table, 12, 1, 1, "HI", "", 3, "", "", 2), "A2");
}

TEST_F(SearchRules, AnchorEndsTargetWalkOnlyWithQualifier) {
  // After NM1*IL the next NM1 (PR) ends the walk before the CLM; with any NM1 it does not.
  EXPECT_EQ(anchoredSearch(table, 12, 1, 1, "NM1", "IL", 2, "CLM", ""), "");
  // The walk passes NM1*PR on row 15 and reaches the CLM on row 18.
  EXPECT_EQ(anchoredSearch(table, 12, 1, 1, "NM1", "", 2, "CLM", ""), "C1");
  // The same rule from the second group's start row: its N3 on row 34 comes before anything that
  // would end the walk.
  EXPECT_EQ(anchoredSearch(table, 32, 2, 1, "NM1", "IL", 2, "N3", ""), "OAK");
}

// Line numbers start again at 1 in each claim, so a line is found by the claim's ordinal first and
// its LX number second. LX 1 is on row 24 for claim 1, giving P1, and on row 30 for claim 2,
// giving Q1.
TEST_F(SearchRules, LineSearch) {
  EXPECT_EQ(lineComponentSearch(table, 12, 1, 1, "LX", "2", 2, "SV1", "", 2), "P2");
  EXPECT_EQ(lineComponentSearch(table, 12, 1, 1, "LX", "1", 2, "SV1", "", 2), "P1");
  EXPECT_EQ(lineComponentSearch(table, 12, 1, 2, "LX", "1", 2, "SV1", "", 2), "Q1");
  EXPECT_EQ(lineSearch(table, 12, 1, 2, "LX", "2", 3, "SV1", ""), "");  // claim 2 has one line
  // With no target the value is read from the LX row itself, so the answer is the table's own "1"
  // and not the "01" that was asked for.
  EXPECT_EQ(lineSearch(table, 12, 1, 1, "LX", "01", 2, "", ""), "1");   // compared as numbers
  EXPECT_EQ(lineSearch(table, 12, 1, 1, "LX", "3", 3, "SV1", ""), "");
  // An empty line number accepts the first LX of the claim, here row 24, and the amount 10 comes
  // from the SV1 after it.
  EXPECT_EQ(lineSearch(table, 12, 1, 1, "LX", "", 3, "SV1", ""), "10");
}

TEST_F(SearchRules, FollowOnSearchRunsPastTheGroup) {
  // NM1*IL of group 2 has no N4 in the group; the follow-on step is not bounded.
  EXPECT_EQ(followOnSearch(table, 12, 1, "HL", "", "NM1", "IL", "N3", 2), "ELM");
  // NM1*PR is on row 15, and no N3 follows it within group 1. The walk goes on into group 2 and
  // takes the N3 on row 34. Callers must expect a value from a later group.
  EXPECT_EQ(followOnSearch(table, 12, 1, "HL", "", "NM1", "PR", "N3", 2), "OAK");
  EXPECT_EQ(followOnSearch(table, 12, 1, "HL", "", "NM1", "QC", "N3", 2), "");
}

// The ordinal k is a number of anchor rows to pass over, not the one to take, and the last
// argument picks the REF after the anchor. With k = 1, NM1*IL is passed and NM1*PR on row 15
// becomes the anchor; its REF rows are 16 and 17, so a third one gives nothing.
TEST_F(SearchRules, NthReferenceSkipsTheFirstKAnchors) {
  EXPECT_EQ(nthReferenceSearch(table, 12, 1, 1, "NM1", "PR", 3, 1), "PAYREF1");
  EXPECT_EQ(nthReferenceSearch(table, 12, 1, 1, "NM1", "PR", 2, 2), "FY");
  EXPECT_EQ(nthReferenceSearch(table, 12, 1, 1, "NM1", "PR", 3, 3), "");
  // With k = 1 the first NM1 (IL) is never the anchor, so NM1*IL is not found.
  EXPECT_EQ(nthReferenceSearch(table, 12, 1, 1, "NM1", "IL", 3, 1), "");
  EXPECT_EQ(nthReferenceSearch(table, 12, 1, 0, "NM1", "IL", 3, 1), "");  // no REF before NM1*PR
}

// The first ordinal chooses the HI to begin with and the second counts on from there. 1 and 2
// reach the same row as 2 and 1, the HI on row 23 with B1. Group 1 has only two HI rows, so 1 and
// 3 run out.
TEST_F(SearchRules, RepeatedSegmentSearch) {
  EXPECT_EQ(repeatedSegmentSearch(table, 12, 1, 1, "HI", "BF", 1, 2, 2), "A1");
  EXPECT_EQ(repeatedSegmentSearch(table, 12, 1, 1, "HI", "BF", 2, 2, 2), "B1");
  EXPECT_EQ(repeatedSegmentSearch(table, 12, 1, 2, "HI", "BF", 1, 2, 2), "B1");
  EXPECT_EQ(repeatedSegmentSearch(table, 12, 1, 1, "HI", "BF", 3, 2, 2), "");
}

// The run goes back from the given row to the HL of the billing provider on row 8 and takes in
// both groups, not only the one asked from. Its end is row 38, the last row of the table.
TEST_F(SearchRules, BillingProviderRun) {
  RowRange run = billingProviderRun(table, 32);
  EXPECT_EQ(run.first, 8u);
  EXPECT_EQ(run.end, 38u);
  EXPECT_EQ(billingGroupSearch(table, run, 1, "HL", "", "NM1", "85", 4), "BILLER");
  // The second HL of the run is the subscriber on row 12, and no NM1*85 follows it.
  EXPECT_EQ(billingGroupSearch(table, run, 2, "HL", "", "NM1", "85", 4), "");
  EXPECT_EQ(billingGroupSearch(table, run, 1, "NM1", "85", "REF", "G2", 3), "LEG1");
  EXPECT_EQ(billingGroupSearch(table, run, 1, "NM1", "85", "N3", "", 2), "");  // next NM1 ends
  // Although the run was requested from group 2, the search starts at its first row and so meets
  // the NM1*IL of group 1.
  EXPECT_EQ(billingGroupFollowOnSearch(table, run, "HL", "NM1", "IL", "N3", 2), "ELM");
  // The provider has two REF rows, 10 and 11. The next REF in the run is on row 16, beyond another
  // HL and other NM1 rows, and is not counted as the third.
  EXPECT_EQ(billingGroupReferenceSearch(table, run, "NM1", "85", 3, 2), "LEG1");
  EXPECT_EQ(billingGroupReferenceSearch(table, run, "NM1", "85", 3, 3), "");
}

// The last argument of headerSearch sets how far it looks: with 1 it ends at the first HL on row
// 8, with 2 it goes on to the NM1*85 on row 9. headerReferenceSearch takes no such argument and
// reaches that row by itself; its last argument is the ordinal of the REF.
TEST_F(SearchRules, HeaderSearches) {
  EXPECT_EQ(headerSearch(table, "ST", "837", 3, "", "", 1), "0001");
  EXPECT_EQ(headerSearch(table, "NM1", "41", 2, "N3", "", 1), "SUB ST");
  EXPECT_EQ(headerSearch(table, "NM1", "40", 2, "N3", "", 1), "");  // next NM1 ends the walk
  EXPECT_EQ(headerSearch(table, "NM1", "85", 4, "", "", 1), "");    // after the first HL
  EXPECT_EQ(headerSearch(table, "NM1", "85", 4, "", "", 2), "BILLER");
  EXPECT_EQ(headerReferenceSearch(table, "NM1", "85", 2, 1), "EI");
  EXPECT_EQ(headerReferenceSearch(table, "NM1", "85", 3, 2), "LEG1");
  EXPECT_EQ(headerReferenceSearch(table, "NM1", "85", 3, 3), "");  // an HL ends the search
  EXPECT_EQ(headerReferenceSearch(table, "NM1", "87", 3, 1), "");
}

}  // namespace
}  // namespace vellumar::claims837
