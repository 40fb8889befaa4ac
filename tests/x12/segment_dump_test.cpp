/*
 * Checks how raw X12 text becomes a printable dump: cut into lines of at most 80 bytes, numbered
 * and annotated from a segment table, wrapped into 80-column rows, then sent to a printer, file or
 * clipboard. The early tests call these steps directly; the later ones run the whole path through
 * a scripted port. Dump lines and table rows are paired by position, not by content, so most tests
 * build both from the same text, and some let them differ on purpose. Port answers must be queued
 * before the dump runs; the recorded calls, jobs and clipboard are read afterwards.
 */
#include "x12/segment_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output/segment_dump_print.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;
using testing::TempFile;
using Lines = std::vector<std::string>;
using output::dumpPageRows;
using output::printDumpPages;
using output::printSegmentDump;
using output::SegmentDumpOptions;

// Binary mode keeps CR LF pairs as they are, so the comparison covers the exact bytes written. A
// file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Time first, then date, as the page header prints them. A constant stamp lets whole pages be
// compared for equality.
PrintStamp fixedStamp() {
  return {"13:45:07", "02/03/26"};
}

// A line ends at whichever comes first, the terminator or the 80th byte. When the terminator is
// itself the 80th byte, as after 79 X's, one cut serves both and no empty line appears between the
// two.
TEST(DumpLines, SplitAtTerminatorsLineBreaksAndEightyBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    char terminator;
    Lines lines;
  };
  const Case cases[] = {
      {"terminators", "ST*1~SE*1~", '~', {"ST*1~", "SE*1~"}},
      {"text after the last terminator", "ST*1~SE", '~', {"ST*1~", "SE"}},
      // The line break after the last terminator leaves one more, empty line.
      {"ends with CR LF", "ST*1~\r\nSE*1~\r\n", '~', {"ST*1~", "SE*1~", ""}},
      // A line break that is the terminator ends the line but is not printed.
      {"CR as terminator", "ST*1\r\nSE*1\r", '\r', {"ST*1", "SE*1"}},
      {"LF as terminator", "ST*1\nSE*1\n", '\n', {"ST*1", "SE*1"}},
      {"80 bytes", std::string(100, 'X'), '~', {std::string(80, 'X'), std::string(20, 'X')}},
      // Dropped line breaks count among the 80 bytes of the next line.
      {"after CR LF",
       "A~\r\n" + std::string(100, 'X'),
       '~',
       {"A~", std::string(78, 'X'), std::string(22, 'X')}},
      {"terminator as 80th byte",
       std::string(79, 'X') + "~Y",
       '~',
       {std::string(79, 'X') + "~", "Y"}},
      {"empty file", "", '~', {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitDumpLines(c.bytes, c.terminator), c.lines);
  }
}

TEST(DumpLines, NumberedWithMarkersAndNotesOfThePreviousRow) {
  // The 106-byte ISA takes two dump lines, so line L shows table row L - 1 and the ST is 1.
  const std::string file = isaHeader() +
                           "GS*HC~ST*837*1~BHT*0019~NM1*41*2*A~NM1*40*2*B~HL*1**20*1~"
                           "NM1*85*2*C~N3*STREET~N4*CITY~SE*10*1~GE*1*1~IEA*1*1~";
  SegmentTable table = tableFrom(file);
  // Notes are set by row number below, so a different row count would put them on other segments
  // and make the later mismatch hard to read.
  ASSERT_EQ(table.rowCount(), 13u);
  table.setSegmentErrorNote(3, "ST note");   // line 4: its notes, but markers start at line 5
  table.setElementErrorNote(4, "BHT note");  // line 5
  table.setSegmentErrorNote(9, "N3 seg");    // line 10: the last line with markers and notes
  table.setElementErrorNote(9, "N3 elem");
  table.setSegmentErrorNote(10, "N4 note");  // line 11: past both bounds
  table.setSegmentErrorNote(5, "X");         // one character is no note

  const std::string isa = isaHeader();
  // The first three lines have a blank number of the same width as the prefix. Notes follow the
  // line they belong to and do not use up a number, so BHT is 2 and the next NM1 is 3.
  const Lines expected = {
      "    > " + isa.substr(0, 80),
      "    > " + isa.substr(80),
      "    > GS*HC~",
      "1> ST*837*1~",
      "          - Segment Error : ST note",
      "*2> BHT*0019~",
      "               - Element Error : BHT note",
      "3> NM1*41*2*A~",
      "4> NM1*40*2*B~",
      "5> HL*1**20*1~",
      "6> NM1*85*2*C~",
      "**7> N3*STREET~",
      "          - Segment Error : N3 seg",
      "               - Element Error : N3 elem",
      "8> N4*CITY~",
      "9> SE*10*1~",
      "10> GE*1*1~",
      "11> IEA*1*1~",
  };
  EXPECT_EQ(segmentDumpLines(file, table), expected);
}

// 400 bytes without a terminator make five dump lines against two table rows. The fifth is still
// numbered, 5 - 3 = 2, but its notes would come from row 4, which the table does not have.
TEST(DumpLines, MoreLinesThanRowsReadNoRowBeyondTheTable) {
  SegmentTable table = tableFrom("ST*1~SE*1~");
  const Lines lines = segmentDumpLines(std::string(400, 'X'), table);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], "2> " + std::string(80, 'X'));
}

TEST(DumpLines, FileEndingWithLineBreakGetsOneMoreNumberedEmptyLine) {
  const std::string file = isaHeader() + "\r\nGS*HC~\r\nST*837*1~\r\nSE*1*1~\r\n";
  SegmentTable table = tableFrom(file);
  const Lines lines = segmentDumpLines(file, table);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "1> ST*837*1~");
  EXPECT_EQ(lines[4], "2> SE*1*1~");
  EXPECT_EQ(lines[5], "3> ");
}

// A long path keeps its end behind an ellipsis, so it never runs under the header at column 52.
std::string shownPath(const std::string& path) {
  // The label "  File : " takes 9 columns, so 42 more end the text one column short of the page
  // number's column 52. The ellipsis is one of those 42, which leaves 41 for the path's end.
  if (path.size() <= 42) return path;
  return "\u2026" + path.substr(path.size() - 41);
}

// Continuation rows are indented by the width of the number prefix. The 86-byte line splits into
// 80 and 6 bytes, the latter behind 6 blanks; the 200 B's behind a 5-byte prefix split into 75, 75
// and 50.
TEST(DumpRows, WideLinesGoOnUnderTheirTextAndLoseNothing) {
  const std::string bytes(80, 'A');
  const std::string wide = "    > " + bytes;
  const Lines rows = dumpPageRows({"12> short", wide, "*13> " + std::string(200, 'B')});
  ASSERT_EQ(rows.size(), 1u + 2u + 3u);
  EXPECT_EQ(rows[0], "12> short");
  EXPECT_EQ(rows[1], wide.substr(0, 80));
  EXPECT_EQ(rows[2], std::string(6, ' ') + bytes.substr(74));
  std::string rejoined = rows[3];
  // Taking the indent off again and joining the rows must give back the source line, which shows
  // that wrapping neither drops nor repeats a byte.
  for (std::size_t i = 4; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].substr(0, 5), std::string(5, ' '));
    EXPECT_LE(rows[i].size(), 80u);
    rejoined += rows[i].substr(5);
  }
  EXPECT_EQ(rejoined, "*13> " + std::string(200, 'B'));
}

TEST(DumpRows, HeaderPathIsShortenedFromTheLeft) {
  ui::RecordingPageSink::Job job;
  ui::RecordingPageSink sink(job);
  const std::string path = "/home/billing/incoming/2026/december/clearinghouse-batch-000123.837";
  sink.beginPage();
  output::drawDumpPageHeader(sink, 1, path, fixedStamp());
  const ui::DrawnText file = job.pages.front()[2];
  EXPECT_EQ(file.text, "  File : \u2026" + path.substr(path.size() - 41));
  EXPECT_EQ(file.text.size() - 2, 9u + 42u) << "ends before column 52 (the ellipsis is 3 bytes)";
}

class SegmentDumpPrint : public ::testing::Test {
 protected:
  // 60 dump lines: the envelope (the ISA on two) and 53 LX segments.
  static std::string sixtyLineFile() {
    // Two ISA lines, GS, ST, 53 LX, SE, GE and IEA make 60. The page tests depend on this total,
    // so a change here moves their page break.
    std::string file = isaHeader() + "GS*HC~ST*837*1~";
    for (int i = 1; i <= 53; ++i) file += "LX*" + std::to_string(i) + "~";
    return file + "SE*55*1~GE*1*1~IEA*1*1~";
  }

  void dump(const std::string& path, const SegmentTable& table) {
    // The clock is passed in as a function, so the printed time does not depend on when the test
    // runs.
    printSegmentDump(port, path, table, SegmentDumpOptions{"/start", [] { return fixedStamp(); }});
  }

  ui::ScriptedPort port;
};

TEST_F(SegmentDumpPrint, PrinterPagesCarryHeadersAndEndLines) {
  const std::string content = sixtyLineFile();
  TempFile file(content);
  SegmentTable table = tableFrom(content);
  port.expectDestination(ui::Destination::Printer);
  dump(file.path(), table);

  EXPECT_EQ(port.calls(),
            (Lines{"chooseDestination", "beginPrintJob|Preview X12 File.",
                   "showTimedMessage|Print X12 File....|Printing X12 File ....|2000"}));
  ASSERT_EQ(port.printJobs.size(), 1u);
  const auto& job = port.printJobs.front();
  EXPECT_TRUE(job.finished);
  EXPECT_EQ(job.orientation, ui::Orientation::Portrait);
  EXPECT_EQ(job.grid.linesPerPage, 66);
  EXPECT_EQ(job.grid.columnsPerPage, 80);
  EXPECT_EQ(job.grid.fontLines, 60);
  ASSERT_EQ(job.pages.size(), 2u);

  const std::string rule(80, '=');
  auto header = [&](const std::string& page) {
    return std::vector<ui::DrawnText>{{1, 0, "ANSI X12 837 File Printing (80 column segment dump)"},
                                      {2, 52, "      Page :" + page},
                                      {3, 0, "  File : " + shownPath(file.path())},
                                      {3, 52, "Print Time : 13:45:07"},
                                      {4, 52, "Print Date : 02/03/26"},
                                      {5, 0, rule}};
  };
  // The expected body is built with the same functions the printing uses; their own output is
  // checked by the tests above, so this one checks placement on the page.
  const Lines lines = segmentDumpLines(content, table);
  ASSERT_EQ(lines.size(), 60u);
  // The ISA's first 80 bytes behind their prefix take two printed rows.
  const Lines rows = dumpPageRows(lines);
  ASSERT_EQ(rows.size(), 61u);

  std::vector<ui::DrawnText> first = header("  1");
  for (int i = 0; i < 53; ++i) first.push_back({6.0 + i, 0, rows[i]});
  first.push_back({59, 0, rule});
  first.push_back({60, 50, "Continued on next page."});
  EXPECT_EQ(job.pages[0], first);

  std::vector<ui::DrawnText> second = header("  2");
  for (int i = 53; i < 61; ++i) second.push_back({6.0 + (i - 53), 0, rows[i]});
  second.push_back({55, 0, rule});
  second.push_back({56, 50, "End of X12 File Printing."});
  EXPECT_EQ(job.pages[1], second);
}

TEST_F(SegmentDumpPrint, FullLastPageIsFollowedByPageWithOnlyTheEnd) {
  ui::RecordingPageSink::Job job;
  ui::RecordingPageSink sink(job);
  printDumpPages(sink, Lines(53, "X"), "f.x12", fixedStamp());
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_EQ(job.pages[0].size(), 6u + 53u + 2u);
  ASSERT_EQ(job.pages[1].size(), 6u + 2u);
  EXPECT_EQ(job.pages[1][1].text, "      Page :  2");
  EXPECT_EQ(job.pages[1][7], (ui::DrawnText{56, 50, "End of X12 File Printing."}));
}

TEST_F(SegmentDumpPrint, EndLinesNeverPrintOverTheBody) {
  // 50 body lines end at line 55, where the closing rule goes: the end moves to a new page.
  for (std::size_t count : {49u, 50u}) {
    ui::RecordingPageSink::Job job;
    ui::RecordingPageSink sink(job);
    printDumpPages(sink, Lines(count, "X"), "f.x12", fixedStamp());
    EXPECT_EQ(job.pages.size(), count == 49 ? 1u : 2u) << count << " lines";
    EXPECT_EQ(job.pages.back().back(), (ui::DrawnText{56, 50, "End of X12 File Printing."}));
  }
}

// The table has rows but the file cannot be read. The body comes from the file's bytes, so the
// page holds just the 6 header texts and the 2 closing ones.
TEST_F(SegmentDumpPrint, MissingFilePrintsHeaderWithoutBody) {
  SegmentTable table = tableFrom("ST*1~SE*1~");
  port.expectDestination(ui::Destination::Printer);
  dump("/nonexistent/missing.x12", table);
  ASSERT_EQ(port.printJobs.size(), 1u);
  ASSERT_EQ(port.printJobs.front().pages.size(), 1u);
  EXPECT_EQ(port.printJobs.front().pages[0].size(), 6u + 2u);
}

// The destination is asked for before the job is begun, and a job that cannot begin ends the run
// without the timed message.
TEST_F(SegmentDumpPrint, NoPrinterProducesNothing) {
  TempFile file("ST*1~SE*1~");
  port.setHasPrinter(false);
  port.expectDestination(ui::Destination::Printer);
  dump(file.path(), tableFrom("ST*1~SE*1~"));
  EXPECT_EQ(port.calls(), (Lines{"chooseDestination", "beginPrintJob|Preview X12 File."}));
}

TEST_F(SegmentDumpPrint, FileAndClipboardGetTheLinesWithLineBreaks) {
  const std::string content = isaHeader() + "GS*HC~ST*837*1~BHT*0019~SE*2*1~GE*1*1~IEA*1*1~\r\n";
  TempFile file(content);
  SegmentTable table = tableFrom(content);
  std::string expected;
  for (const std::string& line : segmentDumpLines(content, table)) expected += line + "\r\n";
  // Guards the test data: the CR LF after the IEA must yield the empty line numbered 6, so that
  // the outputs below are compared with that case included.
  ASSERT_NE(expected.find("\r\n6> \r\n"), std::string::npos);

  const std::string output =
      (std::filesystem::path(file.path()).parent_path() / "x12data.txt").string();
  port.expectDestination(ui::Destination::File);
  port.expectFileToSave(output);
  dump(file.path(), table);
  EXPECT_EQ(readFile(output), expected);
  EXPECT_EQ(port.calls()[1], "chooseFileToSave|Destination File|x12data.txt");

  // The same port is reused, so the print job check at the end covers both the file run and the
  // clipboard run.
  port.expectDestination(ui::Destination::Clipboard);
  dump(file.path(), table);
  EXPECT_EQ(port.clipboard, expected);
  EXPECT_TRUE(port.printJobs.empty());
}

TEST_F(SegmentDumpPrint, CancelledOrClosedChooserOrNoFileEndsAtOnce) {
  TempFile file("ST*1~SE*1~");
  SegmentTable table = tableFrom("ST*1~SE*1~");
  port.expectDestination(ui::Destination::Cancelled);
  port.expectDestination(ui::Destination::Closed);
  port.expectDestination(ui::Destination::File);
  port.expectFileToSave(std::nullopt);
  for (int i = 0; i < 3; ++i) dump(file.path(), table);
  EXPECT_TRUE(port.allAnswersUsed());
  // Three destination questions plus one file chooser, which the third run reaches and which
  // returns no path.
  EXPECT_EQ(port.calls().size(), 4u);  // no message, no job
  EXPECT_TRUE(port.clipboard.empty());
}

}  // namespace
}  // namespace vellumar::x12
