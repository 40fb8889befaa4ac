// The report writer through a scripted port: the output file named in the request, the run
// modes that write nothing, and failures that are said, never reported as complete.
#include "app/report_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/button_choice_presenter.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

namespace fs = std::filesystem;
using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// isaHeader() supplies the ISA segment, so the literal starts at GS; the result is one whole
// interchange with a single CLP.
const std::string k835 = isaHeader() +
                         "GS*HP*A*B*20240301*0900*5*X*005010X221A1~ST*835*1~CLP*INV1*1*10*5~"
                         "SE*3*1~GE*1*5~IEA*1*000000001~";

class ReportWriterTest : public ::testing::Test {
 protected:
  // Queues the answer to the format window, so it has to run before writeReport. The caption is
  // captured by value because the lambda runs after this call has returned. The cast is to a
  // reference: if another presenter is shown it throws std::bad_cast and the test fails.
  void pressFormat(const std::string& caption) {
    m_port.expectShow([caption](ui::Presenter& shown) {
      dynamic_cast<ButtonChoicePresenter&>(shown).pressCaption(caption);
    });
  }

  vellumar::testing::ScratchFolder m_scratch{"report"};
  // Bound to what m_scratch returns, so m_scratch must stay declared above it: members are
  // initialised in declaration order.
  const fs::path& m_folder = m_scratch.path();
  ui::ScriptedPort m_port;
  output::FixedPrintClock m_clock{"10:11:12", "2024/01/02"};
  x12::SegmentTable m_table = tableFrom(k835);
  // Starts on a value other than the one run mode 100 leaves behind, so the switch can be seen.
  shell::DateFormat m_dateFormat = shell::DateFormat::MonthDayYear;
};

TEST_F(ReportWriterTest, TheSpecificationsSecondPartNamesTheFile) {
  const std::string file = (m_folder / "named.txt").string();
  pressFormat("Text");
  ReportRequest request;
  // The name is taken from between the two commas. No file dialog answer is queued, so the name
  // can only come from here.
  request.outputParts = "x," + file + ",y";
  request.clock = &m_clock;
  EXPECT_EQ(writeReport(m_port, m_table, m_dateFormat, request),
            "Format File " + file + " Complete\r\n");
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(m_port.allAnswersUsed());
  EXPECT_EQ(m_port.recordingMeter.title, "Formatting File");
}

TEST_F(ReportWriterTest, AnOutputRunChoosesNothingButSwitchesTheDateFormat) {
  ReportRequest request;
  request.runMode = 100;
  EXPECT_EQ(writeReport(m_port, m_table, m_dateFormat, request), "");
  // Mode 100 returns before any window is asked for, yet the date format, passed in by the test,
  // has changed.
  EXPECT_TRUE(m_port.calls().empty());
  EXPECT_EQ(m_dateFormat, shell::DateFormat::YearMonthDay);
}

TEST_F(ReportWriterTest, AFailedDocumentIsSaidAndLeavesNoFile) {
  struct Case {
    const char* format;
    std::string file;
    std::string said;
  };
  const Case cases[] = {
      // The scripted port has no PDF writer.
      {"PDF", (m_folder / "r.pdf").string(), "the PDF could not be written"},
      {"HTML", (m_folder / "missing" / "r.htm").string(), "r.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // A fresh port per case keeps the last call and the opened lists free of the previous case's
    // entries.
    ui::ScriptedPort port;
    port.expectShow([&c](ui::Presenter& shown) {
      dynamic_cast<ButtonChoicePresenter&>(shown).pressCaption(c.format);
    });
    port.expectFileToSave(c.file);
    const std::string status = writeReport(port, m_table, m_dateFormat, ReportRequest{});
    EXPECT_NE(status.find(c.said), std::string::npos) << status;
    EXPECT_EQ(status.find("Complete"), std::string::npos);
    EXPECT_TRUE(port.calls().back().starts_with("showMessage|Format|")) << port.calls().back();
    EXPECT_TRUE(port.openedDocuments.empty());
    EXPECT_TRUE(port.openedInBrowser.empty());
  }
  // Not even the temporary file is left behind.
  EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(ReportWriterTest, AnEmptyFileNameWritesNothing) {
  pressFormat("RTF");
  m_port.expectFileToSave(std::string());
  EXPECT_EQ(writeReport(m_port, m_table, m_dateFormat, ReportRequest{}), "");
  // Index 1, because call 0 is the format window. The suggested name is built for the chosen
  // format.
  EXPECT_EQ(m_port.calls()[1], "chooseFileToSave|Formatting to RTF|format.rtf");
  EXPECT_FALSE(m_port.recordingMeter.isOpen);
}

}  // namespace
}  // namespace vellumar::app
