// The 864/275 text message window's logic through a scripted port: its label lines, its buttons,
// the "X12 864 Report" it prints and its registry entries.
#include "app/text_message_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/segment_viewer_presenter.h"
#include "support/recorded_pages.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::app {
namespace {

using Lines = std::vector<std::string>;

// Ends in a slash because the tests append the file name directly.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/text_message/";

// A file that can't be opened gives an empty list and no error, so a wrong path shows up in the
// comparison of the lines.
Lines fileLines(const std::string& path) {
  std::ifstream in(path);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The golden report of a sample, after the view's lines it opens with; the footer names the
// file by the path the view was loaded from.
Lines reportPages(const std::string& name) {
  // The golden file needs a line that is exactly "page 1" and, as its last line, the footer with
  // "File:" and the sample's name. Everything before "page 1" is dropped, and that line itself is
  // kept.
  Lines golden = fileLines(kDataDir + name + ".report.txt");
  golden.erase(golden.begin(), std::find(golden.begin(), golden.end(), "page 1"));
  const std::string shortName = "File:" + name;
  std::string& footer = golden.back();
  // The golden file holds the bare name, such as "File:no-mit.275", so it doesn't depend on where
  // the tests are installed. The data folder is put in front here, since the view was loaded with
  // the full path.
  footer.replace(footer.find(shortName), shortName.size(), "File:" + kDataDir + name);
  return golden;
}

// Presses the first button with that caption and returns at once. A caption that isn't there fails
// the test, which would otherwise go on as if the button had done nothing.
void press(LinesPresenter& presenter, const std::string& caption) {
  for (Button& button : presenter.buttonsAbove()) {
    if (button.caption == caption) return button.press();
  }
  ADD_FAILURE() << "no button " << caption;
}

class TextMessagePresenterTest : public ::testing::Test {
 protected:
  // Each call replaces m_table, so a view opened earlier must be gone by then. The loop below
  // keeps to this by holding its view inside the loop body.
  std::unique_ptr<TextMessagePresenter> open(const std::string& name) {
    x12::LoadedFile loaded = x12::loadX12File(kDataDir + name);
    EXPECT_EQ(loaded.status, x12::LoadStatus::Loaded);
    m_table = std::move(loaded.table);
    return std::make_unique<TextMessagePresenter>(m_port, m_table, kDataDir + name, "/data",
                                                  m_clock);
  }

  ui::ScriptedPort m_port;
  std::shared_ptr<const output::PrintClock> m_clock =
      std::make_shared<output::FixedPrintClock>("14:05:09", "12/13/26");
  x12::SegmentTable m_table;
};

TEST_F(TextMessagePresenterTest, ShowsTheMessageTitleUnderItsLabel) {
  struct Case {
    const char* file;
    Lines labels;
    Lines lines;  // under the labels: the message lines, then the attachments
  };
  const Case cases[] = {
      {"three-lines.864",
       {"Message Title :  ", "      Holiday schedule"},
       {"The claims office is closed on 24 and 25 December.",
        "Claims received on those days are dated 26 December.",
        "Questions go to the provider line."}},
      // A 275 has no MIT: the label stays, the title is empty; its BIN is an attachment.
      {"no-mit.275",
       {"Message Title :  ", "      "},
       {"Attachment 1 : text, 5 bytes (report type AE, format MB)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto view = open(c.file);
    // The title is the same for both samples and doesn't name the set type.
    EXPECT_EQ(view->title(), "View X12 ");
    EXPECT_EQ(view->textAbove(), c.labels);
    EXPECT_EQ(view->listHeader(), "Message Lines");
    Lines shown;
    // Lines are numbered from 1, so the loop runs up to and including lineCount().
    for (std::size_t k = 1; k <= view->lineCount(); ++k) shown.push_back(view->line(k));
    EXPECT_EQ(shown, c.lines);
  }
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(TextMessagePresenterTest, ButtonsAreExitViewDataAndPrint) {
  auto view = open("three-lines.864");
  Lines captions;
  for (const Button& button : view->buttonsAbove()) captions.push_back(button.caption);
  EXPECT_EQ(captions, (Lines{"Exit", "View Data", "Print"}));
  // Presses the button itself, so the check covers its connection to closing the view as well as
  // its caption.
  press(*view, "Exit");
  EXPECT_TRUE(view->closed());
}

TEST_F(TextMessagePresenterTest, ViewDataShowsTheSegmentViewerOnTheWholeTable) {
  auto view = open("three-lines.864");
  std::size_t rows = 0;
  m_port.expectShow([&](ui::Presenter& shown) {
    auto* viewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(viewer, nullptr);
    rows = viewer->lineCount();
  });
  press(*view, "View Data");
  EXPECT_EQ(rows, m_table.rowCount());
  EXPECT_TRUE(m_port.allAnswersUsed());
  // The viewer opens on top of the message, which must still be open afterwards.
  EXPECT_FALSE(view->closed());
}

TEST_F(TextMessagePresenterTest, PrintPrintsTheReportAndStaysOpen) {
  for (const char* name : {"three-lines.864", "no-mit.275"}) {
    SCOPED_TRACE(name);
    // A port for each sample leaves exactly one job to check. The view is built directly here
    // because open() would use the fixture's port.
    ui::ScriptedPort port;
    x12::SegmentTable table = x12::loadX12File(kDataDir + name).table;
    TextMessagePresenter view(port, table, kDataDir + name, "", m_clock);
    press(view, "Print");
    ASSERT_EQ(port.printJobs.size(), 1u);
    const ui::RecordingPageSink::Job& job = port.printJobs.front();
    // The report keeps "864" in its title for the 275 sample too.
    EXPECT_EQ(job.title, "Preview X12 864 Report");
    EXPECT_EQ(job.orientation, ui::Orientation::Landscape);
    EXPECT_EQ(testing::recordedPagesText(job.pages), reportPages(name));
    EXPECT_FALSE(view.closed());
  }
}

TEST_F(TextMessagePresenterTest, NothingIsPrintedWithoutAPrinter) {
  auto view = open("three-lines.864");
  m_port.setHasPrinter(false);
  // The shortcut counts as handled even with no printer. The loop below makes sure that no message
  // claims a printing that did not happen.
  EXPECT_TRUE(view->printCurrent());
  EXPECT_TRUE(m_port.printJobs.empty());
  for (const std::string& call : m_port.calls()) {
    EXPECT_EQ(call.find("showTimedMessage"), std::string::npos) << call;
  }
}

TEST(TextMessageEntries, RegistryOpensTheRightViewerInDispatchOrder) {
  struct Case {
    const char* setType;
    const char* viewer;
  };
  // 276 and the empty set type have no viewer of their own and end at the segment viewer, so
  // resolve() gives an entry for unknown types too.
  const Case cases[] = {
      {"837", "claims listing"},       {"997", "acknowledgement view"},
      {"999", "acknowledgement view"}, {"864", "text message view"},
      {"275", "text message view"},    {"276", "segment viewer"},
      {"", "segment viewer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setType);
    EXPECT_EQ(viewers().resolve(c.setType).name, c.viewer);
  }
  Lines prefixes;
  for (const ViewerEntry& entry : viewers().entries()) prefixes.push_back(entry.setTypePrefix);
  const Lines mine{"997", "999", "864", "275"};
  // std::search looks for the four prefixes as one unbroken run in this order, so an entry placed
  // between them fails the test. Entries before or after the run don't matter.
  EXPECT_NE(std::search(prefixes.begin(), prefixes.end(), mine.begin(), mine.end()),
            prefixes.end());
}

}  // namespace
}  // namespace vellumar::app
