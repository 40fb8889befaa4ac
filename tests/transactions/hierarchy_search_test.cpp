// Finding a field's segment within an item and the display forms of dates, amounts and settings
// numbers.
#include "transactions/hierarchy_search.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Rows: 1 ISA, 2 ST, 3 NM1*IL, 4 REF*1K, 5 NM1*QC, 6 N3, 7 DTP*472, 8 DTP*050, 9 SE, 10 IEA.
const std::string kRows = isaHeader() +
                          "ST*277*0001~NM1*IL*1*DOE~REF*1K*A1~NM1*QC*1*DOE~N3*PATIENT ST~"
                          "DTP*472*RD8*20240101-20240102~DTP*050*D8*20240105~SE*8*0001~IEA*1*1~";

// A row of 0 means that no segment was found. The path holds the identifier and its qualifier,
// then the identifier and qualifier of the segment it must follow.
struct PathCase {
  const char* what;
  SegmentPath path;
  std::size_t row;
};

// "05" skips DTP*472 in row 7 and takes DTP*050 in row 8. For N3 after NM1*IL the search starts at
// row 3 and ends at the NM1*QC in row 5, before the N3 in row 6; without that stop the patient's
// address would pass for the insured's.
const PathCase kPaths[] = {
    {"a qualifier is a beginning of element 01", {"DTP", "05", {}, {}}, 8},
    {"without a qualifier the first of its identifier", {"DTP", {}, {}, {}}, 7},
    {"a segment after another", {"REF", "1K", "NM1", "IL"}, 4},
    {"the search after a segment stops at the next one of any qualifier",
     {"N3", {}, "NM1", "IL"},
     0},
    {"the patient's own address", {"N3", {}, "NM1", "QC"}, 6},
    {"no anchor, no value", {"N3", {}, "NM1", "82"}, 0},
};

TEST(HierarchySearch, FindsTheSegmentOfAPath) {
  const x12::SegmentTable table = tableFrom(kRows);
  for (const PathCase& c : kPaths) {
    SCOPED_TRACE(c.what);
    // The end is exclusive: {2, 10} reads rows 2 to 9, and {2, 8} below misses the DTP*050 in row
    // 8.
    EXPECT_EQ(findSegment(table, {2, 10}, c.path), c.row);
  }
  // Rows outside the range are never read.
  EXPECT_EQ(findSegment(table, {2, 8}, {"DTP", "050", {}, {}}), 0u);
}

TEST(HierarchySearch, ValuesAndComponents) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() + "ST*277*0001~STC*F2:88:IL*20240110~SE*2*0001~IEA*1*1~");
  EXPECT_EQ(valueAt(table, 3, 0), "STC");
  EXPECT_EQ(valueAt(table, 3, 1, 2), "88");
  EXPECT_EQ(valueAt(table, 3, 1, 4), "");
  EXPECT_EQ(valueAt(table, 3, 9), "");
  // Row 0 is what findSegment returns for no match, so its result can be passed on unchecked and
  // reads as empty.
  EXPECT_EQ(valueAt(table, 0, 1), "");
}

struct FormCase {
  const char* input;
  const char* date;
  const char* amount;
};

// The amount form works on the text and does not ask whether it is a number: without a point it
// adds ".00", a bare final point gets "00", and ".5" stays. The date form takes the eight digits
// of a single date and gives nothing for a range.
const FormCase kForms[] = {
    {"20240102", "01/02/2024", "20240102.00"},
    {"20240101-20240102", "", "20240101-20240102.00"},
    {"", "", ".00"},
    {"150.00", "", "150.00"},
    {"150.", "", "150.00"},
    {".5", "", ".5"},
};

TEST(HierarchySearch, DateAndAmountForms) {
  for (const FormCase& c : kForms) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dateForm(c.input), c.date);
    EXPECT_EQ(amountForm(c.input), c.amount);
  }
}

TEST(HierarchySearch, SettingsNumbersAndPadding) {
  EXPECT_EQ(settingsNumber("12"), 12);
  // A leading blank is skipped, while text without a number gives 0, the same as an empty entry.
  EXPECT_EQ(settingsNumber(" 7"), 7);
  EXPECT_EQ(settingsNumber("-3"), -3);
  EXPECT_EQ(settingsNumber("WIDE"), 0);
  EXPECT_EQ(settingsNumber(""), 0);
  std::string shorter = "AB", longer = "ABCDE";
  padTo(shorter, 4);
  // Padding adds blanks up to the width and leaves a longer text uncut.
  padTo(longer, 4);
  EXPECT_EQ(shorter, "AB  ");
  EXPECT_EQ(longer, "ABCDE");
  EXPECT_TRUE(isBlank("   "));
  EXPECT_FALSE(isBlank(" x "));
}

}  // namespace
}  // namespace vellumar::transactions
