// The window of a validated file's errors: "Validate X12 File" from the Functions menu, the
// Validate action over a listing's cut table, the segment viewer at a segment in error and the
// acknowledgement saved from it.
#include "app/validation_presenter.h"

#include <gtest/gtest.h>

#include <string>

#include "app/segment_viewer_presenter.h"
#include "shell/app_state.h"
#include "shell/settings.h"
#include "support/program_run.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/table_cutting.h"

namespace vellumar::app {
namespace {

std::string data(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/validation/" + name;
}

TEST(ValidationPresenter, TheFunctionsMenuValidatesTheChosenFileAndMarksIt) {
  ui::ScriptedPort port;
  port.expectFileToOpen(data("two-sets.837"));
  std::size_t viewedRow = 0;
  std::string viewedNote;
  port.expectShow([&](ui::Presenter& shown) {
    auto& errors = dynamic_cast<ValidationPresenter&>(shown);
    EXPECT_EQ(errors.textBelow(),
              std::vector<std::string>{"2 sets checked: 1 accepted, 1 rejected"});
    EXPECT_EQ(errors.line(1).substr(0, 47), "set 0001 (837, interchange 1, set 1): accepted");
    // The first error line of the second set names the HL with the broken parent.
    std::size_t hlLine = 0;
    for (std::size_t k = 1; k <= errors.lineCount(); ++k) {
      if (errors.line(k).find("HL02") != std::string::npos) hlLine = k;
    }
    ASSERT_NE(hlLine, 0u);
    EXPECT_EQ(errors.rowOfLine(hlLine), x12::RowNumber(39));
    errors.setCurrentLine(hlLine);
    port.expectShow([&](ui::Presenter& viewer) {
      auto& segments = dynamic_cast<SegmentViewerPresenter&>(viewer);
      viewedRow = segments.currentLine();
      viewedNote = std::string(segments.table().elementErrorNote(viewedRow));
    });
    errors.activate();
  });
  validateX12File(port, ".");
  EXPECT_TRUE(port.allAnswersUsed());
  EXPECT_EQ(viewedRow, 39u);
  EXPECT_EQ(viewedNote, "Invalid code value");
}

TEST(ValidationPresenter, AListingsValidateMarksTheSetItShowsOnItsOwnTable) {
  ui::ScriptedPort port;
  shell::AppState app;
  shell::Settings settings;
  OutputDescriptor output;
  const x12::SegmentTable whole = testing::tableFrom(testing::readFile(data("two-sets.837")));
  x12::SegmentTable cut = x12::cutSet(whole, 2);
  ViewerContext context{port,   app,   data("two-sets.837"), "", "", cut, {}, settings, "837",
                        "5010", output};
  testing::ScratchFolder folder("validation-save");
  const std::string saved = (folder.path() / "answer.999").string();
  port.expectShow([&](ui::Presenter& shown) {
    auto& errors = dynamic_cast<ValidationPresenter&>(shown);
    EXPECT_EQ(errors.textBelow(),
              std::vector<std::string>{"1 set checked: 0 accepted, 1 rejected"});
    port.expectFileToSave(saved);
    errors.saveAcknowledgement();
  });
  validateViewedTable(context);
  EXPECT_TRUE(port.allAnswersUsed());
  // Row 13 of the cut (ISA and GS, then the set from its ST) is the set's HL*2.
  EXPECT_EQ(cut.text(13), "HL*2*5*22*0");
  EXPECT_EQ(cut.segmentErrorNote(13), "Segment has data element errors");
  EXPECT_EQ(cut.elementErrorNote(13), "Invalid code value");
  const std::string written = testing::readFile(saved);
  EXPECT_NE(written.find("IK3*HL*11*2000B*8~\nIK4*2*734*7*5~"), std::string::npos) << written;
  EXPECT_EQ(written.find("AK2*837*0001"), std::string::npos) << written;
}

}  // namespace
}  // namespace vellumar::app
