/*
 * Checks the window that lists an X12 table one segment to a row, and the function that writes the
 * same rows as text, HTML, RTF or PDF. The window tests queue answers on a scripted port, call a
 * command and then read the current row, the status and the recorded calls. Rows count from 1 and
 * include the ISA and GS, while the number shown in a line counts from the ST, so many
 * expectations depend on the exact order of the sample segments. The output tests go through
 * runSegmentViewer or segmentViewerOutput, where the mode chooses between returned text, PDF calls
 * and showing the window, and batch mode suppresses them all.
 */
#include "app/segment_viewer_presenter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/element_presenters.h"
#include "output/segment_report.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/segment_dump.h"
#include "x12/segment_view.h"

namespace vellumar::app {
namespace {

using namespace x12;
using namespace output;

using testing::isaHeader;
using testing::tableFrom;
using Lines = std::vector<std::string>;

// Rows: 1 ISA, 2 GS, 3 ST, 4 BHT, 5 NM1*41, 6 HL, 7 NM1*85, 8 N3, 9 CLM, 10 NM1*85, 11 SE,
// 12 GE, 13 IEA.
std::string smallClaimFile() {
  // NM1*85 stands on rows 7 and 10 so that a search can show which one it finds, and the CLM has a
  // composite element for the element windows. Adding or removing a segment shifts the row numbers
  // used in the tests below.
  return isaHeader() +
         "GS*HC~ST*837*0001~BHT*0019*00*1~NM1*41*2*SUBMITTER~HL*1**20*1~"
         "NM1*85*2*ACME CLINIC*****XX*1234567890~N3*1 MAIN ST~CLM*ABC*100***11:B:1*Y~"
         "NM1*85*2*SECOND~SE*9*0001~GE*1*1~IEA*1*1~";
}

class SegmentViewer : public ::testing::Test {
 protected:
  ui::ScriptedPort port;
  SegmentTable table = tableFrom(smallClaimFile());
  // Has to stay below the port and the table: members are initialised in the order they are
  // declared, and the viewer is built from both.
  SegmentViewerPresenter viewer{port, table, "/data/claims.x12"};
};

TEST_F(SegmentViewer, OpensOnTheFirstRowInViewTwo) {
  EXPECT_EQ(viewer.title(), "View X12 ");
  EXPECT_EQ(viewer.listHeader(), "Line Data");
  // The heading is "- " until the view is first changed, although the window is already in view 2.
  // After a full cycle back to view 2 it reads "Data Segment".
  EXPECT_EQ(viewer.header(), "- ");
  EXPECT_EQ(viewer.viewMode(), 2);
  EXPECT_EQ(viewer.currentLine(), 1u);
  EXPECT_EQ(viewer.lineCount(), 13u);
  EXPECT_EQ(viewer.summary(), "13 Segments\r\nST=CHR(126) DS=CHR(42) SS=CHR(58) ");
  // Row 3 is the ST and shows the number 1, because the ISA and GS before it are not counted.
  EXPECT_EQ(viewer.line(3), "     1> - ST*837*0001");
  // Row 14 is one past the end and gives an empty text, not an error.
  EXPECT_EQ(viewer.line(14), "");
}

TEST_F(SegmentViewer, ChangeViewCyclesThroughTheFiveViews) {
  // The window opens in view 2, so the cycle runs 3, 4, 5, then wraps to 1 and comes back to 2.
  const std::pair<int, const char*> expected[] = {{3, "ID   Segment Error Note"},
                                                  {4, "ID   Element Error Note"},
                                                  {5, "Data Segment +2"},
                                                  {1, "Loop     Segment ID"},
                                                  {2, "Data Segment"}};
  for (auto [mode, header] : expected) {
    viewer.changeView();
    EXPECT_EQ(viewer.viewMode(), mode);
    EXPECT_EQ(viewer.header(), header);
    EXPECT_EQ(viewer.line(7), displayLine(table, 7, mode));
  }
}

TEST_F(SegmentViewer, GoToAddsTwoAndChecksTheRange) {
  struct Case {
    std::size_t current;
    std::optional<long long> entered;
    std::size_t row;
  };
  // The row is the entered number plus 2: 11 gives 13, the last row, while 12 gives 14 and falls
  // back to row 1. The largest long long is there because adding 2 to it would overflow, so the
  // range must be checked without relying on that sum.
  const Case cases[] = {
      {1, 1, 3},    // segment 1 is the ST on row 3
      {5, 11, 13},  // the last row
      {5, 12, 1},   // beyond the table: the top
      {5, -1, 1},   // row 1 is never a target
      {5, std::numeric_limits<long long>::max(), 1},
      {5, std::nullopt, 5},  // the dialog was closed
  };
  for (const Case& c : cases) {
    viewer.setCurrentLine(c.current);
    port.expectNumber(c.entered);
    viewer.goTo();
    // The prompt offers the current row number, not the segment number shown in that line: on row
    // 5 it offers 5. The prompt text is compared letter for letter.
    EXPECT_EQ(port.calls().back(), "promptNumber|Go To Segement|" + std::to_string(c.current));
    EXPECT_EQ(viewer.currentLine(), c.row) << c.entered.value_or(0);
  }
}

TEST_F(SegmentViewer, SearchRunsFromTheTopWhereverTheCurrentRowIs) {
  // Row 11 lies below both NM1*85 rows, so a search that ran on from the current row would miss
  // them. The expected row 7 also shows that the first match wins, that case is ignored and that
  // the blanks after the text are dropped.
  viewer.setCurrentLine(11);
  port.expectText("nm1*85   ");
  viewer.search();
  EXPECT_EQ(port.calls().back(), "promptText|Search||200");
  EXPECT_EQ(viewer.currentLine(), 7u);
  EXPECT_EQ(viewer.lastSearchText(), "nm1*85");

  // The next search offers the previous text and again starts from the top.
  port.expectText("nm1*85");
  viewer.search();
  EXPECT_EQ(port.calls().back(), "promptText|Search|nm1*85|200");
  EXPECT_EQ(viewer.currentLine(), 7u);
}

TEST_F(SegmentViewer, SearchFindsAMatchOnTheFirstRow) {
  // A match on row 1 and a failed search both end on row 1, so the trace is what tells them apart:
  // a failure writes a line to it. The sink is created before the search so that it can catch that
  // line.
  shell::CapturingTraceSink trace;
  viewer.setCurrentLine(9);
  port.expectText("isa*00");
  viewer.search();
  EXPECT_EQ(viewer.currentLine(), 1u);
  EXPECT_TRUE(trace.lines().empty());
}

TEST_F(SegmentViewer, SearchWithoutMatchOrTextStaysAtTheTop) {
  shell::CapturingTraceSink trace;
  viewer.setCurrentLine(9);
  port.expectText("PLB");
  viewer.search();
  EXPECT_EQ(viewer.currentLine(), 1u);
  EXPECT_EQ(trace.lines(), Lines{"PLB Not Found"});

  // Blanks alone are trimmed to an empty text. The window still goes to the top and remembers the
  // empty text, but nothing counts as not found, so the trace keeps its one line from before.
  viewer.setCurrentLine(9);
  port.expectText("   ");
  viewer.search();
  EXPECT_EQ(viewer.currentLine(), 1u);
  EXPECT_EQ(viewer.lastSearchText(), "");
  EXPECT_EQ(trace.lines().size(), 1u);

  // Closing the dialog changes nothing.
  viewer.setCurrentLine(9);
  port.expectText(std::nullopt);
  viewer.search();
  EXPECT_EQ(viewer.currentLine(), 9u);
}

// More rows than a search runs without the meter, the only NM1*85 near the end.
SegmentTable largeTable() {
  // The size is taken from kLinesWorthAMeter, so the table stays over the limit if that constant
  // changes.
  std::string x12 = isaHeader() + "GS*HC~ST*837*0001~";
  for (std::size_t k = 0; k < kLinesWorthAMeter + 100; ++k) x12 += "REF*EI*1~";
  return tableFrom(x12 + "NM1*85*2*LAST~SE*9*0001~GE*1*1~IEA*1*1~");
}

TEST(SegmentViewerSearch, LargeTableSearchesUnderTheMeterAndCancelClaimsNothing) {
  const SegmentTable table = largeTable();
  // SE, GE and IEA follow the NM1*85, which puts it three rows before the last one.
  const std::size_t last = table.rowCount() - 3;  // the NM1*85
  struct Case {
    const char* name;
    const char* text;
    int cancelAfter;  // -1: never
    std::size_t expectedLine;
    std::size_t expectedNextLine;  // find next from line 9
    const char* expectedStatus;
    std::size_t traceLines;
  };
  // A failed search goes to row 1 and reports it, while a cancelled one stays on row 9 with no
  // status and no trace line, because the rows it never reached may still hold the text.
  const Case cases[] = {
      {"found", "nm1*85", -1, last, last, "", 0},
      {"not found", "plb", -1, 1, 9, "Not found", 1},
      {"cancelled", "nm1*85", 0, 9, 9, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell::CapturingTraceSink trace;
    ui::ScriptedPort port;
    SegmentViewerPresenter viewer(port, table, "/data/large.x12");
    viewer.setCurrentLine(9);
    port.recordingMeter.cancelAfter = c.cancelAfter;
    port.expectText(c.text);
    viewer.search();
    EXPECT_EQ(viewer.currentLine(), c.expectedLine);
    EXPECT_EQ(viewer.status(), c.expectedStatus);
    // Counted before findNext() runs, so the number covers the search alone.
    EXPECT_EQ(trace.lines().size(), c.traceLines);
    EXPECT_EQ(viewer.lastSearchText(), c.text) << "offered again next time";
    EXPECT_EQ(port.recordingMeter.title, "Searching for " + std::string(c.text));
    // The meter must be closed however the search ended, after a cancel as well.
    EXPECT_FALSE(port.recordingMeter.isOpen);

    // Find next walks the display lines under the meter too.
    viewer.setCurrentLine(9);
    port.recordingMeter.percents.clear();
    viewer.findNext(SearchDirection::Forward);
    EXPECT_EQ(viewer.currentLine(), c.expectedNextLine);
    EXPECT_EQ(viewer.status(), c.expectedStatus);
  }
}

TEST_F(SegmentViewer, SetCurrentRowIgnoresRowsOutsideTheTable) {
  viewer.setCurrentLine(13);
  // Rows 1 to 13 are valid. Zero and 14, the values just outside, are ignored and not moved to the
  // nearest row: 0 would otherwise have given 1.
  viewer.setCurrentLine(0);
  viewer.setCurrentLine(14);
  EXPECT_EQ(viewer.currentLine(), 13u);
}

TEST_F(SegmentViewer, SelectShowsTheElementListAndItsElementWindow) {
  viewer.setCurrentLine(9);
  // Set at the end of the inner handler. A failed ASSERT there returns from the lambda alone, and
  // this flag makes sure the test notices.
  bool sawElement = false;
  // The handlers nest: this one calls list->select(), which shows the element window while the
  // list is still open. Both must therefore be queued before viewer.select(), the list first.
  port.expectShow([&](ui::Presenter& shown) {
    auto* list = dynamic_cast<ElementListPresenter*>(&shown);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "CLM Segment ");
    EXPECT_EQ(list->listHeader(), "Line Data");
    // The empty elements 3 and 4 count, so CLM*ABC*100***11:B:1*Y has six. The composite is one
    // element, shown with its number of parts.
    ASSERT_EQ(list->lineCount(), 6u);
    EXPECT_EQ(list->line(1), "Element  1 = ABC");
    EXPECT_EQ(list->line(5), "Element  5 = 3 Subelements 11:B:1");
    EXPECT_EQ(list->line(6), "Element  6 = Y");
    EXPECT_EQ(list->lineToolTip(5), "CLM05");
    EXPECT_EQ(list->lineToolTip(7), "");
    list->setCurrentLine(5);
    list->select();
  });
  port.expectShow([&](ui::Presenter& shown) {
    auto* element = dynamic_cast<ElementPresenter*>(&shown);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->title(), "Segment CLM Element 5");
    EXPECT_EQ(ElementPresenter::caption(), "Current Value:");
    EXPECT_EQ(element->value(), "11:B:1");
    sawElement = true;
  });
  viewer.select();
  EXPECT_TRUE(sawElement);
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST(SegmentViewerGuide, NamesTheLinesLoopsSegmentsElementsAndCodes) {
  ui::ScriptedPort port;
  // Rows: 1 ISA, 2 GS, 3 ST, 4 BHT, 5 HL, 6 NM1*85, 7 HL, 8 CLM, 9 ZZZ, 10 SE.
  const SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0001*005010X222A1~"
                "BHT*0019*00*1*20240101*1200*CH~HL*1**20*1~NM1*85*2*CLINIC*****XX*1234567893~"
                "HL*2*1*22*0~CLM*C1*100***11:B:1*Y*A*Y*Y~ZZZ*1~SE*9*0001~");
  SegmentViewerPresenter viewer{port, table, "/data/claims.x12"};
  // The loop and segment names come from the guide 005010X222A1 named in the GS and ST. The NM1*85
  // gets its loop from its place under the HL with level code 20.
  EXPECT_EQ(viewer.lineToolTip(6),
            "Loop 2010AA Billing Provider Name, segment Billing Provider Name");
  EXPECT_EQ(viewer.lineStatus(6), viewer.lineToolTip(6));
  // ZZZ is not in the guide, yet it is still reported in the loop of the CLM before it.
  EXPECT_EQ(viewer.lineToolTip(9),
            "Loop 2300 Claim Information, a segment its guide does not place");
  EXPECT_EQ(viewer.line(6), displayLine(table, 6, viewer.viewMode()));

  viewer.setCurrentLine(8);
  port.expectShow([&](ui::Presenter& shown) {
    auto* list = dynamic_cast<ElementListPresenter*>(&shown);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->line(1), "Element  1 = C1");
    EXPECT_EQ(list->lineNote(1), "Patient Control Number");
    EXPECT_EQ(list->lineNote(5), "Health Care Service Location Information");
    EXPECT_EQ(list->lineNote(99), "");
    list->setCurrentLine(5);
    list->select();
  });
  port.expectShow([&](ui::Presenter& shown) {
    auto* element = dynamic_cast<ElementPresenter*>(&shown);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->elementName(), "CLM05 Health Care Service Location Information");
    // A composite gets one line for each part. Where a code has a known meaning it is added, as
    // for 11; the other parts show the bare value.
    EXPECT_EQ(element->valueMeaning(),
              "CLM05-01 Place of Service Code: 11 = Office\n"
              "CLM05-02 Facility Code Qualifier: B\n"
              "CLM05-03 Claim Frequency Code: 1");
  });
  viewer.select();
  EXPECT_TRUE(port.allAnswersUsed());

  // A simple coded element, and a segment without a guide.
  ElementPresenter code("NM1", std::string(table.text(6)), 1, table.delimiters(),
                        guides::Node(guides::GuidePlaces::of(table).segment(6)).segment());
  EXPECT_EQ(code.elementName(), "NM101 Entity Identifier Code");
  EXPECT_EQ(code.valueMeaning(), "Billing Provider");
  // Without the guide segment as last argument, the same element has neither name nor meaning, and
  // both texts are empty.
  ElementPresenter plain("NM1", std::string(table.text(6)), 1, table.delimiters());
  EXPECT_EQ(plain.elementName(), "");
  EXPECT_EQ(plain.valueMeaning(), "");
}

TEST_F(SegmentViewer, PrintDumpsTheFile) {
  // Printing dumps the file at the viewer's path, so this test needs a real file with the same
  // content as the table, and a viewer of its own.
  testing::TempFile file(smallClaimFile());
  SegmentViewerPresenter fileViewer(port, table, file.path());
  port.expectDestination(ui::Destination::Clipboard);
  fileViewer.print();
  std::string expected;
  for (const std::string& line : segmentDumpLines(smallClaimFile(), table))
    expected += line + "\r\n";
  EXPECT_EQ(port.clipboard, expected);
}

// Records what output mode 103 writes.
class RecordingPdf final : public ui::PdfDocument {
 public:
  void newPage(std::string_view paper, char orientation, int fontSize) override {
    pages.push_back(std::string(paper) + " " + orientation + " " + std::to_string(fontSize));
  }
  // The page stored is the number of pages begun so far, so text on the first page gets 1. Text
  // and style are copied, because a string_view may not stay valid after the call.
  void textAt(double y, double x, std::string_view text, std::string_view style) override {
    texts.push_back({y, x, std::string(text), std::string(style), pages.size()});
  }
  bool close() override { return true; }

  // textAt() fills this by position, so y has to stay before x, and the page last.
  struct Text {
    double y, x;
    std::string text, style;
    std::size_t page;
  };
  Lines pages;
  std::vector<Text> texts;
};

TEST(SegmentViewerOutput, TextModesListEveryRowButTheLast) {
  ui::ScriptedPort port;
  // The doubled "~" makes an empty segment on row 3, which is still listed as "3> -". The SE on
  // row 4 is the last row and is left out.
  SegmentTable table = tableFrom("ST*837*1~BHT*0019~~SE*4*1~");
  const std::pair<int, std::string> cases[] = {
      {100, "     1> - ST*837*1\r\n     2> - BHT*0019\r\n     3> -\r\n"},
      // HTML shows the lines as text: the row marker's ">" is written as an entity.
      {101, "     1&gt; - ST*837*1<BR>     2&gt; - BHT*0019<BR>     3&gt; -<BR>"},
      {102, "     1> - ST*837*1\\par \r\n     2> - BHT*0019\\par \r\n     3> -\\par \r\n"},
      {109, ""},
  };
  for (const auto& [mode, text] : cases) {
    SegmentViewerRequest request;
    request.mode = mode;
    EXPECT_EQ(runSegmentViewer(port, table, request), text) << mode;
    // The same request in batch mode must return nothing, whichever output mode it names.
    request.batchMode = 1;
    EXPECT_EQ(runSegmentViewer(port, table, request), "") << mode;
  }
  // None of these modes may fall back to opening the window, not even 109, which writes nothing.
  EXPECT_TRUE(port.calls().empty());
}

TEST(SegmentViewerOutput, PdfModeStartsAPageEverySixtyLines) {
  std::string x12 = "ST*837*1~";
  for (int i = 1; i <= 60; ++i) x12 += "LX*" + std::to_string(i) + "~";
  SegmentTable table = tableFrom(x12 + "SE*62*1~");  // 62 rows: 61 lines
  RecordingPdf pdf;
  EXPECT_EQ(segmentViewerOutput(table, 103, 0, &pdf), "");
  EXPECT_EQ(pdf.pages, (Lines{"LETTER P 6", "LETTER P 6"}));
  ASSERT_EQ(pdf.texts.size(), 61u);
  EXPECT_EQ(pdf.texts[0].y, 750);
  EXPECT_EQ(pdf.texts[0].x, 20);
  EXPECT_EQ(pdf.texts[0].style, "B");
  EXPECT_EQ(pdf.texts[0].text, "     1> - ST*837*1");
  // Lines are 12 apart, so the 60th stands at 750 - 59 * 12 = 42. The 61st starts page 2 at 750
  // again.
  EXPECT_EQ(pdf.texts[59].y, 42);
  EXPECT_EQ(pdf.texts[59].page, 1u);
  EXPECT_EQ(pdf.texts[60].y, 750);
  EXPECT_EQ(pdf.texts[60].page, 2u);
  EXPECT_EQ(pdf.texts[60].text, "    61> - LX*60");

  RecordingPdf batch;
  EXPECT_EQ(segmentViewerOutput(table, 103, 1, &batch), "");
  EXPECT_TRUE(batch.pages.empty());
}

TEST(SegmentViewerOutput, WithoutAnOutputModeTheWindowIsShown) {
  ui::ScriptedPort port;
  SegmentTable table = tableFrom(smallClaimFile());
  port.expectShow([](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->lineCount(), 13u);
  });
  SegmentViewerRequest request;
  request.mode = 1;
  EXPECT_EQ(runSegmentViewer(port, table, request), "");
  EXPECT_TRUE(port.allAnswersUsed());

  // In batch mode nothing is shown.
  request.batchMode = 1;
  EXPECT_EQ(runSegmentViewer(port, table, request), "");
  // The single "show" comes from the first run above. The batch run added no call, and no answer
  // was queued for one.
  EXPECT_EQ(port.calls(), Lines{"show"});
}

}  // namespace
}  // namespace vellumar::app
