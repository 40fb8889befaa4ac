/*
 * Checks the window that counts batches, claims, remittances and service lines in an X12 file and
 * adds up their amounts. A scripted port supplies the file choice and records the dialog and the
 * meter, and a scan of a temporary file then replaces the shown values and the information tree.
 * The control report is different: the caller owns it, passes it to the presenter, and each scan
 * adds to it. Tests therefore keep one report alive for all the presenters that share it.
 */
#include "app/file_information_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Two remittances with charges of 100 and 10, and three service lines with charges of 60, 40 and
// 10. Both totals are therefore 110.00; the paid amounts would add up to 85.25 instead, so mixing
// up the two elements shows. The line end after IEA is there for the control report to find.
const std::string kRemittances = testing::isaHeader() +
                                 "GS*HP*S*R*20260101*1200*1*X*005010X221A1~ST*835*0001~"
                                 "CLP*A*1*100*80.25~SVC*HC:1*60*50~SVC*HC:2*40*30.25~"
                                 "CLP*B*1*10*5~SVC*HC:3*10*5~"
                                 "SE*7*0001~GE*1*1~IEA*1*000000001~\r\n";

TEST(FileInformationPresenter, ShowsZeroesAndNoTreeBeforeAFileIsChosen) {
  ui::ScriptedPort port;
  utilities::ControlReport report;
  FileInformationPresenter presenter(port, report);
  EXPECT_EQ(presenter.title(), "X12 File Information");
  // Before the first choice there is no information at all, which differs from the empty root that
  // a cancelled choice leaves.
  EXPECT_FALSE(presenter.information().has_value());
  EXPECT_EQ(presenter.values(), (Values{{"Batches: ", "0"},
                                        {"Claims: ", "0"},
                                        {"Claims Total: ", "0.00"},
                                        {"Remittances: ", "0"},
                                        {"Remittance Total: ", "0.00"},
                                        {"Service Line Count: ", "0"},
                                        {"Service Line Total: ", "0.00"}}));
}

TEST(FileInformationPresenter, SelectAFileScansTheChosenFileWithTheMeter) {
  testing::TempFile file(kRemittances, "remit.835");
  ui::ScriptedPort port;
  utilities::ControlReport report;
  FileInformationPresenter presenter(port, report);
  port.expectFileToOpen(file.path());
  const unsigned before = presenter.revision();
  presenter.selectFile();
  // Compares for a change and not for a certain number, as the revision only has to tell that the
  // contents are new.
  EXPECT_NE(presenter.revision(), before);
  EXPECT_EQ(port.calls().front(), "chooseFileToOpen|Select X12 File|*.*");
  EXPECT_EQ(port.recordingMeter.title, "Parsing File " + file.path());
  EXPECT_EQ(port.recordingMeter.caption, "Please Wait..");
  EXPECT_EQ(presenter.values(), (Values{{"Batches: ", "1"},
                                        {"Claims: ", "0"},
                                        {"Claims Total: ", "0.00"},
                                        {"Remittances: ", "2"},
                                        {"Remittance Total: ", "110.00"},
                                        {"Service Line Count: ", "3"},
                                        {"Service Line Total: ", "110.00"}}));
  ASSERT_TRUE(presenter.information().has_value());
  EXPECT_EQ(presenter.information()->tree.text(utilities::InformationTree::kRoot), file.path());
  // The carriage return and line feed are the last two characters of the file. Positions count
  // from 0, so they are at size - 2 and size - 1, and each one gets its own report line.
  const std::string lineEnd =
      "Character(13):Position(" + std::to_string(kRemittances.size() - 2) + ")\r\n";
  EXPECT_EQ(presenter.reportText(), lineEnd + "Character(10):Position(" +
                                        std::to_string(kRemittances.size() - 1) + ")\r\n");
}

TEST(FileInformationPresenter, NoFileChosenLeavesTheEmptyRootAndTheReportOfEarlierScans) {
  testing::TempFile file(kRemittances, "remit.835");
  ui::ScriptedPort port;
  utilities::ControlReport report;
  FileInformationPresenter presenter(port, report);
  // Scans directly, without the dialog, so that there are earlier values and a report for the
  // cancelled choice to act on.
  presenter.scan(file.path());
  const std::string firstReport = presenter.reportText();
  port.expectFileToOpen(std::nullopt);
  presenter.selectFile();
  ASSERT_TRUE(presenter.information().has_value());
  EXPECT_EQ(presenter.information()->tree.nodeCount(), 1u);
  EXPECT_EQ(presenter.information()->tree.text(utilities::InformationTree::kRoot), "");
  // Row 3 showed 2 remittances after the scan; the cancelled choice has to bring it back to 0.
  EXPECT_EQ(presenter.values()[3], (std::pair<std::string, std::string>{"Remittances: ", "0"}));
  // The report belongs to the program: a second window shows the first one's lines too.
  FileInformationPresenter second(port, report);
  second.scan(file.path());
  // Exactly two copies: one from the first window's scan and one from the second's. The cancelled
  // choice in between must have added nothing.
  EXPECT_EQ(second.reportText(), firstReport + firstReport);
}

TEST(FileInformationPresenter, AmountsShowTwoDecimals) {
  // Covers zero, a missing second decimal, a negative amount and a large one, which gets no
  // thousands separators. All four values are exact in binary, so no rounding is involved.
  const std::pair<double, const char*> cases[] = {
      {0, "0.00"}, {100.5, "100.50"}, {-20, "-20.00"}, {1234567.5, "1234567.50"}};
  for (const auto& [amount, shown] : cases) EXPECT_EQ(amountText(amount), shown) << amount;
}

}  // namespace
}  // namespace vellumar::app
