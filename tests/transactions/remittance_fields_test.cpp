// The remittance accessors: tables of claim-level, service-line and transaction-level cases over
// an 835 of four remittances we wrote, the counters, and the rules that need a fixture of their
// own (payer roles, the end of a follow-on search, remittances of a second set).
#include "transactions/remittance_fields.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "x12/code_lists.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

const std::string kFourRemittances =
    std::string(VELLUMAR_TEST_DATA_DIR) + "/remittance835/four-remittances.835";

// Loads the file once for the whole suite. The tests share the table as read-only data, and each
// builds its own RemittanceContext, so nothing a context keeps passes from one test to another.
class FourRemittances : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held through a pointer so that loading and release happen in the suite's set-up and
    // tear-down and not during static initialisation.
    s_file = new x12::LoadedFile(x12::loadX12File(kFourRemittances));
    ASSERT_EQ(s_file->status, x12::LoadStatus::Loaded) << s_file->message;
  }
  static void TearDownTestSuite() {
    delete s_file;
    s_file = nullptr;
  }
  // Valid between set-up and tear-down of the suite; outside that span the pointer is null.
  static const x12::SegmentTable& table() { return s_file->table; }
  static x12::LoadedFile* s_file;
};
x12::LoadedFile* FourRemittances::s_file = nullptr;

// --- Claim level --------------------------------------------------------------------------------

struct ClaimCase {
  // The 1-based number of the remittance in the file.
  int k;
  const char* name;
  const char* expected;
};

// An empty expectation stands for an element without a value, an occurrence that does not exist
// and an unknown name alike: the accessor reports none of them as an error. A numbered name needs
// a positive number, so CLMADJCODE0 and CLMADJCODEX are empty. The X forms add up a segment:
// remittance 1 has 10.5 as its first amount and 12.75 as the sum, so the other amounts of that CAS
// come to 2.25.
const ClaimCase kClaimCases[] = {
    // Dates and crossover carrier
    {1, "XOVERCARRIER", ""},
    {2, "CLAIMDATEREC", "20240101"},
    {1, "CLAIMMSTATEMENTPERIODSTART", "20231201"},
    {1, "CLAIMMSTATEMENTPERIODEND", "20231202"},
    // The claim-level CAS run: exact names read the first CAS, numbered ones the unbroken run
    {1, "CLMADJCODE", "45"},
    {1, "CLMADJCODE2", "1"},
    {1, "CLMADJCODE3", ""},
    {1, "CLMADJCODE0", ""},
    {1, "CLMADJCODEX", ""},
    {2, "CLMADJCODE1", "96"},
    {2, "CLMADJCODE2", ""},   // CAS, DTM, CAS: only the first run counts
    {3, "CLMADJCODE", "45"},  // the first CAS even under a service line
    {3, "CLMADJCODE1", ""},   // the run stops at the first SVC
    {1, "CLMADJAMT", "10.5"},
    {1, "CLMADJAMT2", "7.25"},
    {1, "CLMADJQTY", ""},
    {1, "CLMADJGRPCODE2", "PR"},
    {1, "CLMADJGRPDESC", "Contractual Obligations"},
    {1, "CLMADJGRPDESC2", "Patient Responsibility"},
    {4, "CLMADJGRPDESC", ""},
    // Sums of the six amounts and quantities, in the most precise text's decimals
    {1, "XCLMADJAMT1", "12.75"},
    {1, "XCLMADJAMT2", "7.25"},
    {1, "XCLMADJQTY1", ""},
    {3, "XCLMADJAMT1", ""},
    // CLP
    {1, "CLAIMPATCTL", "PAT1"},
    {1, "CLAIMSTATUSCODE", "1"},
    {1, "CLAIMSTATUSDESC", "Processed as Primary"},
    {1, "CLAIMSTATUS", "Processed as Primary"},
    {1, "CLAIMTOTALCHARGE", "100"},
    {1, "CLAIMTOTALCHARGEXYZ", "100"},  // a longer name reads the listed name it begins with
    {1, "CLAIMTOTALPAID", "80"},
    {1, "PATRESPONSIBLE", "20"},
    {1, "FILIND", "12"},
    {1, "PAYERCLAIMCODE", "PAYER001"},
    {1, "FACILITYTYPECODE", "11"},
    {1, "CLAIMFREQ", "1"},
    {1, "PATSTATCODE", ""},
    // Payer roles: 1 and 19 primary, 2 and 20 secondary, 3 and 21 tertiary
    {1, "PRIMARYCLAIMTOTALPAID", "80"},
    {1, "SECONDARYCLAIMTOTALPAID", ""},
    {2, "PRIMARYCLAIMPATCTL", ""},
    {2, "SECONDARYCLAIMPATCTL", ""},
    {2, "TERTIARYCLAIMPATCTL", ""},
    {3, "PRIMARYPAYERCLAIMCODE", "PAYER003"},
    {4, "TERTIARYCLAIMPATCTL", "PAT4"},
    {4, "PRIMARYCLAIMPATCTL", ""},
    // Parties
    {1, "SERVICEPROVIDERIDQUAL", "Health Care Financing Administration National"},
    {1, "SERVICEPROVIDERID", "NPI1"},
    {1, "SERVICEPROVIDER", "DOCTOR"},
    {1, "SUBIDQUALCODE", "MI"},
    {1, "SUBIDQUAL", "Member Identification Number"},
    {1, "SUBID", "SUB1"},
    {1, "SUBLNAME", "PUBLIC"},
    {1, "SUBFNAME", "JANE"},
    {1, "SUBMI", ""},
    {1, "PATIDQUALCODE", "MI"},
    {1, "PATID", "MEMBER1"},
    {1, "PATFNAME", "JOHN"},
    {1, "PATLNAME", "PUBLIC"},
    {1, "PATMI", "Q"},
    {1, "RENPROVBULESHIELDDID", "BS123"},
    {1, "RENPROVBLUECROSSID", ""},
    {1, "CLAIMSUPPLEMENTALAMTAU", "100"},
    {1, "CLAIMSUPPLEMENTALAMTZZ", ""},
    // MOA and MIA
    {1, "MOAMIATYPE", "O"},
    {2, "MOAMIATYPE", "N"},
    {1, "MOAREMARK1", "MA01"},
    {1, "MOAPERCENT", ""},
    // Outside the table
    {1, "NOSUCHFIELD", ""},
    {1, "", ""},
};

TEST_F(FourRemittances, ClaimLevelFields) {
  // One context answers all the cases although they move between remittances, so a value kept for
  // one remittance and returned for another would show up here.
  RemittanceContext context(table());
  for (const ClaimCase& c : kClaimCases) {
    EXPECT_EQ(remittanceClaimField(context, c.k, c.name), c.expected)
        << "remittance " << c.k << " " << c.name;
  }
}

// The expected text is taken from the code list, so rewording an entry does not break the test.
TEST_F(FourRemittances, FilingIndicatorDescriptionComesFromItsList) {
  RemittanceContext context(table());
  const std::string_view description =
      x12::describeCode(x12::CodeListId::kClaimFilingIndicator835, "12");
  // Without this check an unknown code would make both sides empty and the comparisons below would
  // pass without proving anything.
  ASSERT_FALSE(description.empty());
  EXPECT_EQ(remittanceClaimField(context, 1, "FILINDDESC"), description);
  EXPECT_EQ(remittanceClaimField(context, 1, "PRIMARYFILINDDESC"), description);
}

// The file has remittances 1 to 4, so 5 lies just past the end and 0 just before the start. Both
// read as empty, for claim fields and for line fields.
TEST_F(FourRemittances, ARemittanceNoRowCarriesReadsEmpty) {
  RemittanceContext context(table());
  EXPECT_EQ(remittanceClaimField(context, 5, "CLAIMPATCTL"), "");
  EXPECT_EQ(remittanceClaimField(context, 0, "CLAIMPATCTL"), "");
  EXPECT_EQ(remittanceLineField(context, 5, "PROCBILLEDAMT", 1), "");
}

// --- Service lines ------------------------------------------------------------------------------

struct LineCase {
  int k;
  const char* name;
  int line;  // the line number argument
  const char* expected;
};

const LineCase kLineCases[] = {
    // SVC: the number after the name wins over the argument when positive
    {1, "PROCBILLEDAMT", 1, "60"},
    {1, "PROCBILLEDAMT2", 0, "40"},
    {1, "PROCBILLEDAMT2", 1, "40"},
    {1, "PROCBILLEDAMT0", 2, "40"},
    {1, "PROCPAYAMT", 2, "30"},
    {1, "PROCUNITSPAID", 1, "1"},
    {1, "PROCUNITS2", 0, "2"},
    {1, "PROCUNITS", 2, "2"},
    {1, "PROCBILLEDAMT", 3, ""},
    {3, "PROCBILLEDAMT", 1, "30"},
    {2, "PROCBILLEDAMT", 1, ""},
    // SVC01 components
    {1, "PROCEDURE", 1, "99213"},
    {1, "PROCEDURECODE", 2, "87070"},
    {1, "PROCEDUREMODA", 1, "25"},
    {1, "PROCEDUREMODB", 1, "59"},
    {1, "PROCEDUREMODC", 1, ""},
    {1, "PROCEDUREDESCRIPTION", 1, "Office visit"},
    {1, "PROCEDUREMODA", 2, ""},
    // Segments under the line, up to the next SVC
    {1, "PROCALLOWEDAMT", 1, "55"},
    {1, "PROCALLOWEDAMT", 2, ""},
    {1, "PROCTAXAMT", 1, ""},  // AMT*T2 is not the tax
    {1, "PROCTOTALBEFORETAXESAMT", 1, "4"},
    {1, "DATEOFSERVICE", 2, "20231202"},
    {1, "PROCCTLNUMBER", 2, "LINE2"},
    {1, "PROCCTLNUMBER", 1, ""},
    {1, "PROCCOADJAMT", 1, "5"},
    {1, "PROCCOADJAMT", 2, "4"},
    // Patient responsibility by reason: CAS02 first, else CAS05
    {1, "PROCDEDUCTAMT", 1, "3"},
    {1, "PROCCOINSAMT", 1, "2"},
    {1, "PROCCOINSAMT", 2, "6"},
    {1, "PROCCOPAYAMT", 1, ""},
    {1, "PROCPROTHERAMT", 1, ""},
    // PROCADJ…: line n, occurrence k, triplet t
    {1, "PROCADJAMT1", 0, "5"},
    {1, "PROCADJAMT1.2", 0, "3"},
    {1, "PROCADJAMT1.2.2", 0, "2"},
    {1, "PROCADJCODE1.2.2", 0, "2"},
    {1, "PROCADJCODE1.2.0", 0, "1"},
    {1, "PROCADJGRPCODE1.2", 0, "PR"},
    {1, "PROCADJQTY1.2", 0, ""},
    {1, "PROCADJAMT1.3", 0, ""},
    {1, "PROCADJAMT1.0", 0, ""},
    {1, "PROCADJAMT1.1.7", 0, ""},
    {1, "PROCADJAMT", 2, "6"},
    {1, "XPROCADJAMT1", 0, "5"},
    {1, "XPROCADJAMT1.2", 0, "5"},
    {1, "XPROCADJAMT2.1", 0, "6"},
    {1, "XPROCADJQTY1", 0, ""},
    // LQ only with a number written after the name
    {1, "PROCREMARKCODE1", 0, "N130"},
    {1, "PROCREMARKCODE", 1, ""},
    {1, "PROCREMARKCODEA1", 0, ""},
    {1, "PROCCODELISTQUALIFIER1", 0, "HE"},
    {1, "PROCREMARKCODE2", 0, ""},
    {1, "NOSUCHFIELD", 1, ""},
};

TEST_F(FourRemittances, ServiceLineFields) {
  // As in the claim test, one context is reused while remittance and line change from case to
  // case.
  RemittanceContext context(table());
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(remittanceLineField(context, c.k, c.name, c.line), c.expected)
        << "remittance " << c.k << " " << c.name << " line " << c.line;
  }
}

// --- Transaction level --------------------------------------------------------------------------

struct SetCase {
  // There is no remittance number here, because these fields belong to the transaction set and are
  // asked for by name alone.
  const char* name;
  const char* expected;
};

// The provider adjustment names count in two ways. A bare digit picks the reason within the first
// PLB, so PROVADJREASONCODE2 is L6. With a letter, the letter picks the reason and the number the
// PLB, so PROVADJREASONCODEA2 is FB, the first reason of the second segment. PROVADJAMT2 and
// PROVADJAMTB1 therefore name the same amount, 2.5. For PROVADJREFID the digit is the number of
// the PLB itself.
const SetCase kSetCases[] = {
    {"SETCONTROLNUMBER", "0001"},
    {"TRANSHANDCODE", "Remittance Information Only"},
    {"TRANSTOTALPAYAMT", "150"},
    {"TRANSDC", "Credit"},
    {"TRANSPAYMETHOD", "Automated Clearing House"},
    {"TRANSDATE", "20240105"},
    {"TRACEREFID", "EFT123"},
    {"TRACEORGID", "1512345678"},
    {"TRACEREFRENCEID", "SUPP9"},
    {"RECEIVERID", "RECV01"},
    {"PRODDATE", "20240104"},
    {"PAYERNAME", "ACME INSURANCE"},
    {"PAYERADDRESS1", "100 MAIN ST"},
    {"PAYERADDRESS2", "SUITE 5"},
    {"PAYERCITY", "SPRINGFIELD"},
    {"PAYERSTATE", "IL"},
    {"PAYERZIPCODE", "62701"},
    {"PAYEENAME", "CITY CLINIC"},
    {"PAYEEIDQUAL", "Health Care Financing Administration National"},
    {"PAYEEID", "1234567890"},
    {"PAYEEADID", "111222333"},
    {"PAYEEADDRESS1", "1 CLINIC RD"},
    {"PAYEEADDRESS2", ""},
    {"PAYEECITY", "SHELBYVILLE"},
    // The first PLB by digit, the n-th by letter and number
    {"PROVADJREFID", "1234567890"},
    {"PROVADJREFID2", "1234567890"},
    {"PROVADJREFID3", ""},
    {"PROVADJPERIOD", "20241231"},
    {"PROVADJREASONCODE1", "WO"},
    {"PROVADJREASONID1", "ABC"},
    {"PROVADJAMT1", "-10"},
    {"PROVADJREASONCODE2", "L6"},
    {"PROVADJREASONID2", ""},
    {"PROVADJAMT2", "2.5"},
    {"PROVADJREASONCODEA2", "FB"},
    {"PROVADJREASONIDA2", "XYZ"},
    {"PROVADJAMTA2", "5"},
    {"PROVADJAMTB2", ""},
    {"PROVADJAMTB1", "2.5"},
    {"NOSUCHFIELD", ""},
};

TEST_F(FourRemittances, TransactionLevelFields) {
  RemittanceContext context(table());
  for (const SetCase& c : kSetCases) {
    EXPECT_EQ(remittanceSetField(context, c.name), c.expected) << c.name;
    // The second reading comes from what the first one found.
    EXPECT_EQ(remittanceSetField(context, c.name), c.expected) << c.name;
  }
  // Kept out of the table because its expected text comes from the code list, looked up with the
  // qualifier TJ.
  EXPECT_EQ(remittanceSetField(context, "PAYEEADIDQUAL"),
            x12::describeCode(x12::CodeListId::kPayeeAdditionalIdQualifier, "TJ"));
}

TEST_F(FourRemittances, Counters) {
  RemittanceContext context(table());
  EXPECT_EQ(remittanceCount(table()), 4u);
  // Agrees with the counts per remittance below: 2 + 0 + 1 + 0 service lines.
  EXPECT_EQ(countRowsBeginningWith(table(), 1, "SVC"), 3u);
  const int lines[] = {2, 0, 1, 0};
  // The provider adjustments stand at the end of the set and are counted for its last remittance;
  // the first three report 0.
  const int adjustments[] = {0, 0, 0, 2};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(serviceLineCount(context, k), lines[k - 1]) << k;
    EXPECT_EQ(providerAdjustmentCount(context, k), adjustments[k - 1]) << k;
  }
}

// --- Rules on small fixtures --------------------------------------------------------------------

const std::string kEnvelope =
    isaHeader() + "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~BPR*I*10*C*ACH~";
// The kEnvelope of these tests ends after BPR, so a test that needs parties or an LX writes them
// itself. The control numbers must match those of its ST and GS.
const std::string kTrailer = "SE*9*0009~GE*1*9~IEA*1*000000001~";

// The payer has no N3 of its own, and the one in the fixture follows the payee's N1. The search
// for the payer's address has to stop at that second N1; otherwise PAYEE STREET would be reported
// as the payer's address.
TEST(RemittanceFields, AFollowOnSearchEndsAtTheNextSegmentOfItsKind) {
  const x12::SegmentTable table = tableFrom(
      kEnvelope + "N1*PR*PAYER~N1*PE*PAYEE~N3*PAYEE STREET~LX*1~CLP*A*1*10*10~" + kTrailer);
  RemittanceContext context(table);
  EXPECT_EQ(remittanceSetField(context, "PAYERADDRESS1"), "");
  EXPECT_EQ(remittanceSetField(context, "PAYEEADDRESS1"), "PAYEE STREET");
}

// Each status is read through all three role names. At most one of them returns the claim number
// A; statuses 22 and 4 belong to no role, so all three are empty.
TEST(RemittanceFields, PayerRolesFollowTheClaimStatus) {
  struct Case {
    const char* status;
    const char* primary;
    const char* secondary;
    const char* tertiary;
  };
  const Case cases[] = {{"1", "A", "", ""},  {"19", "A", "", ""}, {"2", "", "A", ""},
                        {"20", "", "A", ""}, {"3", "", "", "A"},  {"21", "", "", "A"},
                        {"22", "", "", ""},  {"4", "", "", ""}};
  for (const Case& c : cases) {
    // The status is part of the segment text, so each case needs a table and a context of its own.
    const x12::SegmentTable table =
        tableFrom(kEnvelope + "CLP*A*" + c.status + "*10*10~" + kTrailer);
    RemittanceContext context(table);
    EXPECT_EQ(remittanceClaimField(context, 1, "PRIMARYCLAIMPATCTL"), c.primary) << c.status;
    EXPECT_EQ(remittanceClaimField(context, 1, "SECONDARYCLAIMPATCTL"), c.secondary) << c.status;
    EXPECT_EQ(remittanceClaimField(context, 1, "TERTIARYCLAIMPATCTL"), c.tertiary) << c.status;
  }
}

TEST(RemittanceFields, SumsKeepTheFinestDecimalsAndSigns) {
  // The first CAS leaves its quantity empty before reason 97, which shows that the triplets are
  // read by position: 10.5 and 2.25 are both amounts and add up to 12.75, with the two decimals of
  // the finer one.
  const x12::SegmentTable table =
      tableFrom(kEnvelope + "CLP*A*1*10*10~CAS*CO*45*10.5**97*2.25~CAS*OA*23*-1.125*1*A2*1.125*2~" +
                kTrailer);
  RemittanceContext context(table);
  EXPECT_EQ(remittanceClaimField(context, 1, "XCLMADJAMT1"), "12.75");
  // A sum of zero reads as empty, the same as no amounts at all, so a caller cannot tell the two
  // apart.
  EXPECT_EQ(remittanceClaimField(context, 1, "XCLMADJAMT2"), "");  // -1.125 + 1.125
  // The quantities are added separately from the amounts: 1 + 2 gives 3 even though the amounts of
  // this segment cancel out.
  EXPECT_EQ(remittanceClaimField(context, 1, "XCLMADJQTY2"), "3");
}

// The per-file numbering finds a remittance of a second set through the item start index.
TEST(RemittanceFields, RemittancesOfASecondSetAreFoundByTheirFileNumber) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0001~BPR*I*10*C*ACH~"
                "CLP*FIRST*1*10*10~SE*3*0001~ST*835*0002~BPR*I*20*C*ACH~CLP*SECOND*2*20*20~"
                "SVC*HC:1*20*20~SE*4*0002~GE*2*9~IEA*1*000000001~");
  // Without a second argument the numbering runs through the file, which makes the claim of the
  // second set number 2.
  RemittanceContext context(table);
  EXPECT_EQ(remittanceClaimField(context, 2, "CLAIMPATCTL"), "SECOND");
  // The service line stands in the second set as well, so counting has to start from the same
  // place as the claim lookup.
  EXPECT_EQ(serviceLineCount(context, 2), 1);
  // With per-set numbering over the same table both sets have a remittance 1, and the lookup
  // returns the one in the first set.
  RemittanceContext perSet(table, x12::ItemNumbering::Set);
  EXPECT_EQ(remittanceClaimField(perSet, 1, "CLAIMPATCTL"), "FIRST");
}

}  // namespace
}  // namespace vellumar::transactions
