// The passes offered to a caller that runs them all: their order, headings and kinds, and the
// choices of interchange, set or merge that a file cannot satisfy.
#include "app/offered_passes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vellumar::app {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// One interchange whose sets are numbered 0001, 0002 and so on, starting again with each call; the
// number keeps four digits for up to nine sets.
std::string interchange(std::string_view control, std::vector<std::string_view> setTypes) {
  std::string text = isaHeader('*', ':', '~', control) + "GS*HC*S*R*20240101*1200*1*X*005010~";
  int n = 0;
  for (std::string_view type : setTypes) {
    const std::string number = "000" + std::to_string(++n);
    text += "ST*" + std::string(type) + "*" + number + "~BHT*0019~SE*3*" + number + "~";
  }
  return text + "GE*" + std::to_string(setTypes.size()) + "*1~IEA*1*" + std::string(control) + "~";
}

struct Pass {
  std::string heading;
  LoadFlow::Pass kind;
  bool operator==(const Pass&) const = default;
};

// The callback receives the number of passes and a maker that takes an index from 0. Each pass is
// made by its own call and reduced to heading and kind, the parts compared here.
std::vector<Pass> passesOf(const x12::SegmentTable& table) {
  std::vector<Pass> passes;
  forEachOfferedPass(table, [&](std::size_t count, const PassMaker& makePass) {
    for (std::size_t k = 0; k < count; ++k) {
      const OfferedPass pass = makePass(k);
      passes.push_back({pass.heading, pass.kind});
    }
  });
  return passes;
}

TEST(OfferedPasses, EachSetOrInterchangeInTheLoadFlowsOrder) {
  const x12::SegmentTable sets = tableFrom(interchange("000000001", {"837", "835"}));
  EXPECT_EQ(fileShape(sets).interchanges, 1u);
  EXPECT_EQ(fileShape(sets).sets, 2u);
  // A heading gives position, type and control number: "Set 2: 835 0002" is the second ST, of type
  // 835.
  EXPECT_EQ(passesOf(sets), (std::vector<Pass>{{"Set 1: 837 0001", LoadFlow::Pass::Set},
                                               {"Set 2: 835 0002", LoadFlow::Pass::Set}}));

  // An interchange of one set is one pass; one of several offers each of its sets.
  const x12::SegmentTable interchanges =
      tableFrom(interchange("000000001", {"997"}) + interchange("000000002", {"837", "837"}));
  EXPECT_TRUE(fileShape(interchanges).several());
  // The file holds three sets in all, yet 0 is expected: sets are not counted here once there are
  // several interchanges.
  EXPECT_EQ(fileShape(interchanges).sets, 0u);
  EXPECT_EQ(passesOf(interchanges),
            (std::vector<Pass>{{"Interchange 1: 997 0001", LoadFlow::Pass::Interchange},
                               {"Interchange 2, set 1: 837 0001", LoadFlow::Pass::Set},
                               {"Interchange 2, set 2: 837 0002", LoadFlow::Pass::Set}}));
}

TEST(OfferedPasses, ChoicesTheFileCannotSatisfyAreSaid) {
  const x12::SegmentTable sets = tableFrom(interchange("000000001", {"837", "835"}));
  const x12::SegmentTable interchanges =
      tableFrom(interchange("000000001", {"997"}) + interchange("000000002", {"837"}));
  struct Case {
    // A reference, so no table is copied into the rows; both tables are declared before the cases
    // and outlive them.
    const x12::SegmentTable& table;
    std::optional<std::size_t> interchange;
    std::optional<std::size_t> set;
    bool merge;
    std::string problem;
  };
  // Numbers count from 1, so with two sets both 0 and 3 are refused, and the message names how
  // many there are. Set 1 exists, but together with merge the conflict is what gets reported.
  // Merging is accepted for one interchange and refused for two; an empty string means that the
  // choice can be satisfied.
  const Case cases[] = {
      {sets, std::nullopt, 2, false, ""},
      {sets, std::nullopt, std::nullopt, true, ""},
      {sets, std::nullopt, 3, false, "there is no set 3 (the file holds 2)"},
      {sets, std::nullopt, 0, false, "there is no set 0 (the file holds 2)"},
      {sets, std::nullopt, 1, true, "--merge and --set exclude each other"},
      {interchanges, 2, std::nullopt, false, ""},
      {interchanges, 3, std::nullopt, false, "there is no interchange 3 (the file holds 2)"},
      {interchanges, std::nullopt, std::nullopt, true,
       "holds 2 interchanges; --merge joins the sets of a file of one interchange"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choiceProblem(c.table, c.interchange, c.set, c.merge), c.problem) << c.problem;
  }
}

}  // namespace
}  // namespace vellumar::app
