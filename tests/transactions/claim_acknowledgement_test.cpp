// The 277CA claim acknowledgement: which 277s it is, its claims under their levels, the listing
// line and summary, and the detail with every code in words.

#include "transactions/claim_acknowledgement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "transactions/claim_acknowledgement_lines.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

using Lines = std::vector<std::string>;

// Two kinds of input feed these tests: small interchanges built in memory by set277, for one rule
// at a time, and a stored file that the fixture class loads anew for each of its tests. Either way
// the text becomes a segment table, acknowledgedClaims collects the claims from that table, and
// the listing and detail functions turn the claims into lines. The detail needs the table as well
// as the claims, and claims carry row positions, so the two must come from the same load.
const std::string kFixture =
    std::string(VELLUMAR_TEST_DATA_DIR) + "/claim_acknowledgement/two-claims.277";

// The guide goes into both GS08 and ST03, so a case cannot have the group and the set disagree.
// The blanks in the ISA are part of its fixed-width format and must stay. The body has to end with
// its own "~", because SE follows directly. SE01 stays 9 however many segments the body adds, so
// these texts suit only reading that does not depend on that count.
std::string set277(const std::string& guide, const std::string& body) {
  return "ISA*00*          *00*          *ZZ*A              *ZZ*B              "
         "*261202*0800*^*00501*"
         "000000001*0*T*:~GS*HN*A*B*20261202*0800*1*X*" +
         guide + "~ST*277*0001*" + guide + "~BHT*0085*08*1*20261202*0800*TH~" + body +
         "SE*9*0001~GE*1*1~IEA*1*000000001~";
}

// A subscriber level (22) decides against an acknowledgement, even under guide 005010X214 with a
// PT level below it. Without one, either sign is enough in these cases: the guide alone with no
// claim, or a PT level under 005010X212.
TEST(ClaimAcknowledgement, IsTheTwoSevenSevenWithoutSubscriberLevels) {
  struct Case {
    const char* name;
    std::string x12;
    bool acknowledgement;
  };
  // The third element of an HL is its level code: HL*2*1*21*1 is level 2 under parent 1 with code
  // 21, the information receiver. Code 20 is the source, 19 the provider, 22 the subscriber and PT
  // the patient.
  const Case cases[] = {
      {"patient level", set277("005010X214", "HL*1**20*1~HL*2*1*21*1~HL*3*2*19*1~HL*4*3*PT~"),
       true},
      {"the guide alone, no claim", set277("005010X214", "HL*1**20*1~"), true},
      {"patient level under another guide", set277("005010X212", "HL*1**20*1~HL*2*1*PT~"), true},
      {"a subscriber level keeps the designed listing",
       set277("005010X214", "HL*1**20*1~HL*2*1*22*0~HL*3*2*PT~"), false},
      {"a claim status response", set277("005010X212", "HL*1**20*1~HL*2*1*22*0~"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isClaimAcknowledgement(testing::tableFrom(c.x12)), c.acknowledgement);
  }
}

// The rejecting codes are not a plain range: A5 lies between A4 and A6 and does not reject. An
// empty category does not reject either.
TEST(ClaimAcknowledgement, RejectingCategories) {
  for (const char* code : {"A3", "A4", "A6", "A7", "A8", "E0", "E1", "D0"}) {
    EXPECT_TRUE(isRejectingCategory(code)) << code;
  }
  for (const char* code : {"A0", "A1", "A2", "A5", ""}) {
    EXPECT_FALSE(isRejectingCategory(code)) << code;
  }
}

// The entity codes of the 5010 277 guides read in words, those the claim status view's list
// lacks (41, PRP) as well as those it has.
TEST(ClaimAcknowledgement, EntityCodesOfTheGuidesInWords) {
  struct Case {
    const char* entity;
    const char* words;
  };
  // Q9Q is there for the fallback: an unlisted code is still shown, with fixed words in place of a
  // name.
  const Case cases[] = {{"41", "Submitter"},     {"PRP", "Primary Payer"},
                        {"AY", "Clearinghouse"}, {"85", "Billing Provider"},
                        {"QC", "Patient"},       {"Q9Q", "entity code not listed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entity);
    // The status sits on the receiver's level (21), not on the claim's, so the detail of claim 1
    // must also show the statuses of the levels above it. The entity is the third component of
    // STC01: for 41 the segment is STC*A1:20:41 and the expected line ends in "Entity 41 :
    // Submitter".
    const x12::SegmentTable table = testing::tableFrom(
        set277("005010X214", std::string("HL*1**20*1~HL*2*1*21*1~NM1*41*2*SUBMITTER~STC*A1:20:") +
                                 c.entity + "~HL*3*2*19*1~HL*4*3*PT~NM1*QC*1*DOE*JANE~"));
    const std::vector<AcknowledgedClaim> claims = acknowledgedClaims(table);
    // The single PT level makes the single claim; the detail below is asked for claim 1 and has
    // nothing to show without it.
    ASSERT_EQ(claims.size(), 1u);
    const Lines detail = claimAcknowledgementDetail(table, claims, 1);
    EXPECT_NE(std::find(detail.begin(), detail.end(),
                        std::string("            Entity ") + c.entity + " : " + c.words),
              detail.end());
  }
}

class ClaimAcknowledgementFile : public ::testing::Test {
 protected:
  void SetUp() override {
    x12::LoadedFile loaded = x12::loadX12File(kFixture);
    // A fatal failure in SetUp makes the framework skip the test body, so no test goes on to index
    // into an empty claim list.
    ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded);
    m_table = std::move(loaded.table);
    // Read from m_table, not from loaded.table, whose content has been moved away by now.
    m_claims = acknowledgedClaims(m_table);
  }
  x12::SegmentTable m_table;
  // Positions such as claim.end and provider.first are rows of m_table; replacing the table
  // without reading the claims again would leave them pointing at the wrong rows.
  std::vector<AcknowledgedClaim> m_claims;
};

TEST_F(ClaimAcknowledgementFile, ReadsEveryClaimUnderItsProvider) {
  // Fatal on a wrong count, since the lines below index up to m_claims[2].
  ASSERT_EQ(m_claims.size(), 3u);
  EXPECT_EQ(m_claims[0].patientControlNumber, "NWFP-1001");
  EXPECT_EQ(m_claims[0].charge(), "125.50");
  EXPECT_TRUE(m_claims[0].accepted());
  EXPECT_EQ(m_claims[0].payerClaimControlNumber, "PAYER-CLAIM-77");
  EXPECT_EQ(m_claims[1].patientControlNumber, "NWFP-1002");
  EXPECT_FALSE(m_claims[1].accepted());
  ASSERT_EQ(m_claims[1].statuses.size(), 1u);
  // STC01 and STC10; STC11 is empty.
  ASSERT_EQ(m_claims[1].statuses[0].statuses.size(), 2u);
  // The outer index picks the STC segment, the inner one a status within it: A7:562:85 is at 0 and
  // A3:21 at 1.
  EXPECT_EQ(m_claims[1].statuses[0].statuses[1].category, "A3");
  EXPECT_EQ(m_claims[1].statuses[0].message, "PROVIDER NPI NOT ON FILE");
  ASSERT_EQ(m_claims[1].serviceLines.size(), 1u);
  EXPECT_EQ(m_claims[1].serviceLines[0].procedure, "HC:97110");
  EXPECT_EQ(m_claims[1].serviceLines[0].lineItemControl, "1");
  // The third claim comes under the second provider, the first two under the first.
  EXPECT_EQ(m_claims[0].provider.first, m_claims[1].provider.first);
  // Ranges are compared by their first row, so equality means the same level in the file and not
  // just the same name.
  EXPECT_NE(m_claims[2].provider.first, m_claims[0].provider.first);
  EXPECT_EQ(m_claims[2].receiver.first, m_claims[0].receiver.first);
  // A claim's rows end with its set: the trailer is not one of them.
  EXPECT_EQ(m_table.identifier(m_claims[2].claim.end), "SE");
}

TEST_F(ClaimAcknowledgementFile, ListsEachClaimWithItsStatusInWords) {
  const ClaimAcknowledgementListing listing = buildClaimAcknowledgementListing(m_claims);
  // Neighbouring literals without a comma join into one string, so these are three lines, one for
  // each claim. Adding a comma inside an entry would split it and break the comparison.
  const Lines expected{
      "QUILL, AVERY M                 NWFP-1001            125.50       A2:20 Accepted for "
      "processing.",
      "MARSH, ELLIS                   NWFP-1002            80.00        A7:562:85 Entity's "
      "National "
      "Provider Identifier (NPI). Note: This code requires use of an Entity Code.",
      "FENN, ROBIN                    OTHER-9              45.00        A3:21 Missing or invalid "
      "information. Note: At least one other status code is required to identify the missing or "
      "invalid information.",
  };
  EXPECT_EQ(listing.lines, expected);
  // The charges are 125.50 + 80.00 + 45.00 = 250.50. Only the A2 claim counts as accepted; A7 and
  // A3 are both rejections.
  EXPECT_EQ(listing.summary, "3 claims: 1 accepted, 2 rejected; charges $250.50");
  // An empty claim list gives one line of notice, not an empty listing.
  EXPECT_EQ(buildClaimAcknowledgementListing({}).lines, Lines{"No Claims Acknowledged"});
  // The header's column starts six characters to the right of the same column in a listing line,
  // so column widths have to change in both together.
  EXPECT_EQ(claimAcknowledgementListHeader().find("Patient Control No."),
            6 + listing.lines[0].find("NWFP-1001"));
}

TEST_F(ClaimAcknowledgementFile, DetailNamesEveryLevelAndEveryCode) {
  // Claims are numbered from 1 here, so 2 means m_claims[1].
  const Lines detail = claimAcknowledgementDetail(m_table, m_claims, 2);
  // Each line is looked up on its own, blanks included; neither the order of the lines nor extra
  // lines would fail this test. The words for 453 come from statusCodeWords, so their exact text
  // is not fixed here.
  const Lines wanted{
      "Claim 2 of 3 : Rejected",
      "Information Source : EXAMPLE HEALTH PLAN",
      "      Received : 12/01/2026",
      "Information Receiver : NORTHWIND FAMILY PRACTICE",
      "      Rejected Amount : 80.00",
      "Provider : NORTHWIND FAMILY PRACTICE",
      "      National Provider Identifier : 1234567893",
      "Patient : ELLIS MARSH",
      "      Patient Control Number : NWFP-1002",
      "      Status : A7:562:85",
      "            Category A7 : Acknowledgement/Rejected for Invalid Information - The "
      "claim/encounter has invalid information as specified in the Status details and has been "
      "rejected.",
      "            Entity 85 : Billing Provider",
      "      Further Status : A3:21",
      "            Action : U Reject",
      "            Message : PROVIDER NPI NOT ON FILE",
      "      Clearinghouse Trace Number : CH-0002",
      "      Service Line 1 : HC:97110  Charge 80.00  Units 1",
      "                  Status 453 : " + statusCodeWords("453"),
      "            Line Item Control Number : 1",
  };
  for (const std::string& line : wanted) {
    EXPECT_NE(std::find(detail.begin(), detail.end(), line), detail.end()) << line;
  }
  // The second provider and its claim are not part of claim 2.
  EXPECT_EQ(std::find(detail.begin(), detail.end(), "Provider : DANA ORLEY"), detail.end());
  // With three claims, 4 and 0 are the nearest numbers outside the range on either side; both give
  // no lines at all.
  EXPECT_TRUE(claimAcknowledgementDetail(m_table, m_claims, 4).empty());
  EXPECT_TRUE(claimAcknowledgementDetail(m_table, m_claims, 0).empty());
}

TEST(ClaimAcknowledgementTexts, CodesAndValuesInWords) {
  // An empty entity leaves no trailing colon, and the words are those of status code 20, not of
  // category A1.
  EXPECT_EQ(statusWords({"A1", "20", ""}), "A1:20 Accepted for processing.");
  EXPECT_EQ(statusWords({"A1", "99999", ""}), "A1:99999 status code not listed");
  EXPECT_EQ(categoryWords("ZZ"), "category not listed");
  EXPECT_EQ(acknowledgedAmount("125.0"), "125.00");
  // Text that is not an amount comes back unchanged, so the reader still sees what the file said.
  EXPECT_EQ(acknowledgedAmount("abc"), "abc");
  EXPECT_EQ(acknowledgedDate("20261120"), "11/20/2026");
  EXPECT_EQ(acknowledgedDate("20261120-20261121"), "11/20/2026 - 11/21/2026");
  // Four digits are not a full date and are returned as they are; only the eight-digit forms above
  // are rearranged, singly or on both sides of a hyphen.
  EXPECT_EQ(acknowledgedDate("2026"), "2026");
}

}  // namespace
}  // namespace vellumar::transactions
