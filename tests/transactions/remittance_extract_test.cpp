// Create 835: every remittance of our file becomes an interchange of its own that keeps the
// envelope rules, opens again and shows the same explanation of benefits.
#include "transactions/remittance_extract.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/x12_envelope.h"
#include "transactions/remittance_detail.h"
#include "transactions/remittance_fields.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::envelopeFault;
using vellumar::testing::TempFile;
using vellumar::testing::x12Segments;

// The tests rely on this file holding four remittances whose patient control numbers are PAT1 to
// PAT4.
const std::string kFourRemittances =
    std::string(VELLUMAR_TEST_DATA_DIR) + "/remittance835/four-remittances.835";

// Reduces an interchange to its segment identifiers in file order, so a test can compare the
// structure without the contents.
std::vector<std::string> identifiers(const std::string& text) {
  std::vector<std::string> ids;
  for (const auto& segment : x12Segments(text)) ids.push_back(segment[0]);
  return ids;
}

TEST(RemittanceExtract, EveryRemittanceReopensAsOneWithTheSameEob) {
  x12::LoadedFile file = x12::loadX12File(kFourRemittances);
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  // This context serves all four extracts as well as the EOB texts they are compared with.
  RemittanceContext original(file.table);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("remittance " + std::to_string(k));
    const std::string text = remittanceExtract(original, k);
    EXPECT_EQ(envelopeFault(text), "");
    // The loader takes a path, so the extract goes through a real file. The object is named to
    // keep that file in place while it is loaded.
    TempFile written(text, "remittance.835");
    x12::LoadedFile reloaded = x12::loadX12File(written.path());
    ASSERT_EQ(reloaded.status, x12::LoadStatus::Loaded) << reloaded.message;
    EXPECT_EQ(remittanceCount(reloaded.table), 1u);
    RemittanceContext extracted(reloaded.table);
    // The extract holds a single remittance, so what was number k in the source is number 1 here.
    EXPECT_EQ(remittanceEobLines(extracted, 1), remittanceEobLines(original, k));
    // Ties the extract to the right claim independently of the EOB text, by the patient control
    // number.
    EXPECT_EQ(remittanceClaimField(extracted, 1, "CLAIMPATCTL"), "PAT" + std::to_string(k));
  }
}

TEST(RemittanceExtract, HeaderRowsAndTheLastRemittancesAdjustments) {
  x12::LoadedFile file = x12::loadX12File(kFourRemittances);
  ASSERT_EQ(file.status, x12::LoadStatus::Loaded);
  RemittanceContext context(file.table);
  // Remittance 2 has header rows, one LX and its own claim. It has no SVC because it has no
  // service lines, and no PLB because the provider adjustments go with the last remittance.
  const std::vector<std::string> second = identifiers(remittanceExtract(context, 2));
  const std::vector<std::string> expected{"ISA", "GS",  "ST",  "BPR", "TRN", "REF", "DTM", "N1",
                                          "N3",  "N4",  "N1",  "N3",  "N4",  "REF", "LX",  "CLP",
                                          "NM1", "NM1", "CAS", "DTM", "CAS", "SE",  "GE",  "IEA"};
  EXPECT_EQ(second, expected);
  // Number 4 is the last one and takes both PLB segments, still within a single group.
  const std::vector<std::string> last = identifiers(remittanceExtract(context, 4));
  EXPECT_EQ(std::count(last.begin(), last.end(), "PLB"), 2);
  EXPECT_EQ(std::count(last.begin(), last.end(), "GE"), 1);
}

// A set cut out of a file numbers its header rows 0: they are still the header.
TEST(RemittanceExtract, ACutSetKeepsItsHeaderRows) {
  const x12::SegmentTable file = vellumar::testing::tableFrom(
      vellumar::testing::isaHeader() +
      "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0001~BPR*I*1*C*ACH~N1*PR*ONE~"
      "CLP*A*1*1*1~SE*4*0001~ST*835*0002~BPR*I*2*C*ACH~N1*PR*TWO~CLP*B*1*2*2~SE*4*0002~"
      "GE*2*9~IEA*1*000000001~");
  // The cut leaves the second set, whose claim B is remittance 1 under per-set numbering.
  const x12::SegmentTable second = x12::cutSet(file, 2);
  RemittanceContext context(second, x12::ItemNumbering::Set);
  const std::string text = remittanceExtract(context, 1);
  EXPECT_EQ(envelopeFault(text), "");
  EXPECT_EQ(identifiers(text),
            (std::vector<std::string>{"ISA", "GS", "ST", "BPR", "N1", "CLP", "SE", "GE", "IEA"}));
  // Both sets have the same sequence of identifiers, so the list above cannot tell them apart. The
  // payer name shows that the header came from the second set.
  EXPECT_NE(text.find("N1*PR*TWO~"), std::string::npos);
}

}  // namespace
}  // namespace vellumar::transactions
