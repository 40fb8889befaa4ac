// The 997/999 acknowledgement window's logic through a scripted port: what it shows, its buttons,
// the data sheet it prints, and which files the load flow opens it for.
#include "app/acknowledgement_presenter.h"
#include "app/interchange_acknowledgement_presenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/load_flow.h"
#include "app/segment_viewer_presenter.h"
#include "app/text_message_presenter.h"
#include "support/recorded_pages.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::app {
namespace {

using Lines = std::vector<std::string>;

// The expected window and sheet texts lie beside the input files, named after them with
// ".view.txt" or ".sheet.txt" added.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/acknowledgement/";

// A missing file gives an empty list, so a comparison with real window text then fails instead of
// stopping the run.
Lines fileLines(const std::string& path) {
  std::ifstream in(path);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The status is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value. After a failed load the test goes on with whatever table came back.
x12::SegmentTable loadTable(const std::string& path) {
  x12::LoadedFile loaded = x12::loadX12File(path);
  EXPECT_EQ(loaded.status, x12::LoadStatus::Loaded) << path;
  return std::move(loaded.table);
}

// The window as text, top to bottom: title, header block, list heading, list.
Lines shownText(const AcknowledgementPresenter& view) {
  // The order of the pushes is the order of the lines in the ".view.txt" files, so a change here
  // means changing those files too. List lines are numbered from 1, hence the loop bounds.
  Lines shown{view.title()};
  for (const std::string& row : view.textAbove()) shown.push_back(row);
  shown.push_back(view.listHeader());
  for (std::size_t k = 1; k <= view.lineCount(); ++k) shown.push_back(view.line(k));
  return shown;
}

Lines captions(std::vector<Button> buttons) {
  Lines texts;
  for (const Button& button : buttons) texts.push_back(button.caption);
  return texts;
}

// The buttons are fetched anew for each press, and only the first with the caption is pressed. A
// missing caption fails the test but does not stop it, so the checks after the call still run.
void press(LinesPresenter& presenter, const std::string& caption) {
  for (Button& button : presenter.buttonsAbove()) {
    if (button.caption == caption) return button.press();
  }
  ADD_FAILURE() << "no button " << caption;
}

class AcknowledgementPresenterTest : public ::testing::Test {
 protected:
  // The table is put in the fixture before the presenter is built on it, as the View Data test
  // relies on the viewer showing that very object. Opening a second file overwrites m_table, so a
  // view from an earlier call must be finished with by then.
  std::unique_ptr<AcknowledgementPresenter> open(const std::string& path) {
    m_table = loadTable(path);
    return std::make_unique<AcknowledgementPresenter>(m_port, m_table, path, "/data", m_clock);
  }

  ui::ScriptedPort m_port;
  // A fixed time and date keep printed pages the same on each run, which the comparison with the
  // stored sheet text needs.
  std::shared_ptr<const output::PrintClock> m_clock =
      std::make_shared<output::FixedPrintClock>("14:05:09", "12/13/26");
  x12::SegmentTable m_table;
};

TEST_F(AcknowledgementPresenterTest, ShowsTheHeaderBlockAndTheErrorList) {
  for (const char* name : {"accepted.997", "errors.997", "errors.999"}) {
    SCOPED_TRACE(name);
    // The view lives for one pass of the loop, so it is gone before the next open() replaces the
    // table it was built on.
    auto view = open(kDataDir + name);
    EXPECT_EQ(shownText(*view), fileLines(kDataDir + name + ".view.txt"));
    EXPECT_EQ(view->currentLine(), 1u);
  }
  // Opening and reading the windows must not touch the port: no message, no prompt and no print
  // job.
  EXPECT_TRUE(m_port.calls().empty());
}

// With no errors the list still holds one line, which is blank. Since a line number past the end
// also gives an empty string, only lineCount() tells a blank line from one that does not exist.
TEST_F(AcknowledgementPresenterTest, AcceptedAcknowledgementListsOneEmptyLine) {
  auto view = open(kDataDir + "accepted.997");
  EXPECT_EQ(view->textAbove().front(), "Acknowledgement Error Count :  0");
  ASSERT_EQ(view->lineCount(), 1u);
  EXPECT_EQ(view->line(1), "");
  EXPECT_EQ(view->line(2), "");  // outside the list
}

TEST_F(AcknowledgementPresenterTest, ButtonsAreViewDataPrintAndExit) {
  auto view = open(kDataDir + "errors.997");
  EXPECT_EQ(captions(view->buttonsAbove()), (Lines{"View Data", "Print", "Exit"}));
  EXPECT_TRUE(view->buttonsBelow().empty());
  press(*view, "Exit");
  EXPECT_TRUE(view->closed());
  // Exit only marks the view as closed; it asks nothing and shows nothing through the port.
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(AcknowledgementPresenterTest, ViewDataShowsTheSegmentViewerOnTheWholeTable) {
  auto view = open(kDataDir + "errors.997");
  const SegmentViewerPresenter* shownViewer = nullptr;
  std::size_t rows = 0;
  // The callback runs while the viewer is on show, so the row count is copied out there. The
  // pointer is not followed after the press. A failed ASSERT leaves only the callback, and rows
  // then stays 0 and fails the comparison below.
  m_port.expectShow([&](ui::Presenter& shown) {
    shownViewer = dynamic_cast<SegmentViewerPresenter*>(&shown);
    ASSERT_NE(shownViewer, nullptr);
    rows = shownViewer->lineCount();
    // The addresses are compared, not the contents: the viewer must work on the fixture's own
    // table and not on a copy.
    EXPECT_EQ(&shownViewer->table(), &m_table);
  });
  press(*view, "View Data");
  EXPECT_EQ(rows, m_table.rowCount());
  EXPECT_TRUE(m_port.allAnswersUsed());
  EXPECT_FALSE(view->closed());
}

TEST_F(AcknowledgementPresenterTest, PrintPrintsTheDataSheetThenCloses) {
  auto view = open(kDataDir + "errors.997");
  press(*view, "Print");
  ASSERT_EQ(m_port.printJobs.size(), 1u);
  const ui::RecordingPageSink::Job& job = m_port.printJobs.front();
  EXPECT_EQ(job.title, "Preview X12 997 Data Sheet.");
  EXPECT_EQ(job.orientation, ui::Orientation::Portrait);
  EXPECT_TRUE(job.finished);
  EXPECT_EQ(testing::recordedPagesText(job.pages), fileLines(kDataDir + "errors.997.sheet.txt"));
  // The port records a call as its name and arguments joined by "|". The message is looked for
  // anywhere in the list, so other calls may come before or after it.
  EXPECT_NE(std::find(m_port.calls().begin(), m_port.calls().end(),
                      "showTimedMessage|Print X12 997 Data Sheet ....|"
                      "Printing X12 997 Data Sheet ....|2000"),
            m_port.calls().end());
  EXPECT_TRUE(view->closed());
}

TEST_F(AcknowledgementPresenterTest, PrintShortcutPrintsTheSheetToo) {
  auto view = open(kDataDir + "errors.999");
  EXPECT_TRUE(view->printCurrent());
  EXPECT_EQ(m_port.printJobs.size(), 1u);
}

// Both cases must end the same way, with no print job and a closed window, and differ only in the
// status that print() returns.
TEST_F(AcknowledgementPresenterTest, NothingIsPrintedWithoutPrinterOrFileButTheWindowCloses) {
  struct Case {
    const char* name;
    bool hasPrinter;
    bool fileRemoved;
    output::PagePrintStatus status;
  };
  const Case cases[] = {
      {"NoPrinter", false, false, output::PagePrintStatus::NoPrinter},
      {"FileRemoved", true, true, output::PagePrintStatus::NoFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedPort port;
    port.setHasPrinter(c.hasPrinter);
    // The table comes from the real file, while the view is given the path of this temporary one.
    // That lets the file be deleted without touching the test data.
    testing::TempFile file(fileLines(kDataDir + "errors.997").front() + "\n");
    x12::SegmentTable table = loadTable(kDataDir + "errors.997");
    AcknowledgementPresenter view(port, table, file.path(), "", m_clock);
    // The file is removed after the view is built and before it prints, so it is print() that must
    // notice the loss.
    if (c.fileRemoved) std::filesystem::remove(file.path());
    EXPECT_EQ(view.print().status, c.status);
    EXPECT_TRUE(port.printJobs.empty());
    EXPECT_TRUE(view.closed());
  }
}

// The load flow's dispatch through the program's registry, for our own small files.
TEST(AcknowledgementDispatch, LoadFlowOpensTheViewerOfTheSetType) {
  enum class Shown { Acknowledgement, TextMessage, InterchangeAcknowledgement, SegmentViewer };
  struct Case {
    const char* file;
    Shown shown;
  };
  const Case cases[] = {
      {"acknowledgement/errors.997", Shown::Acknowledgement},
      {"acknowledgement/errors.999", Shown::Acknowledgement},
      {"text_message/three-lines.864", Shown::TextMessage},
      {"text_message/no-mit.275", Shown::TextMessage},
      // An interchange holding only a TA1 has no set, so no ST01 to dispatch on: the TA1's own
      // view shows it in words.
      {"acknowledgement/rejected.ta1", Shown::InterchangeAcknowledgement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ui::ScriptedPort port;
    shell::AppState app;
    // The folder that holds this temporary file is handed to the load flow as its settings folder.
    testing::TempFile settingsDir{"", "no-settings-here"};
    // Stays empty if no window opens or if it is of a type not listed below, and an empty value
    // equals none of the expected ones.
    std::optional<Shown> shown;
    port.expectShow([&](ui::Presenter& presenter) {
      if (dynamic_cast<AcknowledgementPresenter*>(&presenter) != nullptr) {
        shown = Shown::Acknowledgement;
      } else if (dynamic_cast<TextMessagePresenter*>(&presenter) != nullptr) {
        shown = Shown::TextMessage;
      } else if (dynamic_cast<InterchangeAcknowledgementPresenter*>(&presenter) != nullptr) {
        shown = Shown::InterchangeAcknowledgement;
      } else if (dynamic_cast<SegmentViewerPresenter*>(&presenter) != nullptr) {
        shown = Shown::SegmentViewer;
      }
    });
    LoadFlow flow(port, app, viewers(), std::filesystem::path(settingsDir.path()).parent_path());
    // open() runs the whole path from loading the file to showing its window, and the callback
    // above notes the type of that window before the flow returns.
    flow.open(std::string(VELLUMAR_TEST_DATA_DIR) + "/" + c.file);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(port.allAnswersUsed());
  }
}

TEST(AcknowledgementDispatch, ViewShowsNothingWhenItsFileIsGone) {
  ui::ScriptedPort port;
  shell::AppState app;
  shell::Settings settings;
  OutputDescriptor output;
  x12::SegmentTable table = loadTable(kDataDir + "errors.997");
  // An empty path and a path to nothing are two ways to have no file. The table is loaded and
  // valid in both, so only the path can make the entry open nothing and return an empty string.
  for (const std::string& path : {std::string(), kDataDir + "no-such-file.997"}) {
    SCOPED_TRACE(path);
    ViewerContext context{port, app, path, "", "", table, {}, settings, "997", "4010", output};
    EXPECT_EQ(acknowledgementViewerEntry("997").open(context), "");
  }
  EXPECT_TRUE(port.calls().empty());
}

}  // namespace
}  // namespace vellumar::app
