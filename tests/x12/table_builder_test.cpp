/*
 * Checks how raw X12 bytes become a table of segments with identifiers, levels, loop labels, file
 * positions and a billing-provider count. Small hand-written inputs pin down single rules. After
 * them, pseudo-random bytes go through the byte-by-byte builder, whose table is the expected
 * result, and through the fast and split builders, which must agree with it. The split tests
 * follow the path from counting rows to building the parts, including the state that one part
 * hands to the next.
 */
#include "x12/table_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "support/thread_start_failure.h"
#include "x12/envelope_index.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// Columns 1 to 12 of every row, for comparing whole tables; file positions optional since line
// breaks move them.
std::vector<std::string> rowsOf(const SegmentTable& table, bool withPositions = true) {
  std::vector<std::string> rows;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    std::string line;
    for (int column = 1; column <= 12; ++column) {
      if (!withPositions && column == static_cast<int>(Column::FilePosition)) continue;
      line += table.columnText(row, static_cast<Column>(column));
      // The bar marks where a column ends, so a value that slips into the neighbouring column
      // still changes the line.
      line += '|';
    }
    rows.push_back(line);
  }
  return rows;
}

const std::string kClaim =
    "GS*HC*S*R*20261213*1200*1*X*005010X222A1~ST*837*0001*005010X222A1~BHT*0019*00*1*20261213*1200*"
    "CH~"
    "NM1*41*2*SUBMITTER*****46*1~PER*IC*HELP*TE*5551234~NM1*40*2*RECEIVER*****46*2~"
    "HL*1**20*1~PRV*BI*PXC*207Q00000X~NM1*85*2*CLINIC*****XX*1234567893~N3*1 MAIN ST~"
    "HL*2*1*22*0~SBR*P*18*******CI~NM1*IL*1*DOE*JANE****MI*123~DMG*D8*19800101*F~"
    "NM1*PR*2*PAYER*****PI*9~CLM*A1*100***11:B:1*Y*A*Y*Y~HI*ABK:J020~LX*1~SV1*HC:99213*100*UN*1***"
    "1~"
    "DTP*472*D8*20261201~SE*20*0001~GE*1*1~IEA*1*000000001~";

TEST(TableBuild, ColumnsOfAClaimFile) {
  SegmentTable table = tableFrom(isaHeader() + kClaim);
  ASSERT_EQ(table.rowCount(), 24u);
  struct Expected {
    std::size_t row;
    const char* identifier;
    const char* level;
    const char* label;
  };
  // A level stays in force until a segment sets another: the NM1 rows show 4 after BHT and 6 after
  // SBR. The HL rows differ by what follows them. PRV*BI after row 8 resolves nothing, so the HL
  // keeps its dashes and the PRV takes 1000B, remembered from NM1*40. SBR after row 12 gives both
  // rows 2000B.
  const Expected expected[] = {
      {1, "ISA", "1", ""},        {2, "GS", "2", ""},          {3, "ST", "3", ""},
      {4, "BHT", "4", ""},        {5, "NM1", "4", "1000A"},    {6, "PER", "4", "1000A"},
      {7, "NM1", "4", "1000B"},   {8, "HL", "4", "---------"}, {9, "PRV", "4", "1000B"},
      {10, "NM1", "4", "2010AA"}, {11, "N3", "4", "2010AA"},   {12, "HL", "4", "2000B"},
      {13, "SBR", "6", "2000B"},  {14, "NM1", "6", "2010BA"},  {15, "DMG", "6", "2010BA"},
      {16, "NM1", "6", "2010BB"}, {17, "CLM", "8", "2300"},    {18, "HI", "8", "2300"},
      {19, "LX", "9", "2400"},    {20, "SV1", "9", "2400"},    {21, "DTP", "9", "2400"},
      {22, "SE", "3", ""},        {23, "GE", "2", ""},         {24, "IEA", "1", ""},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.row);
    EXPECT_EQ(table.identifier(e.row), e.identifier);
    EXPECT_EQ(table.columnText(e.row, Column::Level), e.level);
    EXPECT_EQ(table.loopLabelText(e.row), e.label);
  }
  EXPECT_EQ(table.text(17), "CLM*A1*100***11:B:1*Y*A*Y*Y");
  EXPECT_EQ(table.columnText(1, Column::DelimiterSet), "~*:");
  // Column 9 holds the 1-based file position of HL identifiers.
  const std::string file = isaHeader() + kClaim;
  // find() counts from 0 and the column from 1, hence the added 1. Row 9 is a PRV, and a row
  // without a position reads as 0.
  EXPECT_EQ(table.filePosition(8), file.find("HL*1") + 1);
  EXPECT_EQ(table.filePosition(9), 0u);
  // The last row is never numbered; every other row carries the billing-provider count.
  EXPECT_EQ(table.columnText(7, Column::BillingProviderCount), "0");
  // The count steps up on the HL*1**20 row itself, not on the NM1*85 two rows later, so row 8
  // shows 1 while row 7 still shows 0.
  EXPECT_EQ(table.columnText(8, Column::BillingProviderCount), "1");
  EXPECT_EQ(table.columnText(24, Column::BillingProviderCount), "");
}

TEST(TableBuild, LineBreaksAndTrailingTextGiveTheSameTable) {
  const std::string plain = isaHeader() + kClaim;
  std::string crlf, lf, cr;
  for (char c : plain) {
    crlf += c;
    lf += c;
    if (c == '~') {
      crlf += "\r\n";
      lf += "\n";
    }
  }
  const auto reference = rowsOf(tableFrom(plain), false);
  EXPECT_EQ(rowsOf(tableFrom(crlf), false), reference);
  EXPECT_EQ(rowsOf(tableFrom(lf), false), reference);
  // Text after the last terminator never becomes a row.
  EXPECT_EQ(rowsOf(tableFrom(plain + "GARBAGE*1"), false), reference);
}

TEST(TableBuild, SegmentRules) {
  struct Case {
    const char* name;
    std::string x12;
    std::size_t row;
    const char* identifier;
    const char* level;
    const char* text;
  };
  // The row under test comes last; the rows before it set up the level in force. LX raises it to
  // 9, so STC has to bring it back to 3. The padded GS and NM1 are trimmed to a known identifier
  // yet get an empty level, not the 3 left by ST. In "DOE, JANE" the comma becomes a second blank
  // beside the existing one.
  const Case cases[] = {
      {"a blank before the identifier keeps it out of the level test", "ST*837~ GS*X~", 2, "GS", "",
       " GS*X"},
      {"STC sets level 3", "ST*277~LX*1~STC*A1~", 3, "STC", "3", "STC*A1"},
      {"in force follows the last set level", "SBR*P~NM1*IL~", 2, "NM1", "6", "NM1*IL"},
      {"no separator: no identifier", "ST*1~JUSTTEXT~", 2, "", "", "JUSTTEXT"},
      {"commas are stored as blanks", "ST*1~NM1*IL*1*DOE, JANE~", 2, "NM1", "3",
       "NM1*IL*1*DOE  JANE"},
      {"tabs and blanks are trimmed from the identifier", "ST*1~\t NM1 *X~", 2, "NM1", "",
       "\t NM1 *X"},
      {"unknown identifiers have no level", "ST*1~ZZZ*1~", 2, "ZZZ", "", "ZZZ*1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentTable table = tableFrom(c.x12);
    ASSERT_GE(table.rowCount(), c.row);
    EXPECT_EQ(table.identifier(c.row), c.identifier);
    EXPECT_EQ(table.columnText(c.row, Column::Level), c.level);
    EXPECT_EQ(table.text(c.row), c.text);
  }
}

TEST(TableBuild, LoopLabelsOfHierarchicalLevels) {
  struct Case {
    const char* name;
    const char* x12;
    std::vector<const char*> labels;
  };
  // A label comes from the segment itself, as NM1*41 gives 1000A, or from an earlier row, as N3
  // after NM1*IL gives 2010BA. An HL has to wait for the row after it: PRV*PT makes it 2000A, SBR
  // 2000B, and NM1*85 leaves the dashes. The closing X row shows that an unknown identifier gets
  // no label even when one is remembered.
  const Case cases[] = {
      {"NM1*85 after an HL leaves the HL unresolved",
       "HL*1**20*1~NM1*85*2~X*1~",
       {"---------", "2010AA", ""}},
      {"PRV*PT right after an HL resolves both to 2000A",
       "HL*1**20*1~PRV*PT*ZZ~X*1~",
       {"2000A", "2000A", ""}},
      {"PRV*PT elsewhere keeps the remembered label",
       "NM1*41*2~PRV*PT*ZZ~X*1~",
       {"1000A", "1000A", ""}},
      {"SBR after an HL resolves both to 2000B", "HL*2*1*22*0~SBR*P~X*1~", {"2000B", "2000B", ""}},
      {"PAT elsewhere stays empty", "CLM*1~PAT*01~X*1~", {"2300", "", ""}},
      {"N3 takes the remembered label", "NM1*IL*1~N3*A~X*1~", {"2010BA", "2010BA", ""}},
      {"REF*1C remembers 2010AA", "REF*1C*9~DTP*1~X*1~", {"2010AA", "2010AA", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentTable table = tableFrom(c.x12);
    ASSERT_EQ(table.rowCount(), c.labels.size());
    for (std::size_t row = 1; row <= c.labels.size(); ++row) {
      EXPECT_EQ(table.loopLabelText(row), c.labels[row - 1]) << "row " << row;
    }
  }
}

TEST(TableBuild, DelimiterSetsOtherThanTheUsual) {
  struct Case {
    const char* name;
    Delimiters delimiters;
    std::string x12;
    std::vector<const char*> identifiers;
    std::size_t elementRow;
    std::size_t element;
    const char* value;
  };
  // Elements count from 1 after the identifier, so element 2 of NM1,IL,DOE is DOE. Some sets give
  // a usual delimiter another job, such as the tilde between elements, which would break a build
  // that took the usual characters for granted.
  const Case cases[] = {
      {"comma as element separator stays a comma",
       {'~', ',', ':'},
       "ST,837,1~NM1,IL,DOE~",
       {"ST", "NM1"},
       2,
       2,
       "DOE"},
      {"line feed as terminator",
       {'\n', '*', '>'},
       "ST*837\nNM1*IL*DOE\n",
       {"ST", "NM1"},
       2,
       2,
       "DOE"},
      {"carriage return as terminator, line feed after",
       {'\r', '*', ':'},
       "ST*271\r\nEB*1\r\n",
       {"ST", "EB"},
       2,
       1,
       "1"},
      {"tilde as element separator, underscore as terminator",
       {'_', '~', '^'},
       "ST~837_NM1~IL~A^B_",
       {"ST", "NM1"},
       2,
       2,
       "A^B"},
      {"blank separator and terminator alternate",
       {' ', ' ', ' '},
       "ST 837 NM1 IL ",
       {"ST", "NM1"},
       2,
       1,
       "IL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentTable table = buildSegmentTableFromText(c.x12, c.delimiters);
    // The text "ST 837 NM1 IL " has four blanks and gives four rows, one per blank, although the
    // blanks serve in turn as separator and terminator. ST and NM1 fill the first two rows, hence
    // the 2 added to the identifiers listed.
    ASSERT_EQ(table.rowCount(),
              c.identifiers.size() + (c.delimiters.segmentTerminator == ' ' ? 2 : 0));
    for (std::size_t row = 1; row <= c.identifiers.size(); ++row) {
      EXPECT_EQ(table.identifier(row), c.identifiers[row - 1]) << "row " << row;
    }
    EXPECT_EQ(table.element(c.elementRow, c.element), c.value);
  }
}

// The fast build must give exactly the table the byte-at-a-time rules give, whatever the bytes.
TEST(TableBuild, FastBuildMatchesTheByteAtATimeRules) {
  const std::string alphabet = "HLSTNM1CLPRV*~:, \r\n\t2048A";
  // A fixed seed and plain remainders of the generator's output give the same bytes on every run,
  // so a failing round can be repeated.
  std::mt19937 random(20261213);
  const Delimiters delimiterSets[] = {{'~', '*', ':'}, {'\n', '*', ':'}, {'~', ',', ':'}};
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    std::size_t length = random() % 300;
    for (std::size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    const Delimiters& d = delimiterSets[round % 3];
    std::uint64_t rowCount = 0;
    // One row per terminator, so bytes after the last one add nothing. The byte-by-byte builder is
    // handed this number along with the bytes.
    for (char c : bytes) rowCount += c == d.segmentTerminator;

    auto slowStore = std::make_shared<TextStore>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), slowStore->data());
    slowStore->setSize(bytes.size());
    SegmentTable slow = buildSegmentTableByteByByte(slowStore, 0, rowCount, d);
    SegmentTable fast = buildSegmentTableFromText(bytes, d);
    ASSERT_EQ(rowsOf(fast), rowsOf(slow)) << "round " << round << ": " << bytes;
    for (std::size_t row = 1; row <= fast.rowCount(); ++row) {
      ASSERT_EQ(fast.filePosition(row), slow.filePosition(row)) << bytes;
    }
  }
}

// Segments like a real file's (known identifiers and qualifiers, now and then a line break, a
// comma or a blank around the identifier), so that the build's usual paths are the ones compared.
std::string realisticBytes(std::mt19937& random, std::size_t segments) {
  // The last entries are near misses: a blank on either side of HL, NM1X, which merely begins like
  // NM1, and an empty identifier. No identifier or value holds a tilde, so the rows equal the
  // segments asked for.
  static const char* const kIds[] = {"ISA", "GS",  "ST",  "BHT", "NM1", "PER", "HL",   "PRV",
                                     "N3",  "N4",  "REF", "SBR", "PAT", "DMG", "CLM",  "HI",
                                     "LX",  "SV1", "DTP", "SE",  "GE",  "IEA", "CLP",  "AK3",
                                     "IK4", "MSG", "STC", "ZZ",  " HL", "HL ", "NM1X", ""};
  static const char* const kValues[] = {
      "41", "40",  "85",  "87",  "IL",  "PR",  "IC",  "1C",  "PT", "20",     "22",
      "1",  "837", "835", "277", "997", "999", "864", "A,B", "",   "X\r\nY", "LONGER VALUE"};
  std::string bytes;
  for (std::size_t i = 0; i < segments; ++i) {
    if (random() % 20 == 0) bytes += "\r\n";
    bytes += kIds[random() % std::size(kIds)];
    // About one segment in thirty gets no separator and therefore has no identifier in the table;
    // the others get one to five elements.
    if (random() % 30 != 0) {
      const std::size_t elements = 1 + random() % 5;
      for (std::size_t e = 0; e < elements; ++e) {
        bytes += '*';
        bytes += kValues[random() % std::size(kValues)];
      }
    }
    bytes += '~';
  }
  return bytes;
}

TEST(TableBuild, FastAndSplitBuildsMatchTheByteAtATimeRulesOnRealisticSegments) {
  std::mt19937 random(837);
  const Delimiters d{'~', '*', ':'};
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = realisticBytes(random, 1 + random() % 120);
    std::uint64_t rowCount = 0;
    for (char c : bytes) rowCount += c == d.segmentTerminator;
    auto slowStore = std::make_shared<TextStore>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), slowStore->data());
    slowStore->setSize(bytes.size());
    const auto expected = rowsOf(buildSegmentTableByteByByte(slowStore, 0, rowCount, d));

    // Whole, in two parts, and in as many parts as the bytes allow up to 3 and 7.
    const std::pair<std::uint64_t, unsigned> builds[] = {
        {kParallelBuildBytes, 0}, {1, 0}, {1, 3}, {1, 7}};
    // The first number is the size in bytes from which a build may split, so 1 lets even these
    // short texts split; the second asks for a number of parts. Each build gets its own copy of
    // the bytes, so none can affect the next.
    for (const auto& [parallelFrom, parts] : builds) {
      auto store = std::make_shared<TextStore>(bytes.size());
      std::copy(bytes.begin(), bytes.end(), store->data());
      store->setSize(bytes.size());
      shell::Progress silent;
      BuildResult built = buildSegmentTable(store, 0, rowCount, d, silent, parallelFrom, parts);
      ASSERT_FALSE(built.cancelled);
      ASSERT_EQ(rowsOf(built.table), expected)
          << "round " << round << (parallelFrom == 1 ? " split in " : "") << parts << ": " << bytes;
      // The envelope rows the build noted are those a walk over the identifiers finds.
      const EnvelopeIndex walked = indexEnvelopes(built.table);
      // An envelope segment may fall into any part of a split build, so a wrong row offset or a
      // lost part shows up here even when the cells agree.
      const auto noted = built.table.envelopeIndex();
      ASSERT_EQ(noted->interchanges, walked.interchanges) << bytes;
      ASSERT_EQ(noted->isaRows, walked.isaRows) << bytes;
      ASSERT_EQ(noted->gsRows, walked.gsRows) << bytes;
      ASSERT_EQ(noted->sets, walked.sets) << bytes;
      ASSERT_EQ(noted->groupEnds, walked.groupEnds) << bytes;
      ASSERT_EQ(noted->interchangeEnds, walked.interchangeEnds) << bytes;
      ASSERT_EQ(noted->firstSe, walked.firstSe) << bytes;
    }
  }
}

// A split build whose second thread the system refuses builds both halves on the calling
// thread, and gives the same table.
TEST(TableBuild, SplitBuildWithoutASecondThreadGivesTheSameTable) {
  std::mt19937 random(23);
  const Delimiters d{'~', '*', ':'};
  const std::string bytes = realisticBytes(random, 400);
  const SegmentTable expected = buildSegmentTableFromText(bytes, d);
  auto store = std::make_shared<TextStore>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), store->data());
  store->setSize(bytes.size());
  testing::ThreadStartRefusal refusal;
  const RowCount count = countRows(*store, 0, d.segmentTerminator, 1);
  // Without a split there would be no second thread to refuse, so the test first makes sure that
  // the count handed to the build holds one.
  ASSERT_FALSE(count.splits.empty());
  EXPECT_EQ(count.rows, expected.rowCount());
  shell::Progress silent;
  BuildResult built = buildSegmentTable(store, 0, count, d, silent);
  // Shows that a thread start was really attempted and turned down; otherwise equal tables would
  // say nothing about the fallback.
  EXPECT_GT(refusal.refused(), 0);
  ASSERT_FALSE(built.cancelled);
  EXPECT_EQ(rowsOf(built.table), rowsOf(expected));
}

TEST(TableBuild, SplitBuildCarriesStateAcrossTheSplit) {
  // The split falls after the first terminator from the middle on: the second half begins with
  // the PRV*PT (resolving the HL before it), then rows that take the first half's level in force
  // and remembered label.
  const std::string firstHalf =
      "ST*837*1~NM1*41*2~SBR*P~ZZ*" + std::string(20, 'X') + "~HL*1**20*1~";
  const std::string secondHalf = "PRV*PT*X~N3*A~DTP*1~NM1*85*2~N4*B~CLM*1~SE*1*1~X~";
  const std::string bytes = firstHalf + secondHalf;
  // The first half has 59 bytes and the whole text 108, so the middle is 54. The terminator before
  // the HL is at 47, too early, and the HL's own at 58 is the first from the middle on, which puts
  // the split exactly between the halves. The run of 20 X shifts the numbers into place.
  ASSERT_LT(firstHalf.rfind('~', firstHalf.size() - 2), bytes.size() / 2);
  ASSERT_GE(firstHalf.size(), bytes.size() / 2);
  const Delimiters d{'~', '*', ':'};
  auto store = std::make_shared<TextStore>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), store->data());
  store->setSize(bytes.size());
  shell::Progress silent;
  SegmentTable split = buildSegmentTable(store, 0, 13, d, silent, 1).table;
  ASSERT_EQ(split.rowCount(), 13u);
  EXPECT_EQ(rowsOf(split), rowsOf(buildSegmentTableFromText(bytes, d)));
  // Row 5 is the HL that ends the first half, and the PRV*PT opening the second half has to
  // resolve it backwards. Row 7, the N3, takes level 6 from the SBR in row 3 and label 1000A from
  // the NM1*41 in row 2: the 2000A of the PRV*PT is not remembered.
  EXPECT_EQ(split.loopLabelText(5), "2000A");
  EXPECT_EQ(split.loopLabelText(6), "2000A");
  EXPECT_EQ(split.columnText(7, Column::Level), "6");
  EXPECT_EQ(split.loopLabelText(7), "1000A");
  EXPECT_EQ(split.filePosition(5), firstHalf.find("HL") + 1);
}

TEST(TableBuild, StartOffsetSkipsBytesBeforeTheHeader) {
  const std::string body = isaHeader() + kClaim;
  SegmentTable plain = tableFrom(body);
  // The three leading bytes are a UTF-8 byte order mark; offset 3 steps over them, so row 1 begins
  // with ISA.
  SegmentTable offset =
      buildSegmentTableFromText("\xEF\xBB\xBF" + body, Delimiters{'~', '*', ':'}, 3);
  ASSERT_EQ(offset.rowCount(), plain.rowCount());
  EXPECT_EQ(offset.identifier(1), "ISA");
  EXPECT_EQ(offset.text(24), plain.text(24));
  // File positions stay positions in the file.
  EXPECT_EQ(offset.filePosition(8), plain.filePosition(8) + 3);
}

}  // namespace
}  // namespace vellumar::x12
