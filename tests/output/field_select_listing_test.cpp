// The field-select listing of an 835: Print, Fields and Totals lines, their titles, and the one
// empty line of any other set.
#include "output/field_select_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace vellumar::output {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// The first claim has 100.5 as both its first and fourth CLP element, the second has ABC and 0. So
// only the second claim can tell the two printed columns apart, and ABC gives the totals a value
// that is not a number.
const std::string k835 = isaHeader() +
                         "GS*HP*PAYER*CLINIC*20240301*0900*5*X*005010X221A1~ST*835*1001~"
                         "BPR*I*125.5*C*CHK************20240301~"
                         "CLP*100.5*1*150*100.5*25*12*CLAIM1~"
                         "CLP*ABC*4*40*0*0*12*CLAIM2~"
                         "SE*5*1001~GE*1*5~IEA*1*000000001~";

// Pads a short text with blanks and cuts a long one, so the result is exactly `width` characters.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(FieldSelectListingTest, EachKindAsDesigned) {
  const x12::SegmentTable table = tableFrom(k835);
  const auto available = availableFields("835");
  struct Case {
    FieldPrintKind kind;
    FieldList fields;
    std::string title;
    std::vector<std::string> lines;
  };
  const std::string dashes(80, '-');
  // A printed column is 20 characters and a blank. Print and Fields end with an empty line, Totals
  // does not. The Fields listing describes just the available name: "X" has its Field_2 column but
  // no description line. The total is 10 characters wide with two decimals, so 100.5 becomes "
  // 100.50".
  const Case cases[] = {
      {FieldPrintKind::Print,
       {"CLAIMPATCTL"},
       "Listing",
       {fitted("100.5", 20) + " ", fitted("ABC", 20) + " ", ""}},
      // A field without a row of its own borrows the column before it.
      {FieldPrintKind::Print,
       {"CLAIMPATCTL", "CLAIMTOTALPAID"},
       "Listing",
       {fitted("100.5", 20) + " " + fitted("100.5", 20) + " ",
        fitted("ABC", 20) + " " + fitted("0", 20) + " ", ""}},
      {FieldPrintKind::Fields,
       {"CLAIMPATCTL", "X"},
       "Fields",
       {"", "Basic Field Location:", dashes,
        fitted("Field_1", 20) + " " + fitted("Field_2", 20) + " ", "", "Field Descriptions", dashes,
        fitted(fitted("Field_1", 14) + "CLAIMPATCTL", 32) + "Claim Patient Control Number", ""}},
      // Numbers add up over the remittances; "ABC" adds nothing.
      {FieldPrintKind::Totals,
       {"CLAIMPATCTL"},
       "Totals",
       {fitted("Claim Patient Control Number", 60) + "    100.50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " " + std::to_string(c.fields.size()));
    const ListingPrintJob job =
        fieldSelectListing(table, x12::ItemNumbering::Set, "835", c.fields, available, c.kind);
    EXPECT_EQ(job.title, c.title);
    EXPECT_EQ(job.orientation, ui::Orientation::Landscape);
    EXPECT_EQ(job.lines, c.lines);
  }
}

TEST(FieldSelectListingTest, AnotherSetListsOneEmptyLine) {
  const x12::SegmentTable table = tableFrom(k835);
  // The table still holds the 835; it is the type argument that leads to the empty listing, which
  // printListing answers with NothingToPrint.
  const ListingPrintJob job =
      fieldSelectListing(table, x12::ItemNumbering::Set, "277", {"SUBFNAME"},
                         availableFields("277"), FieldPrintKind::Print);
  EXPECT_EQ(job.lines, std::vector<std::string>{""});
  EXPECT_TRUE(isEmptyListing(job));
}

}  // namespace
}  // namespace vellumar::output
