// The 270/271 field accessors over a small eligibility response of ours: subscriber-loop fields,
// benefits, the file-level information receiver and reject reason.
#include "transactions/eligibility_fields.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

const std::string kBenefitsFile = std::string(VELLUMAR_TEST_DATA_DIR) + "/eligibility/benefits.271";

class EligibilityFieldsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test reads a table that did not
  // load.
  void SetUp() override {
    m_file = x12::loadX12File(kBenefitsFile);
    ASSERT_EQ(m_file.status, x12::LoadStatus::Loaded) << m_file.message;
  }
  // GoogleTest makes a new fixture for each test, so every test loads the file afresh and the
  // table lives as long as the test.
  x12::LoadedFile m_file;
};

// One field of one subscriber loop; loops count from 1.
struct LoopCase {
  std::size_t loop;
  const char* name;
  const char* value;
};

// Loop 2 lacks an address and a dependent that loop 1 has, so empty values there show that a
// search does not run back into the earlier loop. The unknown name and the missing loop 3 also
// read as empty, not as an error.
const LoopCase kLoopFields[] = {
    {1, "TRACEREFID", "93175-012547"},
    {1, "TRACEORGID", "9877281234"},
    {1, "TRACEREFRENCEID", "RESEARCH"},
    {1, "SUBLNAME", "DOE"},
    {1, "SUBFNAME", "JOHN"},
    {1, "SUBMI", "Q"},
    {1, "SUBIDQUAL", "MI"},
    {1, "SUBID", "123"},
    {1, "SUBADDIDCODE", "18"},
    {1, "SUBADDID", "PLAN77"},
    {1, "SUBADDIDCODEDESC", "Plan Number"},
    {1, "SUBADDR1", "12 ELM STREET"},
    {1, "SUBADDR2", "APT 4"},
    {1, "SUBCITY", "SPRINGFIELD"},
    {1, "SUBSTATE", "IL"},
    {1, "SUBZIP", "62701"},
    {1, "SUBDOB", "19700215"},
    {1, "SUBGENDER", "M"},
    {1, "ELIGIBILITYDATE", "20240101-20241231"},
    {1, "SERVICEDATE", ""},
    {1, "DEPLNAME", "DOE"},  // the dependent loop belongs to its subscriber
    {1, "DEPFNAME", "JANE"},
    {1, "DEPMI", "Q"},
    {1, "INQUIRYCODE", ""},
    {1, "REQVALRESPONSECODE", ""},  // never the next loop's AAA
    {1, "NOSUCHFIELD", ""},
    {2, "SUBIDQUAL", "ZZ"},
    {2, "SUBID", "R-55"},
    {2, "SUBADDR1", ""},
    {2, "REQVALRESPONSECODE", "Y"},
    {2, "REQVALREJECTREASONCODE", "72"},
    {2, "REQVALREJECTREASONDESC", "Invalid Missing Subscriber Insured ID"},
    {2, "REQVALFOLLOWUPCODE", "C"},
    {2, "INQUIRYCODE", "30"},
    {2, "INQUIRYDESC", "Health Benefit Plan Coverage"},
    {2, "DEPLNAME", ""},
    {3, "SUBLNAME", ""},
};

TEST_F(EligibilityFieldsTest, SubscriberLoopFields) {
  HierarchyItems items(m_file.table);
  // The count of 2 is what makes the loop 3 row of the table a request past the end.
  EXPECT_EQ(subscriberLoopCount(items), 2u);
  for (const LoopCase& c : kLoopFields) {
    SCOPED_TRACE(std::to_string(c.loop) + " " + c.name);
    EXPECT_EQ(subscriberLoopField(items, c.loop, c.name), c.value);
  }
}

// Benefits count from 1 within their subscriber loop, so 0 and 5 lie on either side of the four
// that loop 1 holds.
struct BenefitCase {
  std::size_t benefit;
  const char* name;
  const char* value;
};

// Codes and their descriptions are separate names: BENEFITCODE gives the raw "1" and BENEFIT its
// text "Active Coverage". Amounts come back as written in the file, "500.00" for benefit 2.
const BenefitCase kBenefits[] = {
    {1, "BENEFITCODE", "1"},
    {1, "BENEFIT", "Active Coverage"},
    {1, "COVERAGECODE", "IND"},
    {1, "COVERAGELEVEL", "Individual"},
    {1, "SERVICECODE", "30"},
    {1, "SERVICETYPE", "Health Benefit Plan Coverage"},
    {1, "INSURANCECODE", ""},
    {1, "INSURANCETYPE", ""},  // an empty code has no description
    {1, "DESCRIPTION", "Gold Plan"},
    {1, "AMOUNT", ""},
    {2, "BENEFIT", "Deductible"},
    {2, "TIMEPERIOD", "Calendar Year"},
    {2, "AMOUNT", "500.00"},
    {3, "COVERAGELEVEL", "Family"},
    {3, "INSURANCETYPE", "Health Maintenance Organization (HMO)"},
    {3, "TIMEPERIOD", "Visit"},
    {4, "BENEFIT", "Inactive"},  // the dependent's benefit
    {5, "BENEFITCODE", ""},
    {0, "BENEFITCODE", ""},
};

TEST_F(EligibilityFieldsTest, BenefitFields) {
  HierarchyItems items(m_file.table);
  // The dependent's benefit is counted with the subscriber's, which makes four; a loop without
  // benefits gives 0.
  EXPECT_EQ(benefitCount(items, 1), 4u);
  EXPECT_EQ(benefitCount(items, 2), 0u);
  for (const BenefitCase& c : kBenefits) {
    SCOPED_TRACE(std::to_string(c.benefit) + " " + c.name);
    EXPECT_EQ(benefitField(items, 1, c.benefit, c.name), c.value);
  }
}

TEST_F(EligibilityFieldsTest, FileLevelFields) {
  HierarchyItems items(m_file.table);
  EXPECT_EQ(fileLevelField(items, "LINE"), std::string(90, '-'));
  // Last name, first name, initial, joined by single blanks. The detail and the listing use
  // another form, as in "DOE Q. JANE".
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERNAME"), "WELBY MARCUS J");
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERIDTYPECODE"), "XX");
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERIDCODE"), "1234567893");
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERIDTYPEDESC"), "National Provider Identifier");
  // This AAA lies in loop 2, yet the file-level name finds it without being given a loop.
  EXPECT_EQ(fileLevelField(items, "REQVALREJECTREASONCODE"), "72");
  EXPECT_EQ(fileLevelField(items, "REQVALREJECTREASONDESC"),
            "Invalid Missing Subscriber Insured ID");
  // Loop 1 has the value DOE for this name, but a loop's field is not answered at file level.
  EXPECT_EQ(fileLevelField(items, "SUBLNAME"), "");
}

// Three receiver segments follow the payer: 1P with 111, FA with 222, and P5 with neither name nor
// identifier. The first would give WELBY MARCUS and 111, the last would give blanks; the expected
// values are those of FA, so an empty segment does not wipe out what was found.
TEST(EligibilityFields, ALaterReceiverQualifierReplacesAnEarlierOne) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() + "ST*271*0001~HL*1**20*1~NM1*PR*2*PAYER~HL*2*1*21*1~" +
                "NM1*1P*1*WELBY*MARCUS****XX*111~NM1*FA*2*GENERAL HOSPITAL*****FI*222~NM1*P5*2~" +
                "SE*6*0001~IEA*1*1~");
  HierarchyItems items(table);
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERNAME"), "GENERAL HOSPITAL");
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERIDCODE"), "222");
  // The description follows the qualifier chosen, whatever a later empty NM1 holds.
  EXPECT_EQ(fileLevelField(items, "INFORMATIONRECEIVERIDTYPEDESC"),
            "Federal Taxpayer Identification Number");
  // The set has no AAA, and an absent code gives an empty description too.
  EXPECT_EQ(fileLevelField(items, "REQVALREJECTREASONCODE"), "");
  EXPECT_EQ(fileLevelField(items, "REQVALREJECTREASONDESC"), "");
}

struct TypeCase {
  const char* code;
  const char* text;
};

// Codes outside the list come back behind "Code Error = ", so this text is not empty even for an
// empty code. Benefit descriptions differ: an empty code there gives an empty text.
const TypeCase kTypes[] = {
    {"24", "Employer Identification Number"},
    {"34", "Social Security Number"},
    {"FI", "Federal Taxpayer Identification Number"},
    {"PI", "Payor Identification"},
    {"PP", "Pharmacy Processor Number"},
    {"SV", "Service Provider Number"},
    {"XX", "National Provider Identifier"},
    {"ZZ", "Code Error = ZZ"},
    {"", "Code Error = "},
};

TEST(EligibilityFields, ReceiverIdTypeTexts) {
  for (const TypeCase& c : kTypes) EXPECT_EQ(receiverIdTypeText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace vellumar::transactions
