// The remittance detail window's logic through a scripted port: the two views with Change View,
// Create 835 with its overwrite question, EOB, Print and Exit, and the EOB window of its own.
#include "app/remittance_detail_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "transactions/remittance_extract.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

using transactions::RemittanceView;
using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;
using vellumar::testing::TempFile;

// Two claims, so that remittances 1 and 2 can be told apart. The first adds up: 150 charged =
// 100.5 paid + 24.5 adjusted in the CAS + 25 left to the patient. The second has 40 charged and
// nothing paid, with neither CAS nor SVC.
const std::string k835 =
    isaHeader() +
    "GS*HP*PAYER*CLINIC*20240301*0900*5*X*005010X221A1~ST*835*1001~"
    "BPR*I*125.5*C*CHK************20240301~TRN*1*CHK4455*1999999999~N1*PR*ACME HEALTH PLAN~"
    "N1*PE*CITY CLINIC*XX*1098765432~LX*1~"
    "CLP*INV1001*1*150*100.5*25*12*CLAIM1001~CAS*CO*45*24.5~NM1*QC*1*SAMPLE*PAT*A***MI*M0001~"
    "SVC*HC:99214*150*100.5**1~DTM*472*20240215~"
    "CLP*INV1002*4*40*0*0*12*CLAIM1002~NM1*QC*1*EXAMPLE*ERIN***MI*M0002~"
    "SE*15*1001~GE*1*5~IEA*1*000000001~";

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last line gets its line end too: {"a", "b"} gives "a\r\nb\r\n".
std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class RemittanceDetailPresenterTest : public ::testing::Test {
 protected:
  RemittanceDetailPresenter open(int remittance, std::string viewedFile = "remit.835") {
    return RemittanceDetailPresenter(m_port, m_context, x12::ItemNumber(remittance),
                                     {std::move(viewedFile)}, m_clock);
  }

  ui::ScriptedPort m_port;
  // A fixed time and date, so that printed text does not change from run to run.
  output::FixedPrintClock m_clock{"10:11:12", "01/02/24"};
  // Members are initialised in the order of their declaration, and m_context is built from
  // m_table, so the table has to come first.
  x12::SegmentTable m_table = tableFrom(k835);
  transactions::RemittanceContext m_context{m_table, x12::ItemNumbering::File};
};

TEST_F(RemittanceDetailPresenterTest, ChangeViewSwitchesBetweenTheSummaryAndTheLoops) {
  RemittanceDetailPresenter detail = open(2);
  EXPECT_EQ(detail.title(), " Remittance Data ");
  EXPECT_EQ(detail.listHeader(), "Remittance Data Detail");
  std::vector<std::string> captions;
  for (const Button& button : detail.buttonsBelow()) captions.push_back(button.caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Change View", "Create 835", "EOB", "Print", "Exit"}));

  // Three rounds show that the button goes to the loops and back again.
  for (const RemittanceView view :
       {RemittanceView::Summary, RemittanceView::Loops, RemittanceView::Summary}) {
    EXPECT_EQ(detail.view(), view);
    EXPECT_EQ(detail.lines(), transactions::remittanceDetailLines(m_context, 2, view));
    EXPECT_EQ(detail.currentLine(), 1u);
    detail.setCurrentLine(3);
    detail.changeView();
  }
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(RemittanceDetailPresenterTest, Create835AsksBeforeReplacingAFile) {
  struct Case {
    const char* name;
    bool exists;
    std::optional<ui::Answer> answer;  // absent: no question is expected
    CreateOutcome outcome;
  };
  const Case cases[] = {
      {"a new file", false, std::nullopt, CreateOutcome::Written},
      {"an existing file, answered Yes", true, ui::Answer::Yes, CreateOutcome::Written},
      {"an existing file, answered No", true, ui::Answer::No, CreateOutcome::Declined},
  };
  const std::string extract = transactions::remittanceExtract(m_context, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile target("old content", "chosen.835");
    // TempFile has created the file, so the new-file case removes it again and keeps just the free
    // name.
    if (!c.exists) std::filesystem::remove(target.path());
    // A port of its own for each case, so calls().front() and allAnswersUsed() speak of this case
    // alone; the fixture's port would still hold the calls of earlier cases.
    ui::ScriptedPort port;
    RemittanceDetailPresenter detail(port, m_context, x12::ItemNumber(2), {"remit.835"}, m_clock);
    // Queued in the order createFile() asks: first the name, then, if that file exists, whether to
    // overwrite it.
    port.expectFileToSave(target.path());
    if (c.answer) port.expectYesNo(*c.answer);
    EXPECT_EQ(detail.createFile(), c.outcome);
    EXPECT_TRUE(port.allAnswersUsed());
    EXPECT_EQ(port.calls().front(), "chooseFileToSave|Create a 835 Remittance File|remittance.835");
    if (c.exists) {
      // The question is the last call after Yes as well as after No: the outcome goes to the
      // status line, not into a message box.
      EXPECT_EQ(port.calls().back(), "askYesNo|Overwite File?|" + target.path() +
                                         " already exists. Overwrite it?|default No");
    }
    // Yes replaces the whole content; after No the old text must still be there.
    EXPECT_EQ(readFile(target.path()),
              c.outcome == CreateOutcome::Written ? extract : "old content");
    EXPECT_EQ(detail.status(), c.outcome == CreateOutcome::Written
                                   ? "Remittance 2 written as an 835: " + target.path()
                                   : target.path() + " was kept; no 835 was created");
    EXPECT_FALSE(detail.closed());
  }
}

TEST_F(RemittanceDetailPresenterTest, Create835WritesNothingWhenCancelledOrOverTheViewedFile) {
  TempFile viewed(k835, "viewed.835");
  {
    RemittanceDetailPresenter detail = open(1, viewed.path());
    m_port.expectFileToSave(std::nullopt);
    EXPECT_EQ(detail.createFile(), CreateOutcome::Cancelled);
    EXPECT_EQ(detail.status(), "No file chosen; no 835 was created");
  }
  {
    // The viewed file under another spelling of its path is still the viewed file.
    RemittanceDetailPresenter detail = open(1, viewed.path());
    const std::filesystem::path path(viewed.path());
    // Puts a "." between folder and name: another string for the same file, which a plain
    // comparison of path texts would miss and then write over.
    const std::string spelled = (path.parent_path() / "." / path.filename()).string();
    m_port.expectFileToSave(spelled);
    EXPECT_EQ(detail.createFile(), CreateOutcome::RefusedViewedFile);
    // The refusal comes as a message in place of the overwrite question, though the file exists.
    EXPECT_EQ(m_port.calls().back(), "showMessage|Create a 835 Remittance File|" + spelled +
                                         " is the file being viewed; choose another name.");
  }
  EXPECT_EQ(readFile(viewed.path()), k835);
  EXPECT_TRUE(m_port.allAnswersUsed());
}

TEST_F(RemittanceDetailPresenterTest, EobAndPrintSendTheirLinesThenClose) {
  struct Case {
    bool eob;
    std::string title;
    ui::Orientation orientation;
  };
  const Case cases[] = {{true, "EOB", ui::Orientation::Landscape},
                        {false, "X12 835 Reittance", ui::Orientation::Portrait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (const ui::Destination destination :
         {ui::Destination::Clipboard, ui::Destination::Printer}) {
      ui::ScriptedPort port;
      RemittanceDetailPresenter detail(port, m_context, x12::ItemNumber(1), {"remit.835"}, m_clock);
      // Taken before the button is pressed. EOB sends its own lines whatever view the list shows;
      // Print sends the lines on display.
      const std::vector<std::string> expected =
          c.eob ? transactions::remittanceEobLines(m_context, 1) : detail.lines();
      port.expectDestination(destination);
      if (c.eob) {
        detail.eob();
      } else {
        detail.print();
      }
      EXPECT_TRUE(detail.closed());
      if (destination == ui::Destination::Clipboard) {
        EXPECT_EQ(port.clipboard, crlfText(expected));
      } else {
        // An assertion that ends the test, since front() on an empty vector is undefined.
        ASSERT_EQ(port.printJobs.size(), 1u);
        EXPECT_EQ(port.printJobs.front().title, "Preview " + c.title + ".");
        EXPECT_EQ(port.printJobs.front().orientation, c.orientation);
      }
    }
  }
}

TEST_F(RemittanceDetailPresenterTest, ExitClosesWithoutAsking) {
  RemittanceDetailPresenter detail = open(1);
  detail.exit();
  EXPECT_TRUE(detail.closed());
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(RemittanceDetailPresenterTest, TheEobWindowShowsAndPrintsTheEobLines) {
  // Built by itself, without a detail window. The EOB button there closes its window after
  // printing; this window stays open after printCurrent().
  RemittanceEobPresenter eob(m_port, m_context, x12::ItemNumber(1), m_clock);
  const std::vector<std::string> expected = transactions::remittanceEobLines(m_context, 1);
  EXPECT_EQ(eob.title(), "EOB");
  EXPECT_EQ(eob.lines(), expected);
  EXPECT_EQ(eob.line(1), "Explanation of Benefits");
  m_port.expectDestination(ui::Destination::Clipboard);
  EXPECT_TRUE(eob.printCurrent());
  EXPECT_EQ(m_port.clipboard, crlfText(expected));
  EXPECT_FALSE(eob.closed());
}

}  // namespace
}  // namespace vellumar::app
