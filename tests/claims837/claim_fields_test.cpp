// The claim field accessor over small 837 fixtures: a table of names per catalogue group, the
// dispatch between claim and transaction level, and user-defined fields.
#include "claims837/claim_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "claims837/claim_field_context.h"
#include "support/test_support.h"
#include "x12/code_list_dictionary.h"

namespace vellumar::claims837 {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Must stay above the fixtures. They append it while they are being initialized, and objects at
// namespace scope in one source file are initialized in the order of their definitions.
const std::string kTrailer = "SE*1*0001~GE*1*1~IEA*1*000000001~";

// One billing provider; group 1: subscriber with two professional claims, group 2: a patient.
const std::string kProfessional =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0001*005010X222A1~"
    "BHT*0019*00*BATCH1*20240101*1200*CH~"
    "NM1*41*2*SUBMITTER CO*****46*S123~PER*IC*JANE*TE*5551234*EM*J@X.COM~"
    "NM1*40*2*RECEIVER INC*****46*R456~"
    "HL*1**20*1~NM1*85*2*BILLING CLINIC*****XX*1234567893~N3*1 MAIN ST~"
    "N4*SPRINGFIELD*IL*62701~REF*EI*111223333~"
    "NM1*87*2*PAYTO CLINIC*****XX*9876543210~N3*PO BOX 9~N4*CHICAGO*IL*60601~"
    "HL*2*1*22*0~SBR*P*18*GRP1*ACME PLAN*****CI~"
    "NM1*IL*1*DOE*JOHN*Q***MI*SUB001~N3*12 ELM ST~N4*PEORIA*IL*61601~DMG*D8*19800101*M~"
    "REF*SY*123456789~NM1*PR*2*BIG PAYER*****PI*PAY01~"
    "CLM*ACCT1*100***11:B:1*Y*A*Y*Y*P*AA:EM~DTP*431*D8*20231201~DTP*454*D8*20231215~"
    "REF*G1*AUTH1~REF*D9*CLEAR1~NTE*ADD*NOTE ONE~AMT*F5*10~"
    "HI*ABK:25000*ABF:4019*ABF:7820*ABF:A1*ABF:A2*ABF:A3*ABF:A4*ABF:A5*ABF:A6*ABF:Z10~"
    "NM1*DN*1*REFER*RAY****XX*1111111111~REF*0B*RLIC~"
    "NM1*82*1*RENDER*RITA****XX*5555555555~REF*0B*LIC1~REF*G2*PROV2~REF*ZZ~"
    "NM1*77*2*LOCATION ONE*****XX*7777777777~N3*5 SITE RD~N4*URBANA*IL*61801~"
    "SBR*S*01*GRP2*SECOND PLAN*MB~AMT*D8*4~AMT*D*3~OI***Y*P**Y~"
    "NM1*IL*1*DOE*JANET~N3*99 OTHER ST~NM1*PR*2*OTHER PAYER*****PI*PAY02~N3*1 PAYER WAY~"
    "N4*DENVER*CO*80201~"
    "LX*1~SV1*HC:99213:25*60*UN*1*11**1:2~DTP*472*D8*20240102~REF*6R*LINE1~"
    "LX*2~SV1*HC:85025*40*UN*2***1~DTP*472*RD8*20240103-20240105~HCP*00*35**REP1~"
    "CLM*ACCT2*25.5***11:B:1*N*N*N*N~DTP*431*D8*20231101~NTE*ADD*NOTE TWO~HI*ABK:E119~"
    "LX*1~SV1*HC:99214*25.5*UN*1***1~"
    "HL*3*1*22*1~SBR*S*01*GRP3~NM1*IL*1*SMITH*ANN~NM1*PR*2*THIRD PAYER~"
    "HL*4*3*23*0~PAT*19~NM1*QC*1*SMITH*TIM*R~N3*3 KID LN~N4*PEORIA*IL*61602~"
    "DMG*D8*20100101*M~CLM*ACCT3*80***11:B:1~LX*1~SV1*HC:99212*80*UN*1***1~" +
    kTrailer;

// Several rows are doubled on purpose. The HI*ABJ segment holds R51 and R52, so ADMITDX shows
// which of the two is read, and there are two HI*BE segments so that VALUECODE01 and VALUECODEB01
// can differ (80 and 01). The second service line has no procedure code and counts in DA rather
// than UN.
const std::string kInstitutional =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1*X*005010X223A2~ST*837*0002*005010X223A2~"
    "BHT*0019*00*INST1*20240101*1200*CH~NM1*41*2*SUBMITTER CO~NM1*40*2*RECEIVER INC~"
    "HL*1**20*1~NM1*85*2*HOSPITAL~HL*2*1*22*0~SBR*P*18*******MC~NM1*IL*1*DOE*JOHN~"
    "NM1*PR*2*MEDICARE~CLM*PCN1*500***13:A:1**A*Y*Y~DTP*434*RD8*20240101-20240103~"
    "DTP*435*DT*202401010800~CL1*1*7*01~REF*EA*MRN1~K3*ABCDEFGHIJ~HI*ABK:I10~"
    "HI*ABJ:R51*ABJ:R52~HI*ABF:E119*ABF:J449*ABF:N179~HI*BBR:0DTJ0ZZ:D8:20240102~"
    "HI*BBQ:0W9G3ZZ:D8:20240101*BBQ:0B110F4:D8:20240102*BBQ:3E033GC:D8:20240103~"
    "HI*BQ:AAA*BQ:BBB*BQ:CCC~HI*BH:11:D8:20231231~HI*BE:80:::2*BE:A1:::150.00~"
    "HI*BE:01:::10~HI*BG:17*BG:39~NM1*71*1*ATTEND*ANNA****XX*2222222222~REF*0B*ALIC~"
    "LX*1~SV2*0450*HC:99284:25*300*UN*1*300~DTP*472*D8*20240101~"
    "LX*2~SV2*0300**200*DA*2~" +
    kTrailer;

// ST has no third element here, so the claim type Dental cannot come from ST. The first line lists
// three surfaces for one tooth and the second lists none, which separates fields numbered by
// surface from fields numbered by line.
const std::string kDental =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1*X*005010X224A2~ST*837*0003~"
    "BHT*0019*00*D1*20240101*1200*CH~NM1*41*2*SUB~NM1*40*2*REC~HL*1**20*1~"
    "NM1*85*2*DENTIST~HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~NM1*PR*2*DELTA~"
    "CLM*D1*150***11:B:1~DTP*573*D8*20240201~LX*1~SV3*AD:D2391*150~TOO*JP*3*M:O:D~"
    "LX*2~SV3*AD:D1110:XX*80~TOO*JP*14~" +
    kTrailer;

// Two billing providers with one subscriber each: the claim groups start at the HL*20 rows.
const std::string kTwoBillers =
    isaHeader() +
    "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0004~"
    "BHT*0019*00*TB*20240101*1200*CH~NM1*41*2*SUB~NM1*40*2*REC~"
    "HL*1**20*1~NM1*85*2*FIRST BILLER*****XX*111~N3*1 A ST~N4*AURORA*IL*60501~REF*EI*T1~"
    "REF*G2*L1~NM1*87*2*FIRST PAYTO~REF*G2*PT1~"
    "HL*2*1*22*0~SBR*P*18~NM1*IL*1*ONE*AL~CLM*X1*10~"
    "HL*3**20*1~NM1*85*2*SECOND BILLER*****XX*222~N3*2 B ST~N4*JOLIET*IL*60431~REF*EI*T2~"
    "HL*4*3*22*0~SBR*P*18~NM1*IL*1*TWO*BO~CLM*X2*20~CLM*X3*30~" +
    kTrailer;

// The last value is the element to return, counted from 1 with the segment ID as the first. In
// NTE*ADD*NOTE ONE, position 3 is the note text, and in NM1*41*2*SUBMITTER CO, position 4 is the
// name. The third value is the qualifier that the segment must carry, and the fourth is the loop,
// which decides whether the field is read per claim or per set.
const std::vector<UserDefinedField> kUserFields = {
    {"MYNOTE", "NTE", "ADD", "2300", "3"},
    {"MYSENDER", "NM1", "41", "1000A", "4"},
};

// Keys of both the table map and the context map. A new fixture also needs an entry in
// SetUpTestSuite, because context() looks it up with at(), which throws on a missing key.
enum Fixture { Professional, Institutional, Dental, TwoBillers };
// Chooses the entry point under test: Claim goes through claimField and Set through
// transactionField.
enum Level { Claim, Set };

// Group and ordinal both count from 1, and the ordinal restarts in each group: group 2, ordinal 1
// of the professional fixture is ACCT3, not ACCT1. Rows at Set level must still give an ordinal,
// but it is not passed on. Out-of-range values are used deliberately to pin what comes back when
// nothing is there.
struct FieldCase {
  Fixture fixture;
  Level level;
  int group;
  int ordinal;
  const char* name;
  const char* expected;
};

// Takes the expected text from the 837 code dictionary instead of spelling it out. If the
// dictionary had no entry, expected and actual could both be empty and still agree, so callers
// pair a comparison with a check that the field is not empty. The result is copied into a string
// of its own for the comparison.
std::string describe837(int entry, int element, std::string_view code) {
  return std::string(x12::describe(x12::kDictionary837, entry, element, 0, code));
}

// Parsing happens once for the suite, while contexts are made anew for each test. Tests therefore
// share the parsed tables but never a context, and state gathered by reads in one test cannot
// affect another.
class ClaimFields : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of the suite. The tables are held through a
  // pointer so that they are built here rather than during static initialization.
  static void SetUpTestSuite() {
    s_tables = new std::map<Fixture, x12::SegmentTable>{
        {Professional, tableFrom(kProfessional)},
        {Institutional, tableFrom(kInstitutional)},
        {Dental, tableFrom(kDental)},
        {TwoBillers, tableFrom(kTwoBillers)},
    };
  }
  // Runs after the last test object is gone. Since the contexts are members of those objects, the
  // tables outlive every context made from them, however a context refers to its table.
  static void TearDownTestSuite() {
    delete s_tables;
    s_tables = nullptr;
  }

  // Builds the context on first use and returns the same one for the rest of the test, so
  // successive reads in a case table run on a context that earlier reads have already used. The
  // reference stays valid when further fixtures are added, because each context has its own
  // allocation.
  ClaimFieldContext& context(Fixture fixture) {
    // Indexing inserts an empty pointer for a fixture not seen before, and that empty pointer is
    // what triggers the construction below.
    auto& slot = m_contexts[fixture];
    if (!slot) slot = std::make_unique<ClaimFieldContext>(s_tables->at(fixture), kUserFields);
    return *slot;
  }

  std::string read(const FieldCase& c) {
    ClaimFieldContext& ctx = context(c.fixture);
    // The argument order differs from the case rows: a row lists group and then ordinal, but
    // claimField takes ordinal and then group. The row with group 1, ordinal 2 becomes
    // claimField(ctx, 2, 1, name). Both are plain ints, so the compiler would not notice a swap.
    return c.level == Claim ? claimField(ctx, c.ordinal, c.group, c.name)
                            : transactionField(ctx, c.group, c.name);
  }

  // Uses EXPECT, so one wrong row does not hide the rows after it. The message names the field,
  // group, ordinal and level because every row fails at the same source line.
  void check(std::span<const FieldCase> cases) {
    for (const FieldCase& c : cases) {
      EXPECT_EQ(read(c), c.expected) << c.name << " group " << c.group << " claim " << c.ordinal
                                     << (c.level == Set ? " (transaction level)" : "");
    }
  }

  static std::map<Fixture, x12::SegmentTable>* s_tables;
  std::map<Fixture, std::unique_ptr<ClaimFieldContext>> m_contexts;
};

// A static data member declared in the class needs this one definition. It stays null until
// SetUpTestSuite runs.
std::map<Fixture, x12::SegmentTable>* ClaimFields::s_tables = nullptr;

// Lookups stay inside the group: group 1 has two claims, so ordinal 3 gives an empty string rather
// than ACCT3 from group 2. MULTICLAIMTOTAL belongs to the group and not to the claim: asked for
// claim 2 it still gives 100 + 25.5 = 125.5, and for group 2 it gives 80.
TEST_F(ClaimFields, ClaimAndClaimCodes) {
  // Composed values: the bill type joins the place code and the frequency, so 11:B:1 gives 111 and
  // 13:A:1 gives 131. The split amount puts a space for the decimal point and adds 00 only when
  // there is no fraction, so 100 becomes "100 00" but 25.5 becomes "25 5". K3DATA_3_4 takes four
  // characters from the third, CDEF, and K3DATA_9_5 stops at the end of the data with IJ.
  const FieldCase cases[] = {
      {Professional, Claim, 1, 1, "CLAIMID", "ACCT1"},
      {Professional, Claim, 1, 2, "CLAIMID", "ACCT2"},  // ordinal 2: the second CLM
      {Professional, Claim, 1, 3, "CLAIMID", ""},
      {Professional, Claim, 1, 2, "CLAIMAMT", "25.5"},
      {Professional, Claim, 1, 1, "CLAIMAMTDDDDDD_CC", "100 00"},
      {Professional, Claim, 1, 2, "CLAIMAMTDDDDDD_CC", "25 5"},
      {Professional, Claim, 1, 2, "MULTICLAIMTOTAL", "125.5"},
      {Professional, Claim, 2, 1, "MULTICLAIMTOTAL", "80"},
      {Professional, Claim, 1, 1, "CLEARINGIDNUMBER", "CLEAR1"},
      {Professional, Claim, 1, 1, "PATSIGNATURESOURCE", "P"},
      {Professional, Claim, 1, 1, "RELATEDCAUSECODE", "AA:EM"},
      {Professional, Claim, 1, 1, "CLAIMIDX", "ACCT1"},  // a longer name reads its listed prefix
      {Professional, Claim, 1, 1, "POSCODE", "11"},
      {Professional, Claim, 1, 1, "FACILITYCODEQUALIFIER", "B"},
      {Professional, Claim, 1, 1, "FREQUENCYCODE", "1"},
      {Professional, Claim, 1, 1, "TYPEOFBILL", "111"},
      {Professional, Claim, 1, 1, "POSDESC", "Office"},
      {Professional, Claim, 1, 1, "SEGMENTNOTE", "M"},
      {Professional, Claim, 1, 1, "PRINCIPALDX", "25000"},
      {Institutional, Claim, 1, 1, "PRINCIPALDX", "I10"},
      {Institutional, Claim, 1, 1, "ADMITDX", "R52"},
      {Institutional, Claim, 1, 1, "ECODE", ""},
      {Institutional, Claim, 1, 1, "FACILITYCODEVALUE", "13"},
      {Institutional, Claim, 1, 1, "TYPEOFBILL", "131"},
      {Institutional, Claim, 1, 1, "K3DATA", "ABCDEFGHIJ"},
      {Institutional, Claim, 1, 1, "K3DATA_3_4", "CDEF"},
      {Institutional, Claim, 1, 1, "K3DATA_9_5", "IJ"},
      {Professional, Claim, 1, 1, "PAYERPRIORPAYMENT", ""},
  };
  check(cases);
}

// An absent value does not look the same for each field. A missing discharge date gives an empty
// string, but ADMISSIONTYPE on a claim without CL1 gives "Error = " with its trailing space, so
// callers cannot test for emptiness alone.
TEST_F(ClaimFields, DatesIndicatorsAndReferences) {
  // Each indicator has its own wording: on claim 2 the code N reads as "No" for the signature but
  // as "Not Assigned" for the assignment. RELATEDCAUSE describes just the first code of AA:EM,
  // whereas RELATEDCAUSECODE returns the composite whole. A date range such as the statement date
  // comes back unsplit, with its hyphen.
  const FieldCase cases[] = {
      {Professional, Claim, 1, 1, "ONSETOFILLNESDATE", "20231201"},
      // Ordinal 2 skips the group's first DTP, then takes the next DTP*431: claim 2's.
      {Professional, Claim, 1, 2, "ONSETOFILLNESDATE", "20231101"},
      {Professional, Claim, 1, 1, "INITIALTREATMENTDATE", "20231215"},
      {Professional, Claim, 1, 1, "PROVSIGNATUREONFILE", "Yes"},
      {Professional, Claim, 1, 2, "PROVSIGNATUREONFILE", "No"},
      {Professional, Claim, 1, 1, "PROVACCEPTASSIGNMENTCODE", "Assigned"},
      {Professional, Claim, 1, 2, "PROVACCEPTASSIGNMENTCODE", "Not Assigned"},
      {Professional, Claim, 1, 1, "BENEFITINDICATOR", "Yes"},
      {Professional, Claim, 1, 2, "RELEASEOFINFORMATION", "No"},
      {Professional, Claim, 1, 1, "RELATEDCAUSE", "Auto Accident"},
      {Professional, Claim, 1, 1, "PRIORAUTHORIZATIONNUMBER", "AUTH1"},
      {Professional, Claim, 1, 1, "PATIENTAMOUNTPAID", "10"},
      {Professional, Claim, 1, 1, "CLAIMNOTEADD", "NOTE ONE"},
      {Professional, Claim, 1, 1, "ADMISSIONTYPE", "Error = "},
      {Institutional, Claim, 1, 1, "STATEMENTDATE", "20240101-20240103"},
      {Institutional, Claim, 1, 1, "ADMISSIONDATETIME", "202401010800"},
      {Institutional, Claim, 1, 1, "ADMISSIONTYPECODE", "1"},
      {Institutional, Claim, 1, 1, "ADMISSIONTYPE", "Emergency"},
      {Institutional, Claim, 1, 1, "ADMISSIONSOURCE", "Emergency Room"},
      {Institutional, Claim, 1, 1, "PATIENTSTATUSCODE", "01"},
      {Institutional, Claim, 1, 1, "PATIENTSTATUS",
       "Discharged to home or self care (routine discharge)"},
      {Institutional, Claim, 1, 1, "MEDICALRECORDNUMBER", "MRN1"},
      {Institutional, Claim, 1, 1, "DISCHARGEDATE", ""},
      {Dental, Claim, 1, 1, "CLAIMPAIDDATE", "20240201"},
  };
  check(cases);
}

// The number at the end of a name picks a code within one HI segment, and a letter before it can
// pick another segment of the same kind. Without a number, as in OTHERDX, nothing is read. A
// number past the last code gives an empty string and does not run on into the next segment:
// VALUECODE03 is empty although a second HI*BE follows.
TEST_F(ClaimFields, HiFamiliesAndDiagnoses) {
  // The _XX form puts a space after the third character: 25000 becomes "250 00" and 4019 becomes
  // "401 9". Dates and amounts sit further along in the same composite as their code: in
  // BBQ:3E033GC:D8:20240103 the date is the fourth part, and in BE:A1:::150.00 the amount is the
  // fifth, so the empty parts between must be counted. The segment letter may be lower case, as
  // VALUECODEb01 shows, though the rest of the name may not.
  const FieldCase cases[] = {
      {Professional, Claim, 1, 1, "DX1", "25000"},
      {Professional, Claim, 1, 1, "DX2", "4019"},
      {Professional, Claim, 1, 1, "DX10", "Z10"},  // the tenth code, not DX1's
      {Professional, Claim, 1, 1, "DX1_XX", "250 00"},
      {Professional, Claim, 1, 1, "DX2_XX", "401 9"},
      {Professional, Claim, 1, 1, "DXDATE", ""},
      {Professional, Claim, 1, 1, "OTHERDX01", ""},  // HI*ABK is not an HI*ABF segment
      {Institutional, Claim, 1, 1, "OTHERDX01", "E119"},
      {Institutional, Claim, 1, 1, "OTHERDX03", "N179"},
      {Institutional, Claim, 1, 1, "OTHERDX13", ""},
      {Institutional, Claim, 1, 1, "OTHERDX", ""},
      {Institutional, Claim, 1, 1, "OTHERDXB01", ""},  // the lettered form reads HI*BF only
      {Institutional, Claim, 1, 1, "PRINCIPLEPROC", "0DTJ0ZZ"},
      {Institutional, Claim, 1, 1, "OTHERPROCDATE03", "20240103"},
      {Institutional, Claim, 1, 1, "OTHERPROCDATE01", "20240101"},
      {Institutional, Claim, 1, 1, "OTHERPROC03", "CCC"},  // HI*BO, else HI*BQ
      {Institutional, Claim, 1, 1, "OTHERPROCA02", "BBB"},
      {Institutional, Claim, 1, 1, "OTHERPROCB02", ""},
      {Institutional, Claim, 1, 1, "OCCURRENCECODE01", "11"},
      {Institutional, Claim, 1, 1, "OCCURRENCEDATE01", "20231231"},
      {Institutional, Claim, 1, 1, "VALUECODE02", "A1"},
      {Institutional, Claim, 1, 1, "VALUECODE03", ""},
      {Institutional, Claim, 1, 1, "VALUECODEB01", "01"},  // the second HI*BE
      {Institutional, Claim, 1, 1, "VALUECODEb01", "01"},
      {Institutional, Claim, 1, 1, "VALUEAMOUNT02", "150.00"},
      {Institutional, Claim, 1, 1, "VALUEAMOUNTB01", "10"},
      {Institutional, Claim, 1, 1, "CONDITIONCODE02", "39"},
      {Institutional, Claim, 1, 1, "TREATMENTCODE01", ""},
  };
  check(cases);
}

// The two groups cover both family shapes. In group 1 the subscriber is the patient (SBR02 is 18),
// so the PAT fields are empty instead of repeating the subscriber. In group 2 the patient has an
// HL level of its own, and PATFNAME gives TIM from there while the subscriber is ANN.
TEST_F(ClaimFields, SubscriberPayerPatientAndOtherPayer) {
  // The PRIMARY and SECONDARY names choose an SBR by its first element, P or S. P finds the
  // subscriber's own SBR ahead of the claim, S finds the one inside ACCT1, and TERTIARY finds
  // none. Compare OIPAYERADDR1 with SECONDARYPAYERADDR1: the first gives 99 OTHER ST, the other
  // subscriber's street, and the second gives 1 PAYER WAY, which follows the payer's own NM1.
  const FieldCase cases[] = {
      {Professional, Claim, 1, 1, "SUBMI", "Q"},  // NM105, not the submitter
      {Professional, Claim, 1, 2, "SUBMI", "Q"},  // always claim ordinal 1
      {Professional, Claim, 1, 1, "SUBMITTERNAME", ""},
      {Professional, Set, 1, 1, "SUBMITTERNAME", "SUBMITTER CO"},
      {Professional, Claim, 1, 1, "SUBLNAME", "DOE"},
      {Professional, Claim, 1, 1, "SUBFNAME", "JOHN"},
      {Professional, Claim, 1, 1, "SUBID", "SUB001"},
      {Professional, Claim, 1, 1, "SUBADDR1", "12 ELM ST"},
      {Professional, Claim, 1, 1, "SUBCITY", "PEORIA"},
      {Professional, Claim, 1, 1, "SUBST", "IL"},
      {Professional, Claim, 1, 1, "SUBZIP", "61601"},
      {Professional, Claim, 1, 1, "SUBDOB", "19800101"},
      {Professional, Claim, 1, 1, "SUBSEX", "M"},
      {Professional, Claim, 1, 1, "SUBSSN", "123456789"},
      {Professional, Claim, 1, 1, "SUBORDERCODE", "P"},
      {Professional, Claim, 1, 1, "SUBORDER", "Primary"},
      {Professional, Claim, 1, 1, "SUBREL", "Self"},
      {Professional, Claim, 1, 1, "SUBGROUPID", "GRP1"},
      {Professional, Claim, 1, 1, "SUBGROUPNAME", "ACME PLAN"},
      {Professional, Claim, 1, 1, "SUBCLMTYPECODE", "CI"},
      {Dental, Claim, 1, 1, "SUBCLMTYPECODE", ""},
      {Dental, Claim, 1, 1, "SUBCLMTYPE", ""},
      {Professional, Claim, 1, 1, "PAYERNAME", "BIG PAYER"},
      {Professional, Claim, 1, 1, "PAYERID", "PAY01"},
      {Professional, Claim, 1, 1, "PAYERST", ""},
      {Professional, Claim, 1, 1, "PATLNAME", ""},  // the subscriber is the patient
      {Professional, Claim, 2, 1, "SUBLNAME", "SMITH"},
      {Professional, Claim, 2, 1, "PATLNAME", "SMITH"},
      {Professional, Claim, 2, 1, "PATFNAME", "TIM"},
      {Professional, Claim, 2, 1, "PATMI", "R"},
      {Professional, Claim, 2, 1, "PATCITY", "PEORIA"},
      {Professional, Claim, 2, 1, "PATZIP", "61602"},
      {Professional, Claim, 2, 1, "PATDOB", "20100101"},
      {Professional, Claim, 2, 1, "PATMSTAT", ""},
      // Other payer: AMT qualifiers compare by prefix, so "D" takes AMT*D8 first.
      {Professional, Claim, 1, 1, "COBPAYERPAIDAMT", "4"},
      {Professional, Claim, 1, 1, "COBDISCOUNTAMT", "4"},
      {Professional, Claim, 1, 1, "OISUBLNAME", "DOE"},
      {Professional, Claim, 1, 1, "OISUBFNAME", "JANET"},
      {Professional, Claim, 1, 1, "OIPAYERNAME", "OTHER PAYER"},
      {Professional, Claim, 1, 1, "OIPAYERID", "PAY02"},
      {Professional, Claim, 1, 1, "OIPAYERADDR1", "99 OTHER ST"},  // the first N3 after OI
      {Professional, Claim, 1, 1, "OIPAYERCITY", "DENVER"},
      // Other insurance by payer order
      {Professional, Claim, 1, 1, "PRIMARYSUBLNAME", "DOE"},
      {Professional, Claim, 1, 1, "PRIMARYGROUPID", "GRP1"},
      {Professional, Claim, 1, 1, "PRIMARYSUBCITY", "PEORIA"},
      {Professional, Claim, 1, 1, "PRIMARYSUBDOB", "19800101"},
      // The payer's own loop has no N4: the facility's further on is not the payer's address.
      {Professional, Claim, 1, 1, "PRIMARYPAYERCITY", ""},
      {Professional, Claim, 1, 1, "PRIMARYPAYERADDR1", ""},
      {TwoBillers, Claim, 1, 1, "PRIMARYSUBCITY", ""},  // nor the next billing provider's
      {Professional, Claim, 1, 1, "SECONDARYGROUPNAME", "SECOND PLAN"},
      {Professional, Claim, 1, 1, "SECONDARYINSURANCETYPECODE", "MB"},
      {Professional, Claim, 1, 1, "SECONDARYSUBFNAME", "JANET"},
      {Professional, Claim, 1, 1, "SECONDARYPAYERNAME", "OTHER PAYER"},
      {Professional, Claim, 1, 1, "SECONDARYPAYERADDR1", "1 PAYER WAY"},
      {Professional, Claim, 1, 1, "TERTIARYPAYERNAME", ""},
  };
  check(cases);
  ClaimFieldContext& ctx = context(Professional);
  // The professional subscriber has CI in SBR09. The dental one has no SBR09, so its code and
  // description are both expected to be empty in the table above.
  EXPECT_EQ(claimField(ctx, 1, 1, "SUBCLMTYPE"), describe837(25, 9, "CI"));
  EXPECT_FALSE(claimField(ctx, 1, 1, "SUBCLMTYPE").empty());
  // Ordinal 1, group 2: the claim of the dependent patient, whose PAT segment holds 19.
  EXPECT_EQ(claimField(ctx, 1, 2, "PATREL"), describe837(47, 1, "19"));
  EXPECT_FALSE(claimField(ctx, 1, 2, "PATREL").empty());
}

// Numbered secondary IDs count the REF rows that follow the provider's NM1. The rendering provider
// has three, 0B, G2 and ZZ, so number 2 gives PROV2 and number 4 gives nothing. The number is
// required: RENSECONDARYIDCODE alone is empty.
TEST_F(ClaimFields, ProvidersOfTheClaim) {
  // The third REF of the rendering provider has a qualifier but no value. Its code is still
  // returned as ZZ, while its type description is empty, so a code being present does not promise
  // a description. NM1*77 feeds the SERVICELOCATION names here, and FACILITYNAME does not pick it
  // up.
  const FieldCase cases[] = {
      {Professional, Claim, 1, 1, "REFLNAME", "REFER"},
      {Professional, Claim, 1, 1, "REFID", "1111111111"},
      {Professional, Claim, 1, 1, "REFIDCODE", "1111111111"},  // no IDCODE: reads REFID
      {Professional, Claim, 1, 1, "REFIDTYPE", "National Provider ID"},
      {Professional, Claim, 1, 1, "REFSECONDARYIDCODE1", "0B"},
      {Professional, Claim, 1, 1, "REFSECONDARYID1", "RLIC"},
      {Professional, Claim, 1, 1, "REFSECONDARYID2", ""},
      {Professional, Claim, 1, 1, "RENLNAME", "RENDER"},
      {Professional, Claim, 1, 1, "RENFNAME", "RITA"},
      {Professional, Claim, 1, 1, "RENIDTYPECODE", "XX"},
      {Professional, Claim, 1, 1, "RENSECONDARYIDCODE1", "0B"},
      {Professional, Claim, 1, 1, "RENSECONDARYID2", "PROV2"},
      {Professional, Claim, 1, 1, "RENSECONDARYIDCODE3", "ZZ"},
      {Professional, Claim, 1, 1, "RENSECONDARYIDTYPE3", ""},  // a REF without REF02
      {Professional, Claim, 1, 1, "RENSECONDARYIDCODE4", ""},
      {Professional, Claim, 1, 1, "RENSECONDARYIDCODE", ""},
      {Professional, Claim, 1, 1, "SERVICELOCATIONNAME", "LOCATION ONE"},
      {Professional, Claim, 1, 1, "SERVICELOCATIONCITY", "URBANA"},
      {Professional, Claim, 1, 1, "SERVICELOCATIONID", "7777777777"},
      {Professional, Claim, 1, 1, "FACILITYNAME", ""},
      {Institutional, Claim, 1, 1, "ATTENDLNAME", "ATTEND"},
      {Institutional, Claim, 1, 1, "ATTENDSECONDARYID1", "ALIC"},
      {Institutional, Claim, 1, 1, "OPERATELNAME", ""},
      // Providers after the claim: nothing follows an HL after the claim here.
      {Professional, Claim, 1, 1, "CLAIMBILLINGPROVIDERNAME", ""},
      {Professional, Claim, 1, 1, "CLAIMBILLINGPROVIDERSECONDARYIDCODE1", "EI"},
      {Professional, Claim, 1, 1, "CLAIMPAYTOPROVIDERSECONDARYIDCODE1", ""},
  };
  check(cases);
  ClaimFieldContext& ctx = context(Professional);
  EXPECT_EQ(claimField(ctx, 1, 1, "RENSECONDARYIDTYPE1"), describe837(111, 2, "0B"));
  // The second REF carries G2, and this checks only that some description is found for it.
  EXPECT_FALSE(claimField(ctx, 1, 1, "RENSECONDARYIDTYPE2").empty());
}

TEST_F(ClaimFields, ServiceLinesAndClaimType) {
  const FieldCase cases[] = {
      {Professional, Claim, 1, 1, "CLAIMTYPE", "Professional"},
      {Institutional, Claim, 1, 1, "CLAIMTYPE", "Institutional"},
      {Dental, Claim, 1, 1, "CLAIMTYPE", "Dental"},
      {Professional, Claim, 1, 3, "CLAIMTYPE", "Claim Type Error"},
      {Professional, Claim, 1, 1, "PROC1", "99213"},
      {Professional, Claim, 1, 1, "PROC2", "85025"},
      {Professional, Claim, 1, 1, "PROC3", ""},
      {Professional, Claim, 1, 1, "PROC", ""},  // no line number
      {Professional, Claim, 1, 2, "PROC1", "99214"},
      {Professional, Claim, 1, 1, "PPROC1", "99213"},
      {Professional, Claim, 1, 1, "MODA1", "25"},
      {Professional, Claim, 1, 1, "MODB1", ""},
      {Professional, Claim, 1, 1, "AMT1", "60"},
      {Professional, Claim, 1, 1, "DDDDDD_CC1", "60 00"},
      {Professional, Claim, 1, 1, "UNITS2", "2"},
      {Professional, Claim, 1, 1, "POSLINECODE1", "11"},
      {Professional, Claim, 1, 1, "POSLINEDESC1", "Office"},
      {Professional, Claim, 1, 1, "DXLINK1", "1"},
      {Professional, Claim, 1, 1, "SUPDXLINKB1", "2"},
      {Professional, Claim, 1, 1, "DOS1", "20240102"},
      {Professional, Claim, 1, 1, "MM_DD_YY_DOSF1", "01 02 24"},
      {Professional, Claim, 1, 1, "MM_DD_YY_DOST1", ""},  // a single date has no end
      {Professional, Claim, 1, 1, "MM_DD_YY_DOSF2", "01 03 24"},
      {Professional, Claim, 1, 1, "MM_DD_YY_DOST2", "01 05 24"},
      {Professional, Claim, 1, 1, "LINEITEMCONTROLNUMBER1", "LINE1"},
      {Professional, Claim, 1, 1, "LINEITEMCONTROLNUMBER2", ""},
      {Professional, Claim, 1, 1, "PRICEAMT2", "35"},
      {Professional, Claim, 1, 1, "PRICEREF2", "REP1"},
      {Institutional, Claim, 1, 1, "ILINE1", "SV2"},
      {Institutional, Claim, 1, 1, "ILINE3", ""},
      {Institutional, Claim, 1, 1, "IREVCODE1", "0450"},
      {Institutional, Claim, 1, 1, "IPROCTYPE1", "HC"},
      {Institutional, Claim, 1, 1, "IPROC1", "99284"},
      {Institutional, Claim, 1, 1, "IMODA1", "25"},
      {Institutional, Claim, 1, 1, "IAMT1", "300"},
      {Institutional, Claim, 1, 1, "IUNITSTYPE1", "Unit"},
      {Institutional, Claim, 1, 1, "IUNITSTYPE2", "Days"},
      {Institutional, Claim, 1, 1, "IUNITS2", "2"},
      {Institutional, Claim, 1, 1, "IUNITSRATE1", "300"},
      {Institutional, Claim, 1, 1, "IDOS1", "20240101"},
      {Dental, Claim, 1, 1, "DPROC1", "D2391"},
      {Dental, Claim, 1, 1, "DMODA2", "XX"},
      {Dental, Claim, 1, 1, "DAMT2", "80"},
      {Dental, Claim, 1, 1, "TOOTH1", "3"},
      {Dental, Claim, 1, 1, "TOOTH2", "14"},
      {Dental, Claim, 1, 1, "TOOTHSURFACE1", "Mesial"},
      {Dental, Claim, 1, 1, "TOOTHSURFACE2", "Occlusal"},
      {Dental, Claim, 1, 1, "TOOTHSURFACE3", "Distal"},
      {Dental, Claim, 1, 1, "TOOTHSURFACE4", ""},
      {Dental, Claim, 1, 1, "DLINEITEMCONTROLNUMBER", ""},
  };
  check(cases);
}

// Each entry point answers only for its own level. CLAIMID through transactionField and
// TSCONTROLNUMBER through claimField both give an empty string, just as an unknown name does, so a
// caller cannot tell a wrong level from an absent value.
TEST_F(ClaimFields, TransactionLevel) {
  // The submitter's PER segment holds two pairs of qualifier and number. SUBMITTERPHONE comes from
  // the TE pair, and the names ending in B read the pair after it. Group 2 still finds the billing
  // provider because both claim groups sit under the same one. Group 0 is below the first group
  // and yields nothing, even for a claim field.
  const FieldCase cases[] = {
      {Professional, Set, 1, 1, "TSCONTROLNUMBER", "0001"},
      {Professional, Set, 1, 1, "BHTREFID", "BATCH1"},
      {Professional, Set, 1, 1, "SUBMITTERID", "S123"},
      {Professional, Set, 1, 1, "SUBMITTERCONTACT", "JANE"},
      {Professional, Set, 1, 1, "SUBMITTERPHONE", "5551234"},
      {Professional, Set, 1, 1, "SUBMITTERCOMMQUALB", "EM"},
      {Professional, Set, 1, 1, "SUBMITTERCOMMNUMBERB", "J@X.COM"},
      {Professional, Set, 1, 1, "RECEIVERNAME", "RECEIVER INC"},
      {Professional, Set, 1, 1, "RECEIVERID", "R456"},
      {Professional, Set, 2, 1, "BILLINGPROVIDERNAME", "BILLING CLINIC"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERTYPE", "2"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERID", "1234567893"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERIDTYPE", "National Provider ID"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERCITY", "SPRINGFIELD"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERSECONDARYIDCODE1", "EI"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERSECONDARYID1", "111223333"},
      {Professional, Set, 1, 1, "BILLINGPROVIDERSECONDARYID2", ""},
      {Professional, Set, 1, 1, "PAYTOPROVIDERNAME", "PAYTO CLINIC"},
      {Professional, Set, 1, 1, "PAYTOPROVIDERZIP", "60601"},
      {Professional, Set, 1, 1, "CLAIMID", ""},  // claim level
      {Professional, Set, 1, 1, "NOSUCHFIELD", ""},
      {Professional, Claim, 1, 1, "TSCONTROLNUMBER", ""},
      {Professional, Claim, 0, 1, "CLAIMID", ""},
  };
  check(cases);
}

// Here each group has a billing provider of its own, which separates two sets of names:
// BILLINGPROVIDERNAME gives the first biller of the set even for group 2, while the HIERARCHIAL
// names follow the group, so the city for group 2 is JOLIET.
TEST_F(ClaimFields, BillingProviderGroup) {
  // Searches stop at the edge of a provider. The first biller has REF rows EI and G2, so its third
  // secondary ID is empty although another REF*G2 follows under the pay-to provider, where it is
  // read as PT1. Group 2 has no pay-to provider and gets an empty value rather than PT1 from group
  // 1.
  const FieldCase cases[] = {
      {TwoBillers, Claim, 1, 1, "SUBLNAME", "ONE"},
      {TwoBillers, Claim, 2, 2, "CLAIMID", "X3"},
      {TwoBillers, Claim, 9, 1, "SUBLNAME", "TWO"},  // above the last group: the last group
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERNAME", "FIRST BILLER"},
      {TwoBillers, Claim, 2, 1, "HIERARCHIALCLAIMBILLINGPROVIDERNAME", "SECOND BILLER"},
      // Through the transaction level the ordinal is the CLM count (2): the run's second HL.
      {TwoBillers, Set, 2, 1, "HIERARCHIALCLAIMBILLINGPROVIDERNAME", ""},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERID", "111"},
      {TwoBillers, Set, 2, 1, "HIERARCHIALCLAIMBILLINGPROVIDERCITY", "JOLIET"},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERIDTYPE", "National Provider ID"},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDCODE1", "EI"},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDCODE2", "G2"},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYID2", "L1"},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDCODE3", ""},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMPAYTOPROVIDERNAME", "FIRST PAYTO"},
      {TwoBillers, Set, 1, 1, "HIERARCHIALCLAIMPAYTOPROVIDERSECONDARYID1", "PT1"},
      {TwoBillers, Set, 2, 1, "HIERARCHIALCLAIMPAYTOPROVIDERSECONDARYID1", ""},
      {TwoBillers, Set, 0, 1, "HIERARCHIALCLAIMBILLINGPROVIDERNAME", ""},
      {TwoBillers, Set, 2, 1, "BILLINGPROVIDERNAME", "FIRST BILLER"},
  };
  check(cases);
  ClaimFieldContext& ctx = context(TwoBillers);
  EXPECT_EQ(claimCount(ctx, 1), 1);
  EXPECT_EQ(claimCount(ctx, 2), 2);
  // A group above the last is treated as the last, so 3 counts the two claims of group 2. This is
  // the same rule that makes group 9 read TWO in the table. Group 0 is not moved up to 1 and
  // counts no claims.
  EXPECT_EQ(claimCount(ctx, 3), 2);
  EXPECT_EQ(claimCount(ctx, 0), 0);
  // Ordinal 1, group 2: the second biller's first REF, which is EI as well. Its position in the
  // set differs from that of the first biller's REF.
  EXPECT_EQ(claimField(ctx, 1, 2, "HIERARCHIALCLAIMBILLINGPROVIDERSECONDARYIDTYPE1"),
            describe837(111, 2, "EI"));
}

// The loop of the definition decides which entry point answers, and the other one returns an empty
// string. Names match in any case and by their beginning, so mynote finds MYNOTE and MYSENDER2
// finds MYSENDER.
TEST_F(ClaimFields, UserDefinedFields) {
  // Ordinal 2 gives NOTE TWO because the first two claims have one NTE*ADD each, so the second
  // such row is also the one in the second claim.
  const FieldCase cases[] = {
      // Loop 2300: read per claim, counting NTE rows from the subscriber HL.
      {Professional, Claim, 1, 1, "MYNOTE", "NOTE ONE"},
      {Professional, Claim, 1, 2, "mynote", "NOTE TWO"},
      {Professional, Set, 1, 1, "MYNOTE", ""},
      // Loop 1000A: read once for the set.
      {Professional, Set, 1, 1, "MYSENDER", "SUBMITTER CO"},
      {Professional, Set, 2, 1, "MYSENDER2", "SUBMITTER CO"},
      {Professional, Claim, 1, 1, "MYSENDER", ""},
  };
  check(cases);
  // Same table, but a context without definitions. Both names are then unknown at either level,
  // which shows that the values above come from the definitions and not from the catalogue.
  ClaimFieldContext without(s_tables->at(Professional));
  EXPECT_EQ(claimField(without, 1, 1, "MYNOTE"), "");
  EXPECT_EQ(transactionField(without, 1, "MYSENDER"), "");
}

// One context serves reads that switch between levels, groups and ordinals. A value or a search
// position kept from one read must not show up in the next.
TEST_F(ClaimFields, RepeatedReadsGiveTheSameValues) {
  ClaimFieldContext& ctx = context(TwoBillers);
  // The first pass runs on a fresh context and the second on one that has already answered every
  // question, so both states must give equal results.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(transactionField(ctx, 1, "HIERARCHIALCLAIMBILLINGPROVIDERNAME"), "FIRST BILLER");
    EXPECT_EQ(claimField(ctx, 1, 2, "HIERARCHIALCLAIMBILLINGPROVIDERNAME"), "SECOND BILLER");
    // Differs from the line above only in the ordinal, 2 instead of 1, and must come back empty
    // rather than repeat SECOND BILLER from the read just before it.
    EXPECT_EQ(claimField(ctx, 2, 2, "HIERARCHIALCLAIMBILLINGPROVIDERNAME"), "");
    EXPECT_EQ(transactionField(ctx, 2, "SUBMITTERNAME"), "SUB");
  }
}

}  // namespace
}  // namespace vellumar::claims837
