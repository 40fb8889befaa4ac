// The "Print Field Select" dialog's logic through a scripted port: what it opens with, Add and
// Remove, Save with its overwrite question, the three prints, Generate Map and the map log.
#include "app/field_selection_presenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/batch_selection_presenter.h"
#include "support/program_run.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

namespace fs = std::filesystem;
using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// SE01 counts the segments from ST through SE, here ST, two CLPs and SE, so the 4 has to change
// with every segment added or taken out.
const std::string k835 = isaHeader() +
                         "GS*HP*PAYER*CLINIC*20240301*0900*5*X*005010X221A1~ST*835*1001~"
                         "CLP*INV1*1*150*100.5*25*12*CLAIM1~CLP*INV2*4*40*0*0*12*CLAIM2~"
                         "SE*4*1001~GE*1*5~IEA*1*000000001~";

// The tests pass only "837" as the type, so the PROFESSIONAL they expect has to come from the
// table itself.
const std::string k837P = isaHeader() +
                          "GS*HC*A*B*20240101*1200*1*X*005010X222A1~ST*837*0001~"
                          "HL*1**20*1~HL*2*1*22*0~NM1*IL*1*SMITH*ANN~CLM*C1*80~LX*1~"
                          "SV1*HC:99213*80~SE*8*0001~GE*1*1~IEA*1*000000001~";

std::string fileText(const fs::path& path) {
  return vellumar::testing::readFile(path.string());
}

class FieldSelectionPresenterTest : public ::testing::Test {
 protected:
  // With no map in the scratch folder the dialog falls back to the default list, so a test that
  // wants another list writes its map before it builds the presenter. The options hold the address
  // of the fixture's clock and must not outlive it.
  FieldSelectionOptions options(const std::string& type) {
    FieldSelectionOptions options;
    options.folder = m_folder;
    options.transactionType = type;
    options.clock = &m_clock;
    return options;
  }

  // Members are initialised in declaration order, so the scratch folder has to stand before the
  // reference bound to its path.
  vellumar::testing::ScratchFolder m_scratch{"fields"};
  const fs::path& m_folder = m_scratch.path();
  ui::ScriptedPort m_port;
  // The time comes first here, though the log prints the date first. A fixed clock is what lets
  // the log be compared as a whole text.
  output::FixedPrintClock m_clock{"10:11:12", "01/02/24"};
  x12::SegmentTable m_835 = tableFrom(k835);
};

TEST_F(FieldSelectionPresenterTest, OpensWithTheDefaultListAndWritesTheMapLog) {
  FieldSelectionPresenter dialog(m_port, m_835, options("835"));
  EXPECT_EQ(dialog.availableLines(), std::vector<std::string>{"Claim Patient Control Number"});
  EXPECT_EQ(dialog.printLines(), std::vector<std::string>{"Claim Patient Control Number"});
  // Only the constructor has run so far, so opening the dialog is what writes the log. The blanks
  // before some of the CR LF pairs are part of the expected text.
  EXPECT_EQ(fileText(m_folder / "qxmap.log"),
            "Maptype = 835\r\nXOA = 1\r\nTXOA = 1\r\n01/02/24 10:11:12 - Loading Configuration "
            "\r\nNo Map Found, Using Default 835 Mapping. \r\n Field Count          1\r\n");
  EXPECT_EQ(m_port.recordingMeter.title, "Loading Configuration ");
}

TEST_F(FieldSelectionPresenterTest, AnEmptyProfessionalClaimSetShowsTheDefault164Names) {
  const x12::SegmentTable table = tableFrom(k837P);
  FieldSelectionPresenter dialog(m_port, table, options("837"));
  EXPECT_EQ(dialog.claimType(), "PROFESSIONAL");
  EXPECT_EQ(dialog.fields().size(), 164u);
  // SUBFNAME is the one available row, shown by its description.
  EXPECT_EQ(dialog.printLines()[1], "Subscriber First Name");
}

TEST_F(FieldSelectionPresenterTest, AddAndRemove) {
  FieldSelectionPresenter dialog(m_port, m_835, options("835"));
  // Removing the sole row leaves one blank row instead of an empty list. The next Add fills that
  // blank, giving {"CLAIMPATCTL"} and not {"", "CLAIMPATCTL"}; the Add after it appends.
  dialog.remove();
  EXPECT_EQ(dialog.fields(), output::FieldList{""});
  EXPECT_EQ(dialog.printLines(), std::vector<std::string>{""});
  dialog.add();
  EXPECT_EQ(dialog.fields(), output::FieldList{"CLAIMPATCTL"});
  dialog.add();  // the last available row stays selected and is added again
  EXPECT_EQ(dialog.fields(), (output::FieldList{"CLAIMPATCTL", "CLAIMPATCTL"}));
}

TEST_F(FieldSelectionPresenterTest, SaveAsksBeforeReplacingAnExistingMap) {
  const fs::path map = m_folder / "qx835.xml";
  // An absent answer stands for a save that must go through without a question, so nothing is
  // queued on the port for it.
  struct Case {
    bool exists;
    std::optional<ui::Answer> answer;
    bool written;
  };
  const Case cases[] = {
      {false, std::nullopt, true},
      {true, ui::Answer::No, false},
      {true, ui::Answer::Yes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.exists) + std::to_string(c.written));
    // Clears what the case before left behind; removing a file that is not there is no error.
    fs::remove(map);
    // The existing map is also the one the dialog opens with.
    const std::string old = output::xmlMapText({"CLAIMPATCTL", "  "});
    // The old text has a blank second field that Save drops, so a kept file and a rewritten one
    // differ and the comparison can tell No from Yes. The temporary stream is closed at the end of
    // this statement, before the dialog reads the map.
    if (c.exists) std::ofstream(map, std::ios::binary) << old;
    // A port for each case keeps the last call and the unused answers from mixing with those of
    // other cases.
    ui::ScriptedPort port;
    FieldSelectionPresenter dialog(port, m_835, options("835"));
    if (c.answer) port.expectYesNo(*c.answer);
    EXPECT_EQ(dialog.save(), c.written);
    EXPECT_EQ(fileText(map), c.written ? output::xmlMapText({"CLAIMPATCTL"}) : old);
    if (c.answer) {
      EXPECT_EQ(port.calls().back(),
                "askYesNo| WARNING.|qx835.xml Already Exists. Overwrite it?|default No");
    }
    EXPECT_TRUE(port.allAnswersUsed());
  }
  // A list of blanks writes a map without FIELD lines; it is read back as the empty list.
  fs::remove(map);
  // With the map gone the dialog opens with the default row and Save has nothing to replace, so no
  // answer is queued.
  FieldSelectionPresenter dialog(m_port, m_835, options("835"));
  dialog.remove();
  ASSERT_TRUE(dialog.save());
  EXPECT_EQ(fileText(map), output::xmlMapText({}));
}

TEST_F(FieldSelectionPresenterTest, APrintGoesThroughTheListingPrinterAndCloses) {
  FieldSelectionPresenter dialog(m_port, m_835, options("835"));
  // The destination has to be queued first, because print() asks for it while it runs.
  m_port.expectDestination(ui::Destination::Clipboard);
  dialog.print(output::FieldPrintKind::Fields);
  EXPECT_TRUE(dialog.closed());
  ASSERT_GT(dialog.printedFields().size(), 3u);
  EXPECT_EQ(dialog.printedFields()[1], "Basic Field Location:");
  EXPECT_NE(m_port.clipboard.find("Field Descriptions\r\n"), std::string::npos);
}

TEST_F(FieldSelectionPresenterTest, APrintOfAnotherSetTypeSaysWhyNothingWasPrinted) {
  const x12::SegmentTable table = tableFrom(k837P);
  FieldSelectionPresenter dialog(m_port, table, options("837"));
  m_port.expectDestination(ui::Destination::Printer);
  dialog.print(output::FieldPrintKind::Print);
  EXPECT_TRUE(dialog.closed());
  EXPECT_TRUE(m_port.printJobs.empty());
  EXPECT_EQ(m_port.calls().back(),
            "showMessage|Listing|The field listing prints the remittances of an 835 file; this "
            "837 file has none, so nothing was printed.");
  // The wording for an 835 is checked by a direct call, since the fixture's own 835 holds claims
  // to print.
  EXPECT_EQ(nothingToPrintText("835"),
            "This file holds no remittance to list, so nothing was printed.");
}

TEST_F(FieldSelectionPresenterTest, GenerateMapRunsTheWizardThenShowsTheDefaultList) {
  std::ofstream(m_folder / "QX835.csv") << "CLAIMPATCTL,OTHER";
  FieldSelectionOptions withWizard = options("835");
  int runs = 0;
  withWizard.generateMap = [&runs] { ++runs; };
  FieldSelectionPresenter dialog(m_port, m_835, std::move(withWizard));
  EXPECT_EQ(dialog.fields().size(), 2u);
  dialog.generateMap();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(dialog.fields(), output::FieldList{"CLAIMPATCTL"});
}

TEST_F(FieldSelectionPresenterTest, NoRecordsNoDialog) {
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*FA*A*B*20240101*1200*1*X*005010~ST*997*1~SE*2*1~GE*1*1~"
                "IEA*1*000000001~");
  // A 997 acknowledges other sets and carries no claims, so the count is zero. The run then
  // returns an empty result before it makes a single call on the port.
  EXPECT_EQ(fieldSelectionRecords(table), 0u);
  EXPECT_TRUE(runFieldSelection(m_port, table, options("997")).empty());
  EXPECT_TRUE(m_port.calls().empty());
}

TEST_F(FieldSelectionPresenterTest, TheInterchangeSelectionOffersListing) {
  InterchangeSelectionPresenter selection(m_port, m_835, "remit.835");
  bool offered = false;
  for (const Button& button : selection.buttonsAbove()) offered |= button.caption == "Listing";
  EXPECT_TRUE(offered);
}

}  // namespace
}  // namespace vellumar::app
