// The 270/271 eligibility windows through a scripted port: the listing's variants, Select, the
// detail's Print (which closes it), View Data, Search and the registry's two entries.
#include "app/eligibility_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/segment_viewer_presenter.h"
#include "app/viewer_registry.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::app {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/eligibility/";

// Splits at line feeds only, so a carriage return in a golden file would stay in its line and show
// as a difference. A line feed at the very end adds no empty line, and a missing file gives no
// lines.
std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> captions(const std::vector<Button>& buttons) {
  std::vector<std::string> texts;
  for (const Button& button : buttons) texts.push_back(button.caption);
  return texts;
}

// Line numbers run from 1 up to and including the line count. The texts are those shown on screen,
// with the leading number where the listing has one.
std::vector<std::string> shownLines(const LinesPresenter& presenter) {
  std::vector<std::string> lines;
  for (std::size_t k = 1; k <= presenter.lineCount(); ++k) lines.push_back(presenter.line(k));
  return lines;
}

std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// A 271 (or 270) whose only subscriber-level content is `body`, after its source and receiver.
std::string eligibilitySet(std::string_view setType, std::string_view body) {
  // The set already opens with HL 1, the information source. A body must therefore number its own
  // loops from 2 and name 1 as the parent of the first; segments placed before that HL still
  // belong to the source.
  return isaHeader() + "GS*HB*S*R*20240101*1200*1*X*005010X279A1~ST*" + std::string(setType) +
         "*0001~HL*1**20*1~NM1*PR*2*PAYER~" + std::string(body) +
         "SE*9*0001~GE*1*1~IEA*1*000000001~";
}

// The options keep the address of the clock, so it has to outlive each presenter made from them.
// The file path is the same even for tables built in memory, since the lines are taken from the
// table.
HierarchyViewOptions optionsFor(std::string setIdentifier, const output::PrintClock& clock) {
  HierarchyViewOptions options;
  options.filePath = kDataDir + "benefits.271";
  options.initialDirectory = "/data";
  options.setIdentifier = std::move(setIdentifier);
  options.clock = &clock;
  return options;
}

class EligibilityPresenterTest : public ::testing::Test {
 protected:
  // The file is loaded when the fixture is built, before this runs. A fatal failure here keeps the
  // test body from running on an empty table, and it shows the loader's message.
  void SetUp() override { ASSERT_EQ(m_file.status, x12::LoadStatus::Loaded) << m_file.message; }

  ui::ScriptedPort m_port;
  output::FixedPrintClock m_clock{"10:11:12", "01/15/24"};
  x12::LoadedFile m_file = x12::loadX12File(kDataDir + "benefits.271");
};

TEST_F(EligibilityPresenterTest, ResponseListingOpensWithOneLinePerSubscriberLoop) {
  EligibilityListingPresenter listing(m_port, m_file.table, optionsFor("271", m_clock));
  EXPECT_EQ(listing.title(), "View X12 271");
  EXPECT_EQ(listing.listHeader(), "Eligibility Response");
  EXPECT_TRUE(listing.textBelow().empty());
  EXPECT_EQ(captions(listing.buttonsAbove()), (std::vector<std::string>{"Select", "Exit"}));
  EXPECT_EQ(captions(listing.buttonsBelow()), (std::vector<std::string>{"View Data", "Search"}));
  EXPECT_FALSE(listing.printCurrent());  // the listing has no Print
  EXPECT_EQ(listing.loopCount(), 2u);
  // Three amounts at offsets 0, 10 and 20: the first two are padded to ten characters and the last
  // is left as it is.
  const std::string amounts = padded(padded(".00", 10) + ".00", 20) + ".00";
  EXPECT_EQ(shownLines(listing),
            (std::vector<std::string>{"1 " + padded("DOE Q. JOHN", 32) + amounts,
                                      "2 " + padded("ROE RICHARD", 32) + amounts}));
  EXPECT_GE(listing.widestLine(), listing.line(1).size());
  EXPECT_TRUE(m_port.calls().empty());
}

// Of the four sets only the last has a loop of level 22. The others show what stands in for the
// list: a 271 gives its reject reason in two lines without numbers, while a 270 gives one numbered
// line. A request that is listed has a name column but no amounts.
TEST_F(EligibilityPresenterTest, ListingVariantsWithoutSubscriberLoops) {
  struct Case {
    const char* what;
    const char* setType;
    const char* body;
    const char* header;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"a 271 rejected in its information source",
       "271",
       "AAA*N**72*C~HL*2*1*21*0~NM1*1P*2*CLINIC~",
       "Eligibility Response",
       {"  Reject Reason = 72", "    Invalid Missing Subscriber Insured ID"}},
      {"a 271 without AAA",
       "271",
       "HL*2*1*21*0~NM1*1P*2*CLINIC~",
       "Eligibility Response",
       {"  Reject Reason Code Blank ", "  "}},
      {"a 270 without requests",
       "270",
       "HL*2*1*21*0~NM1*1P*2*CLINIC~",
       "Eligibility Request",
       {"1 No Requests Detected"}},
      {"a 270 with a request",
       "270",
       "HL*2*1*21*1~NM1*1P*2*CLINIC~HL*3*2*22*0~NM1*IL*1*DOE*JOHN~",
       "Eligibility Request",
       {"1 " + padded("DOE JOHN", 32)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the listing, so it is destroyed after it and is there for as long as the
    // listing reads it.
    const x12::SegmentTable table = tableFrom(eligibilitySet(c.setType, c.body));
    EligibilityListingPresenter listing(m_port, table, optionsFor(c.setType, m_clock));
    EXPECT_EQ(listing.title(), std::string("View X12 ") + c.setType);
    EXPECT_EQ(listing.listHeader(), c.header);
    EXPECT_EQ(shownLines(listing), c.shown);
  }
}

TEST_F(EligibilityPresenterTest, SelectAndEnterOpenTheCurrentLoop) {
  struct Case {
    std::size_t line;
    const char* golden;
  };
  const Case cases[] = {{2, "benefits.loop2.txt"}, {1, "benefits.loop1.txt"}};
  EligibilityListingPresenter listing(m_port, m_file.table, optionsFor("271", m_clock));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    listing.setCurrentLine(c.line);
    std::vector<std::string> lines;
    // Loops count from 1, so 0 would show that the window was never opened.
    std::size_t loop = 0;
    m_port.expectShow([&](ui::Presenter& shown) {
      auto* detail = dynamic_cast<EligibilityDetailPresenter*>(&shown);
      ASSERT_NE(detail, nullptr);
      EXPECT_EQ(detail->title(), " Eligibility Data ");
      EXPECT_EQ(detail->listHeader(), "Eligibility Data Detail");
      EXPECT_EQ(captions(detail->buttonsAbove()), (std::vector<std::string>{"Print", "Exit"}));
      loop = detail->loop();
      lines = shownLines(*detail);
    });
    // This is the way Enter takes; other tests call select() directly, and both open the loop of
    // the current line.
    listing.activate();
    EXPECT_EQ(lines, readLines(kDataDir + c.golden));
    EXPECT_EQ(loop, c.line);
  }
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(EligibilityPresenterTest, RejectVariantSelectsALoopThatHoldsNothing) {
  const x12::SegmentTable table =
      tableFrom(eligibilitySet("271", "AAA*N**72*C~HL*2*1*21*0~NM1*1P*2*CLINIC~"));
  EligibilityListingPresenter listing(m_port, table, optionsFor("271", m_clock));
  listing.setCurrentLine(2);
  std::vector<std::string> lines;
  m_port.expectShow(
      [&](ui::Presenter& shown) { lines = shownLines(dynamic_cast<LinesPresenter&>(shown)); });
  listing.select();
  // Only the file's information receiver: the reject reason was given outside any loop.
  EXPECT_EQ(lines, (std::vector<std::string>{"Response", "", "Information Receiver  : CLINIC  "}));
}

TEST_F(EligibilityPresenterTest, DetailPrintClosesTheWindowWhateverTheDestination) {
  struct Case {
    ui::Destination destination;
    output::PrintStatus status;
  };
  const Case cases[] = {{ui::Destination::Clipboard, output::PrintStatus::CopiedToClipboard},
                        {ui::Destination::Cancelled, output::PrintStatus::Cancelled},
                        {ui::Destination::Printer, output::PrintStatus::Printed}};
  EligibilityListingPresenter listing(m_port, m_file.table, optionsFor("271", m_clock));
  for (const Case& c : cases) {
    output::PrintStatus status{};
    bool closed = false;
    m_port.expectShow([&](ui::Presenter& shown) {
      auto& detail = dynamic_cast<EligibilityDetailPresenter&>(shown);
      // The destination is queued inside the callback because the detail exists only while it is
      // shown, and its print has to run there. Its closed state is read there for the same reason.
      m_port.expectDestination(c.destination);
      status = detail.print().status;
      closed = detail.closed();
    });
    listing.select();
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(closed);
    // Only the detail closes; the listing under it stays open for the next round.
    EXPECT_FALSE(listing.closed());
  }
  // The text is from the first round, since neither cancelling nor the printer touches the
  // clipboard. The 22 characters are "Response", its two line-end characters, "Subscriber:" and
  // one carriage return.
  EXPECT_EQ(m_port.clipboard.substr(0, 22), "Response\r\nSubscriber:\r");
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  EXPECT_EQ(m_port.printJobs.front().title, "Preview Eligibility.");
}

TEST_F(EligibilityPresenterTest, ViewDataShowsTheSegmentViewerOnTheWholeTable) {
  EligibilityListingPresenter listing(m_port, m_file.table, optionsFor("271", m_clock));
  std::size_t rows = 0;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    rows = viewer->lineCount();
  });
  // View Data is the first of the buttons below the list. Pressing it tests that the button is
  // wired to its action, not just the action itself.
  listing.buttonsBelow().at(0).press();
  EXPECT_EQ(rows, m_file.table.rowCount());
}

TEST_F(EligibilityPresenterTest, SearchLooksInTheNamesFromTheTop) {
  EligibilityListingPresenter listing(m_port, m_file.table, optionsFor("271", m_clock));
  shell::CapturingTraceSink trace;
  struct Step {
    const char* entered;
    std::size_t line;
  };
  const Step steps[] = {{"roe", 2}, {"doe q", 1}, {"2", 1}, {"richard", 2}};
  for (const Step& step : steps) {
    m_port.expectText(step.entered);
    listing.search();
    EXPECT_EQ(listing.currentLine(), step.line) << step.entered;
  }
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"2 Not Found"});
}

TEST(EligibilityViewerEntries, Serve270And271OnBothFaces) {
  x12::LoadedFile file = x12::loadX12File(kDataDir + "benefits.271");
  ui::ScriptedPort port;
  shell::AppState app;
  shell::Settings settings;
  OutputDescriptor output;
  // The same 271 file serves both rounds. The set type given in the context decides the title and
  // the first line of the detail, not the content of the file.
  for (const char* setType : {"270", "271"}) {
    SCOPED_TRACE(setType);
    const ViewerEntry& entry = viewers().resolve(setType);
    EXPECT_EQ(entry.setTypePrefix, setType);
    EXPECT_EQ(entry.itemName, "subscriber loop");
    ViewerContext context{
        port,   app,   kDataDir + "benefits.271", "", "", file.table, {}, settings, setType,
        "5010", output};
    EXPECT_EQ(entry.itemCount(context), 2u);
    const auto listing = entry.listing(context);
    ASSERT_NE(dynamic_cast<EligibilityListingPresenter*>(listing.get()), nullptr);
    // The title follows the set type of the context, so the 270 entry says 270 over a table read
    // from a 271.
    EXPECT_EQ(listing->title(), std::string("View X12 ") + setType);
    // The command line's detail opens without a listing, on a reader of its own.
    const auto detail = entry.detail(context, x12::ItemNumber(2), -1);
    // The detail is read without being shown through the port, which is why no answers are
    // scripted and no calls are expected at the end.
    const std::vector<std::string> lines = shownLines(*detail);
    ASSERT_FALSE(lines.empty());
    if (std::string(setType) == "271") {
      EXPECT_EQ(lines, readLines(kDataDir + "benefits.loop2.txt"));
    } else {
      EXPECT_EQ(lines.front(), "Request");
    }
  }
  EXPECT_TRUE(port.calls().empty());
}

}  // namespace
}  // namespace vellumar::app
