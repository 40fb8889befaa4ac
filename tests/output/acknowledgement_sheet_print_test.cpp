// The printed acknowledgement data sheet: its header on every page, 29 list lines a page, the
// continuation and end lines, and when nothing is printed.
#include "output/acknowledgement_sheet_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/recorded_pages.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::output {
namespace {

using testing::isaHeader;
using testing::tableFrom;
using ui::DrawnText;
using ui::ScriptedPort;
using Lines = std::vector<std::string>;

// Time first, then date. Fixed values keep the printed header the same on every run, which the
// comparison with a stored sheet depends on.
const FixedPrintClock kClock("14:05:09", "12/13/26");
// The closing slash is needed, because file names are appended to this directly.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/acknowledgement/";

// A 997 rejecting `segments` segments, each giving the list two lines.
std::string acknowledgementWith(int segments) {
  std::string x12 = isaHeader() +
                    "GS*FA*RECEIVER*SENDER*20261213*1200*17*X*004010~ST*997*0001~AK1*HC*17~"
                    "AK2*837*0001~";
  // The counter goes into each AK3 as the segment's position, so the segments differ from one
  // another in the list.
  for (int i = 1; i <= segments; ++i) x12 += "AK3*NM1*" + std::to_string(i) + "**8~";
  return x12 + "AK5*R*5~AK9*R*1*1*0~SE*6*0001~GE*1*17~IEA*1*000000001~";
}

transactions::AcknowledgementView viewWith(int segments) {
  return transactions::buildAcknowledgementView(tableFrom(acknowledgementWith(segments)));
}

// Looks for a text drawn exactly so, not for a part of one, and gives the first match or null. The
// pointer leads into the page, which must outlive it.
const DrawnText* find(const std::vector<DrawnText>& page, const std::string& text) {
  for (const DrawnText& drawn : page) {
    if (drawn.text == text) return &drawn;
  }
  return nullptr;
}

// The list lines of a printed page: those drawn from line 17 down, above the footer.
std::vector<DrawnText> listOf(const std::vector<DrawnText>& page) {
  std::vector<DrawnText> list;
  for (const DrawnText& drawn : page) {
    if (drawn.line >= 17 && drawn.line < 59) list.push_back(drawn);
  }
  return list;
}

struct PaginationCase {
  const char* name;
  int segments;  // two list lines each
  // One entry for each expected page, so its length is also the expected page count.
  std::vector<int> listPerPage;
};

// Fifteen segments make 30 lines, one more than a page holds, so they split into 29 and 1; thirty
// make 60, split into 29, 29 and 2. Without errors there is still one page, with its header and
// end line.
const PaginationCase kPagination[] = {
    {"NoError", 0, {0}},
    {"OneLine", 1, {2}},
    {"ThirtyLinesOverTwoPages", 15, {29, 1}},
    // A list that fills its page exactly ends there, without an empty page after it.
    {"ExactlyTwoFullPages", 29, {29, 29}},
    {"ThreePages", 30, {29, 29, 2}},
};

TEST(AcknowledgementSheet, PagesHoldTwentyNineListLines) {
  for (const PaginationCase& c : kPagination) {
    SCOPED_TRACE(c.name);
    const transactions::AcknowledgementView view = viewWith(c.segments);
    ScriptedPort port;
    // The sheet's content comes from the view, yet the source must exist as a file, or nothing is
    // printed.
    testing::TempFile source(acknowledgementWith(c.segments));
    const PagePrintResult result = printDataSheet(port, source.path(), view, kClock);
    ASSERT_EQ(result.status, PagePrintStatus::Printed);
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& pages = port.printJobs.front().pages;
    // Must hold before the loop, which uses the same index for the pages and the expected counts.
    ASSERT_EQ(pages.size(), c.listPerPage.size());
    EXPECT_EQ(result.pageCount, static_cast<int>(pages.size()));

    // Runs on across the pages, so the list has to continue on each page where the one before
    // stopped. The check after the loop shows that no line was left out at the end.
    std::size_t next = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const auto list = listOf(pages[p]);
      ASSERT_EQ(static_cast<int>(list.size()), c.listPerPage[p]);
      for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i], (DrawnText{17.0 + i, 2, view.errors.errorLines[next++]}));
      }
      const bool last = p + 1 == pages.size();
      const DrawnText* continued = find(pages[p], "Continued.");
      const DrawnText* end = find(pages[p], "End of 997 Acknowledgement Data Sheet.");
      if (last) {
        EXPECT_EQ(continued, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(*end, (DrawnText{59, 36, end->text}));
      } else {
        EXPECT_EQ(end, nullptr);
        ASSERT_NE(continued, nullptr);
        EXPECT_EQ(*continued, (DrawnText{59, 60, "Continued."}));
      }
      const DrawnText* page = find(pages[p], "      Page :  " + std::to_string(p + 1));
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(*page, (DrawnText{1, 52, page->text}));
    }
    EXPECT_EQ(next, view.errors.errorLines.size());
  }
}

TEST(AcknowledgementSheet, HeaderOnEveryPage) {
  const transactions::AcknowledgementView view = viewWith(15);
  const PageLayout layout = layoutDataSheet(view, "14:05:09", "12/13/26");
  ASSERT_EQ(layout.pages.size(), 2u);
  const std::vector<PlacedText> header = dataSheetHeader(view, 2, "14:05:09", "12/13/26");
  const std::vector<PlacedText> expected{
      {1, 2, "ANSI X12 997 Acknowledgement Data Sheet"},
      {1, 52, "      Page :  2"},
      {2, 52, "Print Time : 14:05:09"},
      {3, 52, "Print Date : 12/13/26"},
      {3, 2, "Total Error Count = 15"},
      {5, 2, "Interchange Acknowledgment Control Number :  "},
      {6, 2, "Interchange Acknowledgement Date-Time :   "},
      {7, 2, "Interchange Acknowledgement Code : "},
      {8, 2, "Interchange Acknowledgement Note :  "},
      {9, 2, "Group Control Number :  17"},
      {10, 2, "Transaction Set Control Number :  0001"},
      // Too long for the page: wrapped, the rest under the value.
      {11, 2, "Transaction Set Acknowledgement Code :  Rejected Advised (Functional Group"},
      {12, 42, "Response)"},
      {13, 2, "Transaction Set Error Code :  One or more segments in error"},
  };
  EXPECT_EQ(header, expected);
  const auto& page2 = layout.pages[1].texts;
  // Makes sure the page has enough texts for the iterator range below, which would otherwise run
  // past the end.
  ASSERT_GE(page2.size(), expected.size());
  EXPECT_EQ(std::vector<PlacedText>(page2.begin(), page2.begin() + expected.size()), expected);
  EXPECT_EQ(layout.grid.linesPerPage, 66);
  EXPECT_EQ(layout.grid.columnsPerPage, 80);
  EXPECT_EQ(layout.grid.fontLines, 60);
}

// No text runs past the right edge of the page, and none loses a character: each too long for
// the page is wrapped at blanks (a word longer than the room is cut), in the header and the list.
TEST(AcknowledgementSheet, EveryTextFitsThePageAndKeepsEveryCharacter) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string longWord(100, 'W');
  // Texts start at column 2 and column plus length may not pass 80, which leaves room for 78
  // characters: 78 fit on one line and 79 have to wrap.
  const Case cases[] = {
      {"fits", "Group Control Number :  17"},
      {"exactly the room", std::string(78, 'x')},
      {"one too many", std::string(79, 'x')},
      {"a long labelled value",
       "Transaction Set Acknowledgement Code :  Rejected Advised (Functional Group Response)"},
      {"a word longer than the page", "Note : " + longWord},
      {"a list line of many words", "   Segment has data element errors; " + std::string(30, 'a') +
                                        " " + std::string(30, 'b') + " " + std::string(30, 'c') +
                                        "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transactions::AcknowledgementView view = viewWith(1);
    // The same text goes into the header and the list, since both have to wrap it. The layout is
    // built from the changed view, so no X12 input has to produce such a text.
    view.headerLines.push_back(c.text);
    view.errors.errorLines.push_back(c.text);
    const PageLayout layout = layoutDataSheet(view, "14:05:09", "12/13/26");
    ASSERT_EQ(layout.pages.size(), 1u);
    std::vector<PlacedText> texts = layout.pages.front().texts;
    for (const PlacedText& text : texts) {
      EXPECT_LE(text.column + static_cast<int>(text.text.size()), 80)
          << text.line << ": " << text.text;
    }
    // The pieces of the text, in the header and again in the list, give it back whole.
    const auto joined = [&](double from, double to) {
      std::string all;
      for (const PlacedText& text : texts) {
        if (text.line < from || text.line >= to || text.column == 52) continue;
        all += text.text;
      }
      return all;
    };
    // Wrapping at a blank drops that blank from the pieces, so both sides are compared without
    // any.
    const auto withoutBlanks = [](std::string text) {
      std::erase(text, ' ');
      return text;
    };
    const std::string expected = withoutBlanks(c.text);
    EXPECT_NE(withoutBlanks(joined(5, 17)).find(expected), std::string::npos);
    EXPECT_NE(withoutBlanks(joined(17, 59)).find(expected), std::string::npos);
  }
}

TEST(AcknowledgementSheet, MatchesTheStoredSheet) {
  const std::string path = kDataDir + "errors.997";
  x12::LoadedFile loaded = x12::loadX12File(path);
  // Ends the test with the loader's own message, since a view built from a failed load would only
  // give a confusing difference further on.
  ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded) << loaded.message;
  ScriptedPort port;
  printDataSheet(port, path, transactions::buildAcknowledgementView(loaded.table), kClock);
  ASSERT_EQ(port.printJobs.size(), 1u);
  const Lines lines = testing::recordedPagesText(port.printJobs.front().pages);
  const std::string golden = kDataDir + "errors.997.sheet.txt";
  vellumar::testing::expectGoldenLines(lines, golden);
}

TEST(AcknowledgementSheet, WhatThePersonSees) {
  struct Case {
    const char* name;
    bool fileThere;
    bool emptyPath;
    bool printer;
    PagePrintStatus status;
    Lines calls;
  };
  // The file is checked before the port is used: without a file or a file name there are no calls
  // at all. Without a printer the job is still asked for, but the message about printing does not
  // appear.
  const Case cases[] = {
      {"Printed",
       true,
       false,
       true,
       PagePrintStatus::Printed,
       {"beginPrintJob|Preview X12 997 Data Sheet.",
        "showTimedMessage|Print X12 997 Data Sheet ....|Printing X12 997 Data Sheet ....|2000"}},
      {"NoPrinter",
       true,
       false,
       false,
       PagePrintStatus::NoPrinter,
       {"beginPrintJob|Preview X12 997 Data Sheet."}},
      {"FileRemoved", false, false, true, PagePrintStatus::NoFile, {}},
      {"NoFileName", true, true, true, PagePrintStatus::NoFile, {}},
  };
  const transactions::AcknowledgementView view = viewWith(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new port for each case, so that the recorded calls are only those of this print.
    ScriptedPort port;
    port.setHasPrinter(c.printer);
    testing::TempFile file(acknowledgementWith(1));
    // Creating the file and then deleting it gives a well-formed path to nothing, which differs
    // from the empty path tested by NoFileName.
    if (!c.fileThere) std::filesystem::remove(file.path());
    const std::string path = c.emptyPath ? std::string() : file.path();
    EXPECT_EQ(printDataSheet(port, path, view, kClock).status, c.status);
    // Compares the whole list, so an extra call or another order fails as well.
    EXPECT_EQ(port.calls(), c.calls);
    // Only a printed case is certain to have a job; front() on an empty list would be undefined.
    if (c.status == PagePrintStatus::Printed) {
      EXPECT_TRUE(port.printJobs.front().finished);
      EXPECT_EQ(port.printJobs.front().orientation, ui::Orientation::Portrait);
    }
  }
}

}  // namespace
}  // namespace vellumar::output
