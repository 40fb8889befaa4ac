// Error items of a 997/999: one per AK3, AK4, IK3 or IK4, each value read from the item's rows.
#include "transactions/acknowledgement_items.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using testing::isaHeader;
using testing::tableFrom;

const std::string kGroup = "GS*FA*RECEIVER*SENDER*20261213*1200*17*X*004010~";
// The GE in this tail matters to the row checks below: the last item of a table runs up to and
// including it, while the IEA after it is left out.
const std::string kEnd = "GE*1*17~IEA*1*000000001~";

// AK3 and AK4 are counted in one sequence, in the order of their rows. Item 1 is AK3*NM1, item 2
// its AK4*3*67*1, item 3 AK3*CLM, item 4 AK4*2*782*10 and item 5 AK3*REF. The last one also takes
// in the AK5, AK9, SE and GE rows that follow it.
const std::string kAcknowledgement997 =
    isaHeader() + kGroup +
    "ST*997*0001~AK1*HC*17~AK2*837*0101~AK3*NM1*8*2010*8~AK4*3*67*1~AK3*CLM*22**8~AK4*2*782*10~"
    "AK3*REF*30~AK5*R*5~AK9*R*1*1*0~SE*11*0001~" +
    kEnd;

// The CTX does not open an item. It falls in the rows of the IK3 before it, so item 1 covers rows
// 6 to 7 and the IK4 in row 8 is item 2.
const std::string kAcknowledgement999 =
    isaHeader() + kGroup +
    "ST*999*0001~AK1*HC*17~AK2*837*0102~IK3*SV1*31*2400*8~CTX*CLM01:1~IK4*2*234*7*XX~IK5*R*5~"
    "AK9*R*1*1*0~SE*9*0001~" +
    kEnd;

// Two sets in one table, numbered each from 1 as a set's items are: still four items in order.
const std::string kTwoSets =
    isaHeader() + kGroup +
    "ST*997*0001~AK1*HC*17~AK2*837*0001~AK3*NM1*8**8~AK4*3*67*1~AK5*R*5~SE*6*0001~"
    "ST*997*0002~AK1*HC*17~AK2*837*0002~AK3*N3*12**8~AK4*1*166*4~AK5*R*5~AK9*R*2*2*0~SE*7*0002~" +
    kEnd;

// The text is held by pointer because several cases share one acknowledgement. The strings pointed
// to live as long as the program. The item number counts from 1, and both 0 and a number past the
// last item read as empty.
struct ItemCase {
  const char* name;
  const std::string* x12;
  std::size_t item;
  std::vector<std::pair<ItemValue, std::string>> expected;
};

// A value is found just when its segment lies within the item's own rows. ElementError expects an
// empty SegmentId because the AK3 naming the segment is the item before it, and SegmentError an
// empty SetControlNumber because the AK2 in row 5 precedes row 6. GroupCode is R for a last item,
// whose rows reach as far as the AK9.
const ItemCase kCases[] = {
    {"SegmentError",
     &kAcknowledgement997,
     1,
     {{ItemValue::Opener, "AK3"},
      {ItemValue::SegmentId, "NM1"},
      {ItemValue::SegmentPosition, "8"},
      {ItemValue::LoopId, "2010"},
      {ItemValue::SegmentErrorText, "Segment has data element errors"},
      {ItemValue::ElementPosition, ""},
      {ItemValue::SetControlNumber, ""}}},
    {"ElementError",
     &kAcknowledgement997,
     2,
     {{ItemValue::Opener, "AK4"},
      {ItemValue::ElementPosition, "3"},
      {ItemValue::ElementReference, "67"},
      {ItemValue::ElementErrorText, "Mandatory data element missing"},
      {ItemValue::SegmentId, ""}}},
    {"ExclusionCondition",
     &kAcknowledgement997,
     4,
     {{ItemValue::ElementErrorText, "Exclusion condition violated"}}},
    // AK3*REF*30 has no loop and no error code: empty, and the words for an unset code.
    {"LastItemWithResponses",
     &kAcknowledgement997,
     5,
     {{ItemValue::Opener, "AK3"},
      {ItemValue::SegmentId, "REF"},
      {ItemValue::SegmentPosition, "30"},
      {ItemValue::LoopId, ""},
      {ItemValue::SegmentErrorText, "Error Code Not Set"},
      {ItemValue::GroupCode, "R"}}},
    {"BeyondTheLastItem", &kAcknowledgement997, 6, {{ItemValue::Opener, ""}}},
    {"NoItemZero", &kAcknowledgement997, 0, {{ItemValue::Opener, ""}}},
    {"ImplementationSegmentError",
     &kAcknowledgement999,
     1,
     {{ItemValue::Opener, "IK3"},
      {ItemValue::SegmentId, "SV1"},
      {ItemValue::SegmentPosition, "31"},
      {ItemValue::LoopId, "2400"},
      {ItemValue::SegmentErrorText, "Segment has data element errors"}}},
    {"ImplementationElementError",
     &kAcknowledgement999,
     2,
     {{ItemValue::Opener, "IK4"},
      {ItemValue::ElementPosition, "2"},
      {ItemValue::ElementReference, "234"},
      {ItemValue::ElementErrorText, "Invalid code value"},
      {ItemValue::GroupCode, "R"}}},
    // The second set's AK2 comes before its first item and belongs to none.
    {"FirstSetEndsAtTheNextSet",
     &kTwoSets,
     2,
     {{ItemValue::ElementReference, "67"}, {ItemValue::SetControlNumber, ""}}},
    {"SecondSetItemsFollow",
     &kTwoSets,
     3,
     {{ItemValue::Opener, "AK3"}, {ItemValue::SegmentId, "N3"}, {ItemValue::LoopId, ""}}},
    {"SecondSetElement",
     &kTwoSets,
     4,
     {{ItemValue::ElementErrorText, "Data element too short"}, {ItemValue::GroupCode, "R"}}},
};

TEST(AcknowledgementItems, ValuesOfAnItem) {
  for (const ItemCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const x12::SegmentTable table = tableFrom(*c.x12);
    for (const auto& [what, value] : c.expected) {
      SCOPED_TRACE("value " + std::to_string(static_cast<int>(what)));
      // The lookup gets the whole table and an item number, not rows found beforehand, so it must
      // number the items just as findErrorItems orders them.
      EXPECT_EQ(errorItemValue(table, c.item, what), value);
    }
  }
}

TEST(AcknowledgementItems, CountAndRowsOfEveryItem) {
  struct Case {
    const std::string* x12;
    // Each pair is the first and the last row of an item, counted from 1 and both included. In
    // kTwoSets item 2 is {7, 9}, which is AK4, AK5 and SE. It stops before the second set's ST in
    // row 10, and item 3 starts at the AK3 in row 13, so rows 10 to 12 belong to no item.
    std::vector<std::pair<std::size_t, std::size_t>> rows;
  };
  // Rows: ISA 1, GS 2, ST 3, AK1 4, AK2 5, then the items; the last runs to the GE, the row
  // before the IEA.
  const Case cases[] = {
      {&kAcknowledgement997, {{6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 14}}},
      {&kAcknowledgement999, {{6, 7}, {8, 12}}},
      {&kTwoSets, {{6, 6}, {7, 9}, {13, 13}, {14, 18}}},
  };
  for (const Case& c : cases) {
    const x12::SegmentTable table = tableFrom(*c.x12);
    const std::vector<ErrorItemRows> items = findErrorItems(table);
    EXPECT_EQ(errorItemCount(table), c.rows.size());
    // This has to be an ASSERT: the loop below indexes c.rows by the positions of items, and a
    // longer items would read past the end of the expected rows.
    ASSERT_EQ(items.size(), c.rows.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The addition binds tighter than the stream operator, so the message gives the item number
      // counted from 1, as the cases above do.
      EXPECT_EQ(items[i].first, c.rows[i].first) << "item " << i + 1;
      EXPECT_EQ(items[i].last, c.rows[i].second) << "item " << i + 1;
    }
  }
}

TEST(AcknowledgementItems, AnAcceptanceHasNoItem) {
  // The set has both an AK5 and an AK9, which shows that responses alone do not open an item.
  // Asking for item 1 of such a table gives an empty value.
  const x12::SegmentTable table =
      tableFrom(isaHeader() + kGroup +
                "ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*A~AK9*A*1*1*1~SE*6*0001~" + kEnd);
  EXPECT_EQ(errorItemCount(table), 0u);
  EXPECT_TRUE(findErrorItems(table).empty());
  EXPECT_EQ(errorItemValue(table, 1, ItemValue::Opener), "");
}

}  // namespace
}  // namespace vellumar::transactions
