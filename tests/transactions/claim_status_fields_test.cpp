// The 277 field accessors over a small claim status file of ours: claim-level fields of each
// response, service lines, and values that must come from the response's own rows.
#include "transactions/claim_status_fields.h"

#include <gtest/gtest.h>

#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

const std::string kStatusFile = std::string(VELLUMAR_TEST_DATA_DIR) + "/claim_status/status.277";

struct FieldCase {
  std::size_t response;
  const char* name;
  const char* value;
};

const FieldCase kFields[] = {
    // Response 1: subscriber with address, one STC with every element, two service lines.
    {1, "SUBLNAME", "DOE"},
    {1, "SUBFNAME", "JOHN"},
    {1, "SUBMI", "Q"},
    {1, "SUBIDCODE", "W1234567"},
    {1, "SUBADDR1", "12 ELM STREET"},
    {1, "SUBADDR2", "APT 4"},
    {1, "SUBCITY", "SPRINGFIELD"},
    {1, "SUBSTATE", "IL"},
    {1, "SUBZIP", "62701"},
    {1, "SUBDOB", "19700215"},
    {1, "SUBSEX", "M"},
    {1, "SUBPAYERCLAIMID", "PAYERCLM001"},
    {1, "SUBBILLTYPEID", "131"},
    {1, "SUBMRNO", ""},
    {1, "TRACEID", "CLM0001"},
    {1, "CLAIMSTATUSCODE1", "F2"},
    {1, "CLAIMSTATUSCODE2", "88"},
    {1, "CLAIMSTATUSCODE3", "IL"},
    {1, "CLAIMSTATUS1", "Finalized Denied"},
    {1, "CLAIMSTATUS2", " Entity not eligible for benefits for submitted dates of service. "},
    {1, "CLAIMSTATUS3", "Insured or Subscriber"},
    {1, "CLAIMTOTALAMOUNT", "150.00"},
    {1, "CLAIMPAYMENTAMOUNT", "0.00"},
    {1, "CLAIMPAYMENTMETHODCODE", "CHK"},
    {1, "CLAIMCHECKDATE", "20240112"},
    {1, "CLAIMCHECKNUMBER", "CHK778899"},
    {1, "DATERECEIVED", "01/05/2024"},
    {1, "CLAIMPERIODDATESTART", "01/01/2024"},
    {1, "DATEOFSERVICE", "01/02/2024"},
    {1, "PAYER", "ACME HEALTH PLAN"},
    {1, "PATLNAME", ""},
    {1, "NOSUCHFIELD", ""},
    // Response 2: the patient's address and demographics are never the subscriber's.
    {2, "SUBLNAME", "ROE"},
    {2, "SUBADDR1", ""},
    {2, "SUBDOB", ""},
    {2, "PATLNAME", "ROE"},
    {2, "PATFNAME", "ANN"},
    {2, "PATMI", "B"},
    {2, "PATADDR1", "9 OAK AVENUE"},
    {2, "PATCITY", "SHELBYVILLE"},
    {2, "PATZIP", "62565"},
    {2, "CLAIMTOTALAMOUNT", "75.00"},
    {2, "CLAIMSTATUS1", "Pending In Process"},
    {2, "CLAIMSTATUS2", "20 F2 Industry Status Code Not Found"},
    {2, "CLAIMSTATUS3", ""},
    {2, "DATEOFSERVICE", ""},  // a date range is not a date
    // The payer of a response is its own information source, not the next one.
    {2, "PAYER", "ACME HEALTH PLAN"},
    {2, "TRACEID", "CLM0002"},
    // Response 3, under the second payer.
    {3, "PAYER", "SECOND PAYER"},
    {3, "CLAIMSTATUS1", "Finalized Forward"},
    {3, "CLAIMSTATUS2", "One or more originally submitted procedure codes have been combined."},
    {3, "CLAIMSTATUS3", ""},
    {3, "CLAIMTOTALAMOUNT", "20.00"},
    // A response the file does not hold.
    {4, "SUBLNAME", ""},
    {4, "PAYER", ""},
    {4, "CLAIMTOTALAMOUNT", ".00"},
};

class ClaimStatusFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_file = x12::loadX12File(kStatusFile);
    ASSERT_EQ(m_file.status, x12::LoadStatus::Loaded) << m_file.message;
  }
  x12::LoadedFile m_file;
};

TEST_F(ClaimStatusFieldsTest, ClaimLevelFields) {
  HierarchyItems items(m_file.table);
  EXPECT_EQ(responseCount(items), 3u);
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(std::to_string(c.response) + " " + c.name);
    EXPECT_EQ(claimStatusField(items, c.response, c.name), c.value);
  }
}

const FieldCase kServiceLines[] = {
    {1, "SERVICELINECODE1", "99213"},  {1, "SERVICELINEAMT1", "100.00"},
    {1, "SERVICELINEPAYAMT1", "0.00"}, {1, "SERVICELINEREVENUECODE1", ""},
    {1, "SERVICELINECODE2", "85025"},  {1, "SERVICELINEREVENUECODE2", "0450"},
    {1, "SERVICELINECODE3", ""},       {1, "SERVICELINECODE", ""},  // no number reads line 0
    {1, "SERVICELINECODE1X", ""},                                   // anything but digits reads 0
    {2, "SERVICELINECODE1", ""},  // never the next response's lines
    {1, "CLAIMTOTALAMOUNT", ""},  // not a service-line name
};

TEST_F(ClaimStatusFieldsTest, ServiceLineFields) {
  HierarchyItems items(m_file.table);
  for (const FieldCase& c : kServiceLines) {
    SCOPED_TRACE(std::to_string(c.response) + " " + c.name);
    EXPECT_EQ(serviceLineField(items, c.response, c.name), c.value);
  }
  EXPECT_EQ(serviceLineCount(items, 1), 2u);
  EXPECT_EQ(serviceLineCount(items, 2), 0u);
}

TEST(ClaimStatusFields, NamesMatchTheFirstRowTheyBeginWith) {
  ASSERT_NE(findStatusField("SUBSTATE"), nullptr);
  EXPECT_EQ(findStatusField("SUBSTATE")->name, "SUBST");
  // CLAIMSTATUSCODE1 is its own row, not CLAIMSTATUS1's.
  EXPECT_EQ(findStatusField("CLAIMSTATUSCODE1")->name, "CLAIMSTATUSCODE1");
  EXPECT_EQ(findStatusField("CLAIMSTATUS"), nullptr);
}

}  // namespace
}  // namespace vellumar::transactions
