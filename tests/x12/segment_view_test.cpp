/*
 * Checks the text a segment viewer shows for a table row in its five view modes, together with the
 * summary, search, go-to and element lines that go with it. Most tests parse a small X12 text into
 * a table and call one function on it, with 1-based row numbers. Numbering depends on how the
 * table begins: with an ISA, views other than 5 count from the third row, otherwise from the
 * first. Search and go-to hand back the starting row when they fail, so a caller can use the
 * returned row either way.
 */
#include "x12/segment_view.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/trace.h"
#include "support/test_support.h"
#include "x12/element_list.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// Rows: 1 ISA, 2 GS, 3 ST, 4 BHT, 5 NM1*41, 6 PER, 7 NM1*40, 8 HL*20, 9 PRV, 10 NM1*85, 11 N3,
// 12 N4, 13 HL*22, 14 SBR, 15 NM1*IL, 16 CLM, 17 NM1*85 again, 18 SE, 19 GE, 20 IEA.
std::string claimFile() {
  // The search and go-to tests name rows by number, so adding or removing a segment shifts their
  // expected values. NM1*85 occurs twice, at rows 10 and 17, to let a repeated search move on.
  return isaHeader() +
         "GS*HC*S*R*20260101*1200*1*X*005010X222A1~ST*837*0001*005010X222A1~"
         "BHT*0019*00*1*20260101*1200*CH~NM1*41*2*SUBMITTER*****46*123~PER*IC*JANE*TE*5551234~"
         "NM1*40*2*RECEIVER*****46*456~HL*1**20*1~PRV*BI*PXC*123~"
         "NM1*85*2*BILLING PROVIDER*****XX*1234567890~N3*1 MAIN ST~N4*CITY*ST*12345~"
         "HL*2*1*22*0~SBR*P*18*******CI~NM1*IL*1*DOE*JOHN~CLM*ABC*100***11:B:1*Y*A*Y*Y~"
         "NM1*85*2*SECOND BILLING~SE*16*0001~GE*1*1~IEA*1*000000001~";
}

// The shown number is the row less 2, so ST at row 3 is 1. ISA and GS get seven blanks instead,
// the width of a six-character number and its ">", which keeps the text aligned.
TEST(SegmentNumber, InterchangeTableNumbersFromItsThirdRow) {
  SegmentTable table = tableFrom(claimFile());
  EXPECT_EQ(segmentNumberText(table, 1, 2), "       ");
  EXPECT_EQ(segmentNumberText(table, 2, 2), "       ");
  EXPECT_EQ(displayLine(table, 3, 2), "     1> - ST*837*0001*005010X222A1");
  EXPECT_EQ(displayLine(table, 2, 2), "        - GS*HC*S*R*20260101*1200*1*X*005010X222A1");
  // View 5 shows the row itself, envelope included.
  EXPECT_EQ(displayLine(table, 1, 5).substr(0, 13), "     1> - ISA");
  EXPECT_EQ(displayLine(table, 3, 5), "     3> - ST*837*0001*005010X222A1");
}

// Without an ISA the number is the row itself. The doubled terminator makes an empty segment,
// which still takes row 3 and pushes SE to row 4.
TEST(SegmentNumber, SetTableNumbersEveryRow) {
  SegmentTable table = tableFrom("ST*837*1~BHT*0019~~SE*4*1~");
  EXPECT_EQ(displayLine(table, 1, 2), "     1> - ST*837*1");
  EXPECT_EQ(displayLine(table, 2, 2), "     2> - BHT*0019");
  // A row without text gets no blank after the dash in view 2, but one in view 5.
  EXPECT_EQ(displayLine(table, 3, 2), "     3> -");
  EXPECT_EQ(displayLine(table, 3, 5), "     3> - ");
}

TEST(DisplayLine, ViewOneShowsLabelAndOneDashPerLevel) {
  SegmentTable table = tableFrom(isaHeader() + "GS*HC~NM1*85*2*ACME~IEA*1*1~");
  EXPECT_EQ(displayLine(table, 3, 1), "     1>2010AA-- NM1*85*2*ACME");
  // A row outside a loop keeps the columns: seven blanks for the number and six for the label come
  // before the dashes.
  EXPECT_EQ(displayLine(table, 2, 1), "             -- GS*HC");

  SegmentTable claims = tableFrom(claimFile());
  // The unresolved HL label is longer than six characters and is not cut.
  EXPECT_EQ(displayLine(claims, 8, 1), "     6>------------- HL*1**20*1");
  // Row 16 less 2 gives 14, and the short label 2300 is padded to six characters before its
  // dashes.
  EXPECT_EQ(displayLine(claims, 16, 1), "    14>2300  -------- CLM*ABC*100***11:B:1*Y*A*Y*Y");
}

// View 1 marks a row with one asterisk for either kind of note and two for both, and names the
// kind at the end. View 3 shows the segment note and view 4 the element note, even one of a single
// character that view 1 ignores. View 2 stays the same in every case.
TEST(DisplayLine, ErrorMarkersAndNotesInEachView) {
  struct Case {
    std::string segmentNote, elementNote;
    std::string view1, view3, view4;
  };
  const Case cases[] = {
      {"", "", "     3>2000B ------ SBR*P", "     3> - SBR ", "     3> - SBR "},
      {"Missing", "", "*     3>2000B ------ SBR*P  Segment Error", "     3> - SBR Missing",
       "     3> - SBR "},
      {"", "Bad code", "*     3>2000B ------ SBR*P  Element Error", "     3> - SBR ",
       "     3> - SBR Bad code"},
      {"Missing", "Bad code", "**     3>2000B ------ SBR*P  Error", "     3> - SBR Missing",
       "     3> - SBR Bad code"},
      // A note of one character does not count as an error.
      {"X", "Y", "     3>2000B ------ SBR*P", "     3> - SBR X", "     3> - SBR Y"},
  };
  for (const Case& c : cases) {
    SegmentTable table = tableFrom("ST*837*1~HL*2*1*22*0~SBR*P~SE*4*1~");
    table.setSegmentErrorNote(3, c.segmentNote);
    table.setElementErrorNote(3, c.elementNote);
    SCOPED_TRACE(c.segmentNote + "/" + c.elementNote);
    EXPECT_EQ(displayLine(table, 3, 1), c.view1);
    EXPECT_EQ(displayLine(table, 3, 3), c.view3);
    EXPECT_EQ(displayLine(table, 3, 4), c.view4);
    EXPECT_EQ(displayLine(table, 3, 2), "     3> - SBR*P");
  }
}

TEST(ViewModes, CycleWithTheirHeaders) {
  const char* headers[] = {"Loop     Segment ID", "Data Segment", "ID   Segment Error Note",
                           "ID   Element Error Note", "Data Segment +2"};
  for (int mode = 1; mode <= 5; ++mode) {
    EXPECT_EQ(viewHeader(mode), headers[mode - 1]);
    EXPECT_EQ(nextViewMode(mode), mode == 5 ? 1 : mode + 1);
  }
}

// Delimiters are printed as decimal byte codes, so '~' gives 126. A byte such as 0x85 must give
// 133, though a signed char holds it as -123.
TEST(Summary, CountsRowsAndGivesDelimiterCodes) {
  EXPECT_EQ(segmentSummary(20, Delimiters{'~', '*', '>'}),
            "20 Segments\r\nST=CHR(126) DS=CHR(42) SS=CHR(62) ");
  // Codes are of the byte, never negative.
  EXPECT_EQ(segmentSummary(1, Delimiters{'\x85', '|', '^'}),
            "1 Segments\r\nST=CHR(133) DS=CHR(124) SS=CHR(94) ");
}

// A search looks from the row after the start up to the last row but one and does not wrap round.
// From 10, "nm1*85" finds row 17; from 17 nothing is left, so the result is row 17 again with
// found unset.
TEST(Search, FindsTextIgnoringCaseAfterTheStartRow) {
  SegmentTable table = tableFrom(claimFile());
  struct Case {
    std::size_t start;
    std::string text;
    std::size_t row;
    bool found;
  };
  const Case cases[] = {
      {1, "nm1*85", 10, true},   {4, "nm1*85", 10, true},
      {10, "nm1*85", 17, true},  // searching again from a match moves on
      {17, "nm1*85", 17, false}, {1, "main st", 11, true},
      {1, "Jane*te", 6, true},   {3, "ST*837", 3, false},  // the start row itself is skipped
      {1, "IEA", 1, false},                                // the last row is never examined
      {1, "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.start));
    SearchResult result = searchSegments(table, c.text, c.start);
    EXPECT_EQ(result.row, c.row);
    EXPECT_EQ(result.found, c.found);
  }
}

// Row 1 is the exception to skipping the start row; otherwise a search begun at the top could not
// find the ISA.
TEST(Search, FromTheTopExaminesTheFirstRow) {
  SegmentTable table = tableFrom(claimFile());
  SearchResult result = searchSegments(table, "isa*00", 1);
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.row, 1u);
  // From any other row the start row is still passed over.
  EXPECT_FALSE(searchSegments(table, "bht*0019", 4).found);
}

// The segment's trailing blanks are dropped but the search text's are kept, so "ABC " cannot match
// at the end of "REF*EA*ABC   ".
TEST(Search, TrailingBlanksOfTheSegmentAreIgnored) {
  SegmentTable table = tableFrom("ST*837*1~REF*EA*ABC   ~SE*3*1~");
  EXPECT_FALSE(searchSegments(table, "ABC ", 1).found);
  EXPECT_TRUE(searchSegments(table, "abc", 1).found);
}

TEST(Search, NoMatchIsTraced) {
  // searchSegments is given no sink, so the capturing one has to exist before the call to receive
  // the line.
  shell::CapturingTraceSink trace;
  SegmentTable table = tableFrom(claimFile());
  SearchResult result = searchSegments(table, "NM1*99", 5);
  EXPECT_EQ(result.row, 5u);
  EXPECT_FALSE(result.found);
  ASSERT_EQ(trace.lines().size(), 1u);
  EXPECT_EQ(trace.lines()[0], "NM1*99 Not Found");
}

// A refused target returns the current row, here 7, so the view stays where it is. Row 1 is
// refused as well as rows past the table, and the target is signed so that negative input can be
// tested.
TEST(GoToCheck, AcceptsRowsTwoToTheLast) {
  SegmentTable table = tableFrom(claimFile());  // 20 rows
  const std::pair<long long, std::size_t> cases[] = {{3, 3},  {2, 2}, {20, 20}, {1, 7},
                                                     {21, 7}, {0, 7}, {-4, 7}};
  for (auto [target, expected] : cases) {
    EXPECT_EQ(checkGoTo(table, 7, target), expected) << target;
  }
}

// Element numbers count separators after the segment ID, so empty elements keep their place: in
// the CLM text 3 and 4 are empty and 11:B:1 is 5. The number is padded to two characters, and the
// subelement count appears when there is more than one component.
TEST(ElementLine, PlainAndCompositeElements) {
  const Delimiters delimiters{'~', '*', ':'};
  const std::string clm = "CLM*ABC*100***11:B:1*Y";
  EXPECT_EQ(elementLine(clm, 1, delimiters), "Element  1 = ABC");
  EXPECT_EQ(elementLine(clm, 3, delimiters), "Element  3 = ");
  EXPECT_EQ(elementLine(clm, 5, delimiters), "Element  5 = 3 Subelements 11:B:1");
  EXPECT_EQ(elementLine("SV1*HC:99213*" + std::string(10, 'X') + "**********A", 12, delimiters),
            "Element 12 = A");
  // A separator at the element's end does not start a component.
  EXPECT_EQ(elementLine("SV1*HC:", 1, delimiters), "Element  1 = HC:");
  // An empty component between two separators counts, so "HC::1" has 3, while one after the last
  // separator does not. Empty text still counts as 1.
  EXPECT_EQ(componentCount("HC:", ':'), 1u);
  EXPECT_EQ(componentCount("HC::1", ':'), 3u);
  EXPECT_EQ(componentCount("", ':'), 1u);
}

}  // namespace
}  // namespace vellumar::x12
