// The workbench names the envelope segments no set's guide places: the interchange and group
// headers and trailers, an interchange acknowledgement, and the ST and SE of a set without a guide.
#include <gtest/gtest.h>

#include <string>

#include "app/workbench_document.h"
#include "app/workbench_envelope_names.h"
#include "support/test_support.h"

namespace vellumar::app {
namespace {

// An invoice, which no guide of ours serves, with a TA1 before its group.
constexpr std::string_view kInvoice =
    "ISA*00*          *00*          *ZZ*A              *ZZ*B              *240101*1200*^*00501*"
    "000000001*0*P*:~TA1*000000009*240101*1200*A*000~GS*IN*A*B*20240101*1200*7*X*005010~"
    "ST*810*0001~BIG*20240101*INV1~SE*3*0001~GE*1*7~IEA*1*000000001~";

TEST(WorkbenchEnvelopeNames, EveryEnvelopeSegmentIsNamed) {
  testing::TempFile file(kInvoice, "invoice.x12");
  x12::LoadedFile loaded = WorkbenchDocument::load(file.path());
  ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded) << loaded.message;
  WorkbenchDocument document(file.path(), std::move(loaded.table));
  struct Case {
    std::size_t row;
    std::string_view segment;  // the list's name of it
    std::size_t line;          // a line of the element pane
    std::string_view ref, name, value;
  };
  const Case cases[] = {
      {1, "Interchange Control Header", 1, "ISA01", "Authorization Information Qualifier", "00"},
      {1, "Interchange Control Header", 13, "ISA13", "Interchange Control Number", "000000001"},
      {2, "Interchange Acknowledgement", 4, "TA104", "Interchange Acknowledgement Code", "A"},
      {3, "Functional Group Header", 1, "GS01", "Functional Identifier Code", "IN"},
      {4, "Transaction Set Header", 2, "ST02", "Transaction Set Control Number", "0001"},
      {6, "Transaction Set Trailer", 1, "SE01", "Transaction Segment Count", "3"},
      {7, "Functional Group Trailer", 2, "GE02", "Group Control Number", "7"},
      {8, "Interchange Control Trailer", 1, "IEA01", "Number of Included Functional Groups", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document.list().cell(c.row, WorkbenchSegmentList::kSegment), c.segment) << c.row;
    const std::vector<WorkbenchElement> lines = document.elements(c.row);
    ASSERT_GT(lines.size(), c.line) << c.row;
    EXPECT_EQ(lines[0].name, c.segment) << c.row;
    EXPECT_EQ(lines[c.line].ref, c.ref) << c.row;
    EXPECT_EQ(lines[c.line].name, c.name) << c.row;
    EXPECT_EQ(lines[c.line].value, c.value) << c.row;
  }
  // The set's own segments stay unnamed without a guide; the tree names its ST.
  EXPECT_EQ(document.list().cell(5, WorkbenchSegmentList::kSegment), "");
  WorkbenchTree& tree = document.tree();
  EXPECT_EQ(tree.label(tree.nodeOfRow(4)), "ST Transaction Set Header");
}

TEST(WorkbenchEnvelopeNames, OnlyEnvelopesAreNamedSo) {
  EXPECT_EQ(envelopeSegmentNode("NM1", "00501", "837"), guides::kNoNode);
  EXPECT_NE(envelopeSegmentNode("ISA", "00401", ""), guides::kNoNode);
  // A version the list does not know takes the latest it does.
  EXPECT_NE(envelopeSegmentNode("GS", "99999", ""), guides::kNoNode);
  EXPECT_NE(envelopeSegmentNode("SE", "00501", "835"), guides::kNoNode);
}

}  // namespace
}  // namespace vellumar::app
