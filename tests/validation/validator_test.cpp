// Validation of whole files: each mutation of a valid claim file found at its segment with the
// code a receiver would send, the envelope findings, and balancing of 837 and 835 amounts.
#include "validation/validator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::validation {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// A professional claim of two service lines that its guide accepts. Row = position + 2.
const std::string kClaimSet =
    "ST*837*0001*005010X222A1~BHT*0019*00*0123*20261213*1200*CH~"
    "NM1*41*2*SUBMITTER CLINIC*****46*S123~PER*IC*DESK*TE*5555550100~"
    "NM1*40*2*RECEIVER PLAN*****46*R456~HL*1**20*1~NM1*85*2*CITY CLINIC*****XX*1234567893~"
    "N3*1 MAIN ST~N4*SPRINGFIELD*IL*627011234~REF*EI*123456789~HL*2*1*22*0~"
    "SBR*P*18*******CI~NM1*IL*1*DOE*JANE****MI*M123~N3*2 OAK ST~N4*SPRINGFIELD*IL*62701~"
    "DMG*D8*19800101*F~NM1*PR*2*RECEIVER PLAN*****PI*R456~CLM*C1*100***11:B:1*Y*A*Y*Y~"
    "HI*ABK:J069~LX*1~SV1*HC:99213*60*UN*1***1~DTP*472*D8*20261201~LX*2~"
    "SV1*HC:87070*40*UN*1***1~DTP*472*D8*20261201~SE*26*0001~";

std::string claimFile(const std::string& set = kClaimSet) {
  return isaHeader() + "GS*HC*SENDER*RECEIVER*20261213*1200*1*X*005010X222A1~" + set +
         "GE*1*1~IEA*1*000000001~";
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Mutation {
  const char* name;
  std::string_view from, to;  // in the claim set
  std::size_t row;
  const char* segment;
  const char* element;  // "" for a segment's or set's own error
  const char* code;
  ErrorLevel level;
};

const Mutation kMutations[] = {
    {"wrong SE count", "SE*26*0001", "SE*25*0001", 28, "SE", "", "4", ErrorLevel::Set},
    {"HL parent that is no earlier HL", "HL*2*1*22*0", "HL*2*7*22*0", 13, "HL", "HL02", "7",
     ErrorLevel::Element},
    {"claim charge that is not the lines' sum", "CLM*C1*100*", "CLM*C1*100.01*", 20, "CLM", "CLM02",
     "I12", ErrorLevel::Element},
    {"segment identifier in lower case", "N3*2 OAK ST", "n3*2 OAK ST", 16, "n3", "", "1",
     ErrorLevel::Segment},
    {"required segment removed", "HI*ABK:J069~", "", 21, "HI", "", "3", ErrorLevel::Segment},
    {"unknown segment inserted", "N3*2 OAK ST~", "N3*2 OAK ST~ZZZ*1~", 17, "ZZZ", "", "1",
     ErrorLevel::Segment},
    {"bad code", "*19800101*F~", "*19800101*Q~", 18, "DMG", "DMG03", "7", ErrorLevel::Element},
    {"element too long", "SPRINGFIELD*IL*62701~", "SPRINGFIELD*ILL*62701~", 17, "N4", "N402", "5",
     ErrorLevel::Element},
    {"letter in an amount", "99213*60*", "99213*6O*", 23, "SV1", "SV102", "6", ErrorLevel::Element},
    {"impossible date", "D8*20261201~LX*2", "D8*20260231~LX*2", 24, "DTP", "DTP03", "8",
     ErrorLevel::Element},
    {"identification without its qualifier's partner", "****MI*M123~", "****MI~", 15, "NM1",
     "NM109", "2", ErrorLevel::Element},
    {"element the guide does not use", "SBR*P*18*******CI~", "SBR*P*18******12*CI~", 14, "SBR",
     "SBR08", "10", ErrorLevel::Element},
    {"more elements than defined", "REF*EI*123456789~", "REF*EI*123456789***X~", 12, "REF", "REF05",
     "3", ErrorLevel::Element},
    {"HL that says it has children but has none", "HL*2*1*22*0", "HL*2*1*22*1", 13, "HL", "HL04",
     "7", ErrorLevel::Element},
    {"blank before an identifier", "~N4*SPRINGFIELD*IL*62701~", "~ N4*SPRINGFIELD*IL*62701~", 17,
     "N4", "", "1", ErrorLevel::Segment},
    {"trailing separator", "DMG*D8*19800101*F~", "DMG*D8*19800101*F*~", 18, "DMG", "", "8",
     ErrorLevel::Segment},
    {"social security number not of the form the guide asks for", "DMG*D8*19800101*F~",
     "DMG*D8*19800101*F~REF*SY*12345~", 19, "REF", "REF02", "I12", ErrorLevel::Element},
};

class MutationTest : public ::testing::TestWithParam<Mutation> {};

TEST_P(MutationTest, IsFoundAtItsSegmentWithItsCode) {
  const Mutation& mutation = GetParam();
  const x12::SegmentTable table =
      tableFrom(claimFile(replaced(kClaimSet, mutation.from, mutation.to)));
  const ValidationReport report = validateTable(table);
  ASSERT_EQ(report.sets.size(), 1u);
  const SetResult& set = report.sets[0];
  EXPECT_FALSE(set.accepted());
  bool found = false;
  for (const ValidationError& error : set.errors) {
    if (error.row == mutation.row && error.segment == mutation.segment &&
        error.element == mutation.element && error.code == mutation.code &&
        error.level == mutation.level) {
      found = true;
      EXPECT_EQ(error.position, mutation.row - 2);
      EXPECT_FALSE(error.text.empty());
    }
  }
  EXPECT_TRUE(found) << mutation.name;
}

INSTANTIATE_TEST_SUITE_P(Mutations, MutationTest, ::testing::ValuesIn(kMutations),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(ValidatorTest, TheValidClaimFileHasNoError) {
  const ValidationReport report = validateTable(tableFrom(claimFile()));
  ASSERT_EQ(report.sets.size(), 1u);
  EXPECT_NE(report.sets[0].guide.find("X222A1"), std::string::npos) << report.sets[0].guide;
  EXPECT_EQ(report.sets[0].note, "");
  EXPECT_TRUE(report.sets[0].errors.empty()) << report.sets[0].errors.front().text;
  EXPECT_TRUE(report.envelopeErrors.empty());
  EXPECT_EQ(report.sets[0].control, "0001");
  EXPECT_EQ(report.sets[0].stRow, 3u);
  EXPECT_EQ(report.sets[0].seRow, 28u);
}

TEST(ValidatorTest, EnvelopeErrorsOutsideTheSetsBelongToTheGroupOrInterchange) {
  const std::string file =
      replaced(replaced(claimFile(), "GE*1*1~", "GE*2*1~"), "IEA*1*000000001", "IEA*1*000000002");
  const ValidationReport report = validateTable(tableFrom(file));
  ASSERT_EQ(report.envelopeErrors.size(), 2u);
  EXPECT_EQ(report.envelopeErrors[0].level, ErrorLevel::Group);
  EXPECT_EQ(report.envelopeErrors[0].code, "5");
  EXPECT_EQ(report.envelopeErrors[1].level, ErrorLevel::Interchange);
  EXPECT_EQ(report.envelopeErrors[1].code, "001");
  EXPECT_TRUE(report.sets[0].accepted());
  EXPECT_FALSE(report.accepted());
}

TEST(ValidatorTest, ASetWithoutItsTrailerIsRejectedAtItsHeader) {
  const std::string file = isaHeader() + "GS*HC*SENDER*RECEIVER*20261213*1200*1*X*005010X222A1~" +
                           kClaimSet.substr(0, kClaimSet.find("SE*")) + "GE*1*1~IEA*1*000000001~";
  const ValidationReport report = validateTable(tableFrom(file));
  ASSERT_EQ(report.sets.size(), 1u);
  ASSERT_FALSE(report.sets[0].errors.empty());
  EXPECT_EQ(report.sets[0].errors[0].code, "2");
  EXPECT_EQ(report.sets[0].errors[0].row, 3u);
  EXPECT_EQ(report.sets[0].lastRow, 27u);
}

TEST(ValidatorTest, AnInterchangeHeaderWithAnImpossibleDateIsAnInterchangeError) {
  const std::string file = replaced(claimFile(), "*261213*1200*", "*261313*1200*");
  const ValidationReport report = validateTable(tableFrom(file));
  ASSERT_EQ(report.envelopeErrors.size(), 1u);
  EXPECT_EQ(report.envelopeErrors[0].code, "014");
  EXPECT_EQ(report.envelopeErrors[0].element, "ISA09");
}

// The remittance: BPR02 150 = CLP04 80 + 70 less PLB 0; the first claim's lines balance.
const std::string kRemittanceSet =
    "ST*835*0001~BPR*I*150*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*"
    "20261215~TRN*1*12345*1512345678~DTM*405*20261214~N1*PR*PLAN NAME~N1*PE*CITY CLINIC*XX*"
    "1234567893~LX*1~CLP*C1*1*100*80**12*CLAIM1~NM1*QC*1*DOE*JANE~SVC*HC:99213*60*50~"
    "CAS*CO*45*10~SVC*HC:87070*40*30~CAS*CO*45*5*1*A2*5~CLP*C2*1*70*70**12*CLAIM2~"
    "NM1*QC*1*ROE*RICH~PLB*1234567893*20261231*WO:X1*0~SE*17*0001~";

std::string remittanceFile(const std::string& set) {
  return isaHeader() + "GS*HP*PAYER*CLINIC*20261215*1200*7*X*005010X221A1~" + set +
         "GE*1*7~IEA*1*000000001~";
}

struct BalancingCase {
  const char* name;
  std::string_view from, to;
  std::size_t row;  // 0: no balancing error
  const char* element;
};

const BalancingCase kBalancingCases[] = {
    {"balanced", "", "", 0, ""},
    {"line payment off by a cent", "SVC*HC:99213*60*50~", "SVC*HC:99213*60*50.01~", 12, "SVC03"},
    {"claim charge off", "CLP*C1*1*100*80*", "CLP*C1*1*101*80*", 10, "CLP04"},
    {"adjustment at claim level", "CLP*C2*1*70*70**12*CLAIM2~",
     "CLP*C2*1*75*70**12*CLAIM2~CAS*PR*1*5~", 0, ""},
    {"provider adjustment not taken from the payment", "WO:X1*0~", "WO:X1*20~", 4, "BPR02"},
    {"decimals compared exactly", "BPR*I*150*", "BPR*I*150.00*", 0, ""},
    // Their exact difference does not fit in 128 bits: no verdict rather than one from a wrapped
    // number.
    {"amounts too long to hold exactly", "SVC*HC:99213*60*50~",
     "SVC*HC:99213*99999999999999999999999999999*0.0000000001~", 0, ""},
};

class BalancingTest : public ::testing::TestWithParam<BalancingCase> {};

TEST_P(BalancingTest, RemittanceAmounts) {
  const BalancingCase& c = GetParam();
  std::string set = kRemittanceSet;
  if (!c.from.empty()) set = replaced(set, c.from, c.to);
  CheckChoice checks;
  checks.guide = false;
  checks.envelopes = false;
  const ValidationReport report = validateTable(tableFrom(remittanceFile(set)), checks);
  ASSERT_EQ(report.sets.size(), 1u);
  const std::vector<ValidationError>& errors = report.sets[0].errors;
  if (c.row == 0) {
    EXPECT_TRUE(errors.empty()) << errors.front().text;
    return;
  }
  ASSERT_EQ(errors.size(), 1u) << c.name;
  EXPECT_EQ(errors[0].row, c.row);
  EXPECT_EQ(errors[0].element, c.element);
  EXPECT_EQ(errors[0].code, "I12");
}

INSTANTIATE_TEST_SUITE_P(Remittances, BalancingTest, ::testing::ValuesIn(kBalancingCases));

TEST(ValidatorTest, A4010ClaimThatDoesNotBalanceMarksOnlyTheSegment) {
  std::string file = replaced(claimFile(replaced(kClaimSet, "CLM*C1*100*", "CLM*C1*90*")),
                              "005010X222A1~ST", "004010X098A1~ST");
  file = replaced(file, "*00501*", "*00401*");
  CheckChoice checks;
  checks.guide = false;
  const ValidationReport report = validateTable(tableFrom(file), checks);
  ASSERT_EQ(report.sets[0].errors.size(), 1u);
  EXPECT_EQ(report.sets[0].errors[0].level, ErrorLevel::Segment);
  EXPECT_EQ(report.sets[0].errors[0].code, "8");
  EXPECT_EQ(report.sets[0].errors[0].element, "CLM02");
}

// A dental claim has no guide of its own here; the institutional guide, the nearest of its set,
// would reject what a dental claim holds (SV3, a tooth's TOO), so it is checked for syntax and
// envelopes only. A GS08 that only lacks its errata (X222 for X222A1) is judged by the guide.
TEST(ValidatorTest, ANearGuideOfAnotherNumberDoesNotJudgeTheSet) {
  const std::string data = std::string(VELLUMAR_TEST_DATA_DIR) + "/claims837/";
  x12::LoadedFile dental = x12::loadX12File(data + "dental.837");
  ASSERT_EQ(dental.status, x12::LoadStatus::Loaded) << dental.message;
  const ValidationReport dentalReport = validateTable(dental.table);
  ASSERT_EQ(dentalReport.sets.size(), 1u);
  EXPECT_TRUE(dentalReport.sets[0].accepted());
  EXPECT_EQ(dentalReport.sets[0].note,
            "no implementation guide for GS08 005010X224A2; syntax and envelopes checked");

  std::ifstream in(data + "professional.837", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at; (at = text.find("005010X222A1")) != std::string::npos;) {
    text.replace(at, 12, "005010X222");  // GS08 and ST03
  }
  const vellumar::testing::TempFile file(text, "errata.837");
  x12::LoadedFile errata = x12::loadX12File(file.path());
  ASSERT_EQ(errata.status, x12::LoadStatus::Loaded) << errata.message;
  const ValidationReport errataReport = validateTable(errata.table);
  ASSERT_EQ(errataReport.sets.size(), 1u);
  EXPECT_FALSE(errataReport.sets[0].guide.empty());
  EXPECT_NE(errataReport.sets[0].note.find("the nearest of set 837"), std::string::npos);
}

}  // namespace
}  // namespace vellumar::validation

namespace vellumar::validation {
namespace {

TEST(ValidatorTest, ASetWithoutAGuideSaysWhatWasChecked) {
  std::string file = claimFile();
  file.replace(file.find("005010X222A1~ST"), 12, "005010X999Z9");
  file.replace(file.find("ST*837*0001*005010X222A1"), 24, "ST*123*0001");
  const ValidationReport report = validateTable(tableFrom(file));
  ASSERT_EQ(report.sets.size(), 1u);
  EXPECT_EQ(report.sets[0].note,
            "no implementation guide for GS08 005010X999Z9; syntax and envelopes checked");
  EXPECT_EQ(report.sets[0].guide, "");
}

}  // namespace
}  // namespace vellumar::validation

namespace vellumar::validation {
namespace {

// Our own claim files that stand for valid ones: every set accepted, nothing found in the
// envelopes.
TEST(ValidatorTest, OurValidClaimFilesAreValid) {
  const std::string data = std::string(VELLUMAR_TEST_DATA_DIR) + "/";
  for (const std::string& path :
       {data + "claims837/professional.837", data + "../../samples/two-claims.837"}) {
    SCOPED_TRACE(path);
    x12::LoadedFile loaded = x12::loadX12File(path);
    ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded) << loaded.message;
    const ValidationReport report = validateTable(loaded.table);
    EXPECT_TRUE(report.envelopeErrors.empty());
    ASSERT_FALSE(report.sets.empty());
    for (const SetResult& set : report.sets) {
      EXPECT_TRUE(set.accepted()) << set.errors.front().text;
    }
  }
}

}  // namespace
}  // namespace vellumar::validation
