/*
 * Drives LoadFlow over X12 text written to temporary files, with a scripted port standing in for
 * the person. A test queues answers and window handlers in the order the flow will ask for them,
 * then loads the file; the handlers run inside that call, where they operate the selection window
 * or note the viewer's first ST in shownSets. Afterwards the port's record is compared with what
 * was expected, and allAnswersUsed() shows that no queued step was skipped. The last test leaves
 * the flow out and reads the selection lists directly.
 */
#include "app/load_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/batch_selection_presenter.h"
#include "app/segment_viewer_presenter.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

using testing::isaHeader;
using testing::TempFile;

// set("276", 1) begins with ST*276*1*005010X222A1, the text looked for in shownSets. The control
// number also goes into the submitter's name, so that sets differ in the selection list.
std::string set(std::string_view type, int control) {
  return "ST*" + std::string(type) + "*" + std::to_string(control) +
         "*005010X222A1~NM1*41*2*SUBMITTER " + std::to_string(control) + "~SE*2*" +
         std::to_string(control) + "~";
}

// Wraps the sets in one functional group and numbers them from 1 in the order given; ISA and IEA
// get the same control number.
std::string interchange(const std::vector<std::string_view>& types, std::string_view control) {
  std::string x12 = isaHeader('*', ':', '~', control) + "GS*HC*S*R*20261213*1200*1*X*1~";
  int n = 1;
  for (auto type : types) x12 += set(type, n++);
  return x12 + "GE*" + std::to_string(types.size()) + "*1~IEA*1*" + std::string(control) + "~";
}

class LoadFlowTest : public ::testing::Test {
 protected:
  // Plays the person in front of a selection window: picks `line`, or leaves with Exit (0).
  void pick(std::size_t line) {
    // The handler runs later, inside open(), so it takes a copy of line. The cast to a reference
    // throws std::bad_cast if another kind of window appears instead.
    port.expectShow([line](ui::Presenter& shown) {
      auto& selection = dynamic_cast<BatchSelectionPresenter&>(shown);
      if (line == 0) {
        selection.exit();
        return;
      }
      selection.setCurrentLine(line);
      selection.select();
    });
  }
  // Expects the segment viewer and records the first ST it shows.
  void expectViewer() {
    // Rows count from 1. The loop stops at the first ST, so a viewer adds at most one entry and
    // shownSets keeps the order in which the viewers opened.
    port.expectShow([this](ui::Presenter& shown) {
      auto& viewer = dynamic_cast<SegmentViewerPresenter&>(shown);
      for (std::size_t row = 1; row <= viewer.table().rowCount(); ++row) {
        if (viewer.table().identifier(row) == "ST") {
          shownSets.emplace_back(viewer.table().text(row));
          break;
        }
      }
    });
  }
  // Each load gets a new LoadFlow, while the port, the AppState and shownSets last for the whole
  // test, so a second load adds to what the first recorded.
  LoadResult load(const std::string& path) {
    LoadFlow flow(port, app, viewers, std::filesystem::path(settingsDir.path()).parent_path());
    return flow.open(path);
  }
  std::string open(const std::string& path) { return load(path).viewerResult; }

  ui::ScriptedPort port;
  shell::AppState app;
  ViewerRegistry viewers{segmentViewerEntry()};
  TempFile settingsDir{"", "no-settings-here"};  // an empty folder: no qx.ini
  std::vector<std::string> shownSets;
};

TEST_F(LoadFlowTest, OneSetOpensItsViewerOnce) {
  TempFile file(interchange({"276"}, "000000001"));
  expectViewer();
  EXPECT_EQ(open(file.path()), "");
  EXPECT_EQ(shownSets, (std::vector<std::string>{"ST*276*1*005010X222A1"}));
  EXPECT_TRUE(port.allAnswersUsed());
  EXPECT_EQ(port.recordingMeter.title, "Loading File " + file.path());
}

TEST_F(LoadFlowTest, ThreeSetsOneByOne) {
  TempFile file(interchange({"997", "997", "997"}, "000000001"));
  port.expectYesNo(ui::Answer::Yes);
  // Sets may be taken in any order; after each viewer the selection comes back, up to as many
  // times as there are sets. Nothing is queued for a fourth offer.
  pick(2);
  expectViewer();
  pick(1);
  expectViewer();
  pick(3);
  expectViewer();
  open(file.path());
  EXPECT_EQ(port.calls().front(),
            "askYesNo| Multiple Set Batch File.|Would you like to see the individual batchs?");
  EXPECT_EQ(shownSets, (std::vector<std::string>{"ST*997*2*005010X222A1", "ST*997*1*005010X222A1",
                                                 "ST*997*3*005010X222A1"}));
  EXPECT_TRUE(port.allAnswersUsed()) << "the selection is offered at most three times";
}

TEST_F(LoadFlowTest, ExitInTheSetSelectionEndsTheLoad) {
  TempFile file(interchange({"997", "997", "997"}, "000000001"));
  port.expectYesNo(ui::Answer::Yes);
  pick(1);
  expectViewer();
  pick(0);
  open(file.path());
  EXPECT_EQ(shownSets.size(), 1u);
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST_F(LoadFlowTest, MergedSetsShowNoSegmentViewerInBatchMode) {
  TempFile file(interchange({"276", "276", "276"}, "000000001"));
  port.expectYesNo(ui::Answer::No);
  open(file.path());
  EXPECT_TRUE(shownSets.empty());
  EXPECT_TRUE(port.allAnswersUsed());
  EXPECT_EQ(app.batchMode, 0) << "reset when the load ends";
}

// One small set and one large enough for its cut to run under the meter.
std::string smallAndLargeSet() {
  // 210000 segments of 9 characters make the second set about 1.9 million characters long. Its ST
  // has no version element, which is why the viewer is expected to show plain ST*276*2.
  std::string x12 = isaHeader() + "GS*HC*S*R*20261213*1200*1*X*1~" + set("276", 1) + "ST*276*2~";
  for (int k = 0; k < 210000; ++k) x12 += "REF*EJ*1~";
  return x12 + "SE*210001*2~GE*2*1~IEA*1*000000001~";
}

TEST_F(LoadFlowTest, LargeSetCutRunsUnderTheMeter) {
  TempFile file(smallAndLargeSet());
  port.expectYesNo(ui::Answer::Yes);
  pick(2);
  expectViewer();
  pick(0);
  const LoadResult result = load(file.path());
  EXPECT_EQ(result.outcome, LoadOutcome::Opened);
  EXPECT_EQ(shownSets, (std::vector<std::string>{"ST*276*2"}));
  // The meter keeps the title of its last opening, so this one shows that the cut opened it again
  // after the loading.
  EXPECT_EQ(port.recordingMeter.title, "Cutting Set " + file.path());
  EXPECT_FALSE(port.recordingMeter.isOpen);
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST_F(LoadFlowTest, CancelDuringACutOpensNoViewer) {
  TempFile file(smallAndLargeSet());
  port.expectYesNo(ui::Answer::Yes);
  // Written out instead of pick(2) because the meter has to be armed between the loading and the
  // cut, and the presenter checked before the flow goes on.
  port.expectShow([this](ui::Presenter& shown) {
    auto& selection = dynamic_cast<SetSelectionPresenter&>(shown);
    selection.setCurrentLine(2);
    // The loading's percentages are behind; Cancel is pressed once the cut has shown one.
    port.recordingMeter.cancelAfter = static_cast<int>(port.recordingMeter.percents.size());
    selection.select();
    // A cancelled cut closes the window with neither a choice nor a result, and the flow then
    // reports Cancelled instead of offering the sets again.
    EXPECT_TRUE(selection.cutCancelled());
    EXPECT_FALSE(selection.result().has_value());
    EXPECT_TRUE(selection.closed());
    EXPECT_FALSE(selection.chosen());
  });
  const LoadResult result = load(file.path());
  EXPECT_EQ(result.outcome, LoadOutcome::Cancelled);
  EXPECT_EQ(result.viewersOpened, 0u);
  EXPECT_TRUE(shownSets.empty());
  EXPECT_EQ(port.recordingMeter.title, "Cutting Set " + file.path());
  EXPECT_FALSE(port.recordingMeter.isOpen);
  EXPECT_TRUE(port.allAnswersUsed()) << "no question and no second selection after Cancel";
  EXPECT_EQ(app.batchMode, 0);
}

TEST_F(LoadFlowTest, SmallCutsShowNoMeter) {
  TempFile file(interchange({"997", "997"}, "000000001"));
  port.expectYesNo(ui::Answer::Yes);
  pick(2);
  expectViewer();
  pick(0);
  load(file.path());
  // Opening the meter for a cut would have replaced this title.
  EXPECT_EQ(port.recordingMeter.title, "Loading File " + file.path());
}

TEST_F(LoadFlowTest, TwoInterchangesAreOfferedAtMostTwice) {
  TempFile file(interchange({"276"}, "000000001") + interchange({"835"}, "000000002"));
  // No yes-no answer is queued: with two interchanges of one set each, the selection comes up
  // without a question first.
  pick(2);
  expectViewer();
  pick(1);
  expectViewer();
  open(file.path());
  EXPECT_EQ(shownSets,
            (std::vector<std::string>{"ST*835*1*005010X222A1", "ST*276*1*005010X222A1"}));
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST_F(LoadFlowTest, DispatchBySetType) {
  std::vector<std::string> opened;
  ViewerEntry messages;
  messages.setTypePrefix = "864";
  // The returned text comes back to the caller as viewerResult. The context gives the version as
  // 5010 where the ST holds 005010X222A1.
  messages.open = [&](ViewerContext& context) {
    opened.push_back(context.setType + " " + context.version);
    return std::string("done");
  };
  viewers.add(messages);
  TempFile file(interchange({"864"}, "000000001"));
  EXPECT_EQ(open(file.path()), "done");
  EXPECT_EQ(opened, (std::vector<std::string>{"864 5010"}));

  // Addresses are compared, so resolve() has to return the stored entry itself, not a copy. The
  // match is by prefix: 8640 begins with 864, while 999 and the empty type do not.
  EXPECT_EQ(&viewers.resolve("8640"), &viewers.entries().front()) << "ST01 begins with the type";
  EXPECT_EQ(&viewers.resolve("999"), &viewers.segmentViewer()) << "no entry: the segment viewer";
  EXPECT_EQ(&viewers.resolve(""), &viewers.segmentViewer());
}

TEST_F(LoadFlowTest, BytesBeforeTheHeaderAskTwiceThenLoad) {
  TempFile file("abc" + interchange({"276"}, "000000001"));
  port.expectYesNo(ui::Answer::Yes);
  port.expectYesNo(ui::Answer::No);
  expectViewer();
  open(file.path());
  ASSERT_GE(port.calls().size(), 2u);
  EXPECT_EQ(port.calls()[0],
            "askYesNo| WARNING : This may not be a standard X12 file.|Do you wish to Continue to "
            "try and read this file?");
  EXPECT_EQ(port.calls()[1],
            "askYesNo| Load Non Standard file into Notepad.|Do you wish to use Notepad?");
  EXPECT_EQ(shownSets.size(), 1u);
}

// The path is renamed over while the person reads the first question: the file read is the one
// that was opened and asked about, not the one that now has its name.
TEST_F(LoadFlowTest, AFileRenamedOverWhileAQuestionWaitsIsReadAsOpened) {
  TempFile file("abc" + interchange({"276"}, "000000001"));
  port.expectYesNo(ui::Answer::Yes, [&file] {
    // Differs from the first file in type and control number and has no leading bytes, so reading
    // the path again would show ST*277 instead of ST*276.
    TempFile replacement(interchange({"277"}, "000000002"), "replacement.x12");
    std::filesystem::rename(replacement.path(), file.path());
  });
  port.expectYesNo(ui::Answer::No);
  expectViewer();
  EXPECT_EQ(load(file.path()).outcome, LoadOutcome::Opened);
  EXPECT_EQ(shownSets, (std::vector<std::string>{"ST*276*1*005010X222A1"}));
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST_F(LoadFlowTest, NonStandardFileDeclinedOrSentToTheEditor) {
  TempFile file("abc" + interchange({"276"}, "000000001"));
  port.expectYesNo(ui::Answer::No);
  const LoadResult declined = load(file.path());
  EXPECT_EQ(declined.outcome, LoadOutcome::Declined);
  EXPECT_EQ(declined.message,
            file.path() + " ISA segment is unreadable. This may not be a standard X12 file.");

  port.expectYesNo(ui::Answer::Yes);
  port.expectYesNo(ui::Answer::Yes);
  open(file.path());
  EXPECT_EQ(port.openedInEditor, (std::vector<std::string>{file.path()}));
}

TEST_F(LoadFlowTest, MarkedOrHeaderlessFilesAskNothing) {
  // The mark's three bytes before ISA do not count as foreign bytes: the file loads without a
  // question and the mark is reported as a status text.
  TempFile marked("\xEF\xBB\xBF" + interchange({"276"}, "000000001"));
  expectViewer();
  EXPECT_EQ(load(marked.path()).outcome, LoadOutcome::Opened);
  EXPECT_EQ(shownSets.size(), 1u);
  ASSERT_EQ(port.statusTexts.size(), 1u);
  EXPECT_NE(port.statusTexts[0].find("byte-order mark"), std::string::npos);

  // One word here holds the letters isa, which must not be taken for an interchange header.
  TempFile letter("Dear Visa customer, no interchange here.");
  const LoadResult result = load(letter.path());
  EXPECT_EQ(result.outcome, LoadOutcome::Failed);
  EXPECT_EQ(result.status, x12::LoadStatus::NoInterchange);
  EXPECT_TRUE(port.allAnswersUsed()) << "no question before the message";
}

TEST_F(LoadFlowTest, EachMissingTrailerIsOneStatusLine) {
  std::string whole = interchange({"276"}, "000000001");
  // Leaves four segments: ISA, GS, ST and NM1. The missing trailers are reported from the inside
  // out, each at the row of the segment left open: 3 for the ST, 2 for the GS, 1 for the ISA.
  TempFile cut(whole.substr(0, whole.find("SE*")));
  expectViewer();
  EXPECT_EQ(load(cut.path()).outcome, LoadOutcome::Opened);
  EXPECT_EQ(
      port.statusTexts,
      (std::vector<std::string>{
          cut.path() + ": row 3: transaction set 1 has no SE trailer before the end of the file",
          cut.path() + ": row 2: functional group 1 has no GE trailer before the end of the file",
          cut.path() +
              ": row 1: interchange 000000001 has no IEA trailer before the end of the file",
      }));

  // The port is shared by both loads; without the clear, the three lines above would fail the last
  // check.
  port.statusTexts.clear();
  TempFile whole837(whole);
  expectViewer();
  load(whole837.path());
  EXPECT_TRUE(port.statusTexts.empty());
}

TEST_F(LoadFlowTest, RefusedHeaderIsShownWithItsOwnProblem) {
  // The same character separates elements and sub-elements, so the ISA is there but cannot be
  // used. The message gives that cause, although the status is NoInterchange as for a file with no
  // header.
  TempFile file(isaHeader('*', '*', '~') + "GS*HC~");
  const LoadResult result = load(file.path());
  EXPECT_EQ(result.outcome, LoadOutcome::Failed);
  EXPECT_EQ(result.status, x12::LoadStatus::NoInterchange);
  EXPECT_EQ(
      port.calls(),
      (std::vector<std::string>{"showMessage|Load X12 File|" + file.path() +
                                ": the interchange header's element separator and sub-element "
                                "separator are the same ('*')"}));
}

TEST_F(LoadFlowTest, MissingFileAsksForOneAndCancelDoesNothing) {
  port.expectFileToOpen(std::nullopt);
  EXPECT_EQ(open("/nonexistent/claims.837"), "");
  EXPECT_EQ(port.calls(), (std::vector<std::string>{"chooseFileToOpen|Select X12 File|*.*"}));
}

TEST_F(LoadFlowTest, UnreadableFileIsExplained) {
  TempFile file("ISA*00*");
  open(file.path());
  ASSERT_EQ(port.calls().size(), 1u);
  EXPECT_NE(port.calls()[0].find("too short"), std::string::npos) << port.calls()[0];
}

TEST(BatchSelection, ListLines) {
  using testing::tableFrom;
  auto table = tableFrom(interchange({"837", "835"}, "000000042"));
  ui::ScriptedPort port;
  SetSelectionPresenter sets(port, table, "f");
  EXPECT_EQ(sets.title(), "Select Transaction Set (ST)");
  EXPECT_EQ(sets.lines(), (std::vector<std::string>{"1 837  005010X222A1  SUBMITTER 1",
                                                    "2 835  005010X222A1  SUBMITTER 2"}));
  // The line carries the type of the interchange's first set, 837, and does not mention the 835.
  InterchangeSelectionPresenter interchanges(port, table, "f");
  EXPECT_EQ(interchanges.lines(), (std::vector<std::string>{"1 837  000000042  005010X222A1"}));
  auto noEnvelope = tableFrom("GS*HC~GE*1~");
  SetSelectionPresenter none(port, noEnvelope, "f");
  EXPECT_EQ(none.lines(), (std::vector<std::string>{"Error"}));
  // With nothing to choose, select() still yields a result, but an empty one; after a cancelled
  // cut there is no result at all.
  none.select();
  EXPECT_TRUE(none.result()->empty());
}

}  // namespace
}  // namespace vellumar::app
