// The configured listing columns and screen layout: which entries count, where values land on
// the sheet, and that an entry outside the sheet's rows is never shown.
#include "transactions/configured_layouts.h"

#include <gtest/gtest.h>

#include <map>

namespace vellumar::transactions {
namespace {

// Builds a reader over a fixed map. A name the map lacks reads as an empty string, so a test sees
// a blank value rather than a failure.
FieldReader readerOf(std::map<std::string, std::string> values) {
  // The map is moved into the closure, so the reader owns its values and stays usable after
  // readerOf has returned.
  return [values = std::move(values)](std::string_view name) {
    auto found = values.find(std::string(name));
    return found == values.end() ? std::string() : found->second;
  };
}

// The values are 5, 5 and 7 characters long, so a width of 3 or 4 visibly cuts them.
const FieldReader kRead = readerOf({{"A", "ALPHA"}, {"B", "BRAVO"}, {"C", "CHARLIE"}});

TEST(ConfiguredLayouts, ListsComeFromTheirLookups) {
  const shell::ConfiguredFieldLists lists = shell::configuredFieldLists(
      "[X12837VIEWER]\nFIELD=SUBLNAME,10\n[X12837SCREEN]\nFIELD=TRACEID,8,3,5\nTITLE=PAYER,4,1,"
      "1\n");
  const ListingColumns columns = listingColumns(lists);
  EXPECT_EQ(columns.names, std::vector<std::string>{"SUBLNAME"});
  EXPECT_EQ(columns.widths, std::vector<std::string>{"10"});
  const ScreenLayout layout = screenLayout(lists);
  EXPECT_EQ(layout.names, (std::vector<std::string>{"TRACEID", "PAYER"}));
  EXPECT_EQ(layout.rows, (std::vector<std::string>{"3", "1"}));
  EXPECT_TRUE(layout.inUse());
  EXPECT_FALSE(screenLayout(shell::ConfiguredFieldLists{}).inUse());
}

TEST(ConfiguredLayouts, ColumnsLineWithMissingWidths) {
  // Three names share one width. A is cut to 3 characters, while B and C have no width and come
  // out whole; a blank follows each value, the last included.
  const ListingColumns columns{{"A", "B", "C"}, {"3"}};
  EXPECT_EQ(columnsLine(columns, kRead), "ALP BRAVO CHARLIE ");
}

struct EntryCase {
  const char* what;
  // The four lists run in parallel: name, width, row, column. {A, 5, 2, 3} puts ALPHA on row 2
  // after three blanks.
  ScreenLayout layout;
  std::size_t row;  // 1-based row of the sheet that holds the text
  const char* text;
};

// In the row 4 case " ALPHA" takes 6 characters, so 4 blanks bring the row to column 10 before
// BRAVO. In the row 7 case " CHARLIE" is already 8 long, past column 3, so BRAVO follows with no
// gap and nothing is overwritten.
const EntryCase kEntries[] = {
    {"a value starts after its column", {{"A"}, {"5"}, {"2"}, {"3"}}, 2, "   ALPHA"},
    {"cut to its width", {{"C"}, {"4"}, {"1"}, {"1"}}, 1, " CHAR"},
    {"entries of a row in order",
     {{"A", "B"}, {"5", "5"}, {"4", "4"}, {"1", "10"}},
     4,
     " ALPHA    BRAVO"},
    {"a row already past the column goes on",
     {{"C", "B"}, {"7", "5"}, {"7", "7"}, {"1", "3"}},
     7,
     " CHARLIEBRAVO"},
    {"row 60 is the last shown", {{"A"}, {"5"}, {"60"}, {"1"}}, 60, " ALPHA"},
};

TEST(ConfiguredLayouts, SheetPlacesEntries) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> sheet = layoutSheet(c.layout, kRead);
    ASSERT_EQ(sheet.size(), 65u);
    // Every row is compared, so a value that also landed on a second row would fail.
    for (std::size_t row = 1; row <= sheet.size(); ++row) {
      EXPECT_EQ(sheet[row - 1], row == c.row ? std::string(c.text) : std::string()) << row;
    }
  }
}

const ScreenLayout kNeverShown[] = {
    {{"A"}, {"5"}, {"61"}, {"1"}},  // row 61 or more
    {{"A"}, {"0"}, {"2"}, {"1"}},   // width 0
    {{"A"}, {""}, {"2"}, {"1"}},    // no width
    {{"A"}, {"5"}, {"0"}, {"1"}},   // row 0
    {{"A"}, {"5"}, {"2"}, {"0"}},   // column 0
};

TEST(ConfiguredLayouts, EntriesOutsideTheSheetAreNeverShown) {
  for (const ScreenLayout& layout : kNeverShown) {
    // The sheet keeps its 65 rows even when no entry is placed.
    EXPECT_EQ(layoutSheet(layout, kRead), std::vector<std::string>(65));
  }
}

}  // namespace
}  // namespace vellumar::transactions
