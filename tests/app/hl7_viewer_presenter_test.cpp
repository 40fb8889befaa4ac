/*
 * Drives the HL7 viewer windows through a scripted port, from the raw text to the rows, captions
 * and field trees they show. Text split by splitHl7 goes into the viewer, which opens a segment
 * directly or goes by way of the message list and one message. Each window opened is handed to the
 * next queued expectShow callback, so callbacks and answers have to be queued before the call that
 * uses them, in the order the windows and questions appear. The flow tests start one step earlier,
 * at viewHl7File, and check its status, questions, progress meter and trace as well.
 */
#include "app/hl7_viewer_presenter.h"

#include "app/hl7_message_presenters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

using Lines = std::vector<std::string>;

// PID-2 and PID-4 are empty, which makes a shift in the field numbering visible. ZPD is there as a
// segment without a known description.
const char* kMessage =
    "MSH|^~\\&|APP|FAC|||20240101||ADT^A01|1|P|2.3\r"
    "PID|1||12345^^^MRN||DOE^JOHN\r"
    "ZPD|A|B\r";

// Rows are numbered from 1 through lineCount(), so the loop includes its upper bound.
Lines linesOf(const LinesPresenter& presenter) {
  Lines lines;
  for (std::size_t k = 1; k <= presenter.lineCount(); ++k) lines.push_back(presenter.line(k));
  return lines;
}

TEST(Hl7Viewer, ShowsTheDelimitersAndNumberedSegments) {
  ui::ScriptedPort port;
  Hl7ViewerPresenter viewer(port, hl7::splitHl7(kMessage));
  EXPECT_EQ(viewer.title(), "HL7 Viewer");
  EXPECT_EQ(viewer.listHeader(), "HL7 Message Data");
  // The order is field, component, subcomponent, repetition, escape, which is not the order of the
  // characters in MSH-2, where the repetition and escape characters come before the subcomponent
  // one.
  EXPECT_EQ(viewer.textAbove(), (Lines{"(|)- Composite Delimiter", "(^)- Sub Composite Delimiter",
                                       "(&)- Sub-sub Composite Delimiter",
                                       "(~)- Repeat Field Seperator", "(\\)- Escape Character"}));
  EXPECT_EQ(linesOf(viewer), (Lines{"1>MSH|^~\\&|APP|FAC|||20240101||ADT^A01|1|P|2.3",
                                    "2>PID|1||12345^^^MRN||DOE^JOHN", "3>ZPD|A|B"}));
  std::vector<std::string> captions;
  for (const Button& button : viewer.buttonsAbove()) captions.push_back(button.caption);
  // Exit and Select, then the message list.
  EXPECT_EQ(captions, (Lines{"Exit", "Select", "Messages"}));
}

// The second message declares its own separators, # for fields and ! for components, so reading it
// with those of the first would leave each segment in one piece. Its escape character is still the
// backslash, so the percent signs in the OBX are plain text.
const char* kTwoMessages =
    "MSH|^~\\&|APP|FAC|||20260102083000||ADT^A01|C1|P|2.5.1\r"
    "PID|1||12345^^^FAC^MR||DUCK^DONALD^D||19340609|M\r"
    "MSH#!~\\&#APP#FAC###20260103##ORU!R01#C2#P#2.3\r"
    "PID#1##777##MOUSE!MINNIE\r"
    "OBX#1#ST#A##x%F%y\r";

TEST(Hl7Viewer, MessagesListsEveryMessageAndSelectOpensItsSegments) {
  ui::ScriptedPort port;
  Hl7ViewerPresenter viewer(port, hl7::splitHl7(kTwoMessages));
  Lines listed;
  Lines segments;
  Lines fields;
  // This callback runs inside showMessages(), and its activate() opens the next window before it
  // returns, so the three callbacks nest. The rows are copied to locals because they are compared
  // after the windows are gone. The cast to a reference throws if another kind of presenter is
  // shown.
  port.expectShow([&](ui::Presenter& presenter) {
    auto& list = dynamic_cast<Hl7MessageListPresenter&>(presenter);
    EXPECT_EQ(list.title(), "HL7 Messages");
    EXPECT_EQ(list.listHeader().substr(0, 12), "Message Date");
    listed = linesOf(list);
    list.setCurrentLine(2);
    list.activate();
  });
  port.expectShow([&](ui::Presenter& presenter) {
    auto& message = dynamic_cast<Hl7MessagePresenter&>(presenter);
    EXPECT_EQ(message.title(), "HL7 Viewer - Message 2");
    // Two other lines stand above the delimiters in this window, so the field separator is at
    // index 2 and not at 0 as in the main viewer.
    EXPECT_EQ(message.textAbove()[2], "(#)- Composite Delimiter");
    segments = linesOf(message);
    message.setCurrentLine(3);
    message.activate();
  });
  port.expectShow([&](ui::Presenter& presenter) {
    auto& view = dynamic_cast<Hl7SegmentPresenter&>(presenter);
    fields = linesOf(view);
  });
  viewer.showMessages();
  EXPECT_TRUE(port.allAnswersUsed());
  ASSERT_EQ(listed.size(), 2u);
  // The timestamp 20260102083000 is shown as 2026-01-02 08:30:00.
  EXPECT_TRUE(listed[0].starts_with("1       2026-01-02 08:30:00 ADT^A01     C1")) << listed[0];
  // The name is split at this message's own ! and joined with a comma; 777 is its PID-3.
  EXPECT_TRUE(listed[1].ends_with("MOUSE, MINNIE                   777")) << listed[1];
  EXPECT_EQ(segments, (Lines{"1>MSH#!~\\&#APP#FAC###20260103##ORU!R01#C2#P#2.3",
                             "2>PID#1##777##MOUSE!MINNIE", "3>OBX#1#ST#A##x%F%y"}));
  // The segment is split at its own message's field separator.
  ASSERT_EQ(fields.size(), 6u);
  // Row 1 is the segment name, so row 6 is OBX-5.
  EXPECT_TRUE(fields[5].starts_with("6>    x%F%y")) << fields[5];
}

TEST(Hl7Viewer, TheFieldTreeShowsRepetitionsComponentsAndDecodedValuesApart) {
  ui::ScriptedPort port;
  Hl7ViewerPresenter viewer(
      port, hl7::splitHl7("MSH|^~\\&|A||||||ADT^A01|1|P|2.5.1\r"
                          "PID|1||1^^^H&1.2&ISO~2||DUCK^DONALD\\T\\JR||19340609|M\r"));
  // The argument is the row number counted from 1, so 2 is the PID.
  const Hl7SegmentPresenter view = viewer.segmentView(2);
  const Hl7FieldTree& tree = view.fieldTree();
  using Node = Hl7FieldTree::NodeId;
  // The root has a child for the segment name and one for each field up to PID-8, empty ones
  // included. That makes child n the field PID-n.
  ASSERT_EQ(tree.childCount(Hl7FieldTree::kRoot), 9u);
  const Node id = tree.childAt(Hl7FieldTree::kRoot, 0);
  EXPECT_EQ(tree.label(id), "PID");
  EXPECT_EQ(tree.name(id), "Segment Name");
  const Node ids = tree.childAt(Hl7FieldTree::kRoot, 3);
  EXPECT_EQ(tree.label(ids), "PID-3");
  EXPECT_EQ(tree.name(ids), "Patient Identifier List");
  EXPECT_EQ(tree.value(ids), "1^^^H&1.2&ISO~2");
  // PID-3 is split at ~ into "1^^^H&1.2&ISO" and "2", one child for each repetition.
  ASSERT_EQ(tree.childCount(ids), 2u);
  const Node first = tree.childAt(ids, 0);
  EXPECT_EQ(tree.label(first), "PID-3(1)");
  // Child indexes start at 0 and empty components keep their place, so index 3 is component 4, the
  // text "H&1.2&ISO".
  const Node authority = tree.childAt(first, 3);
  EXPECT_EQ(tree.label(authority), "PID-3(1).4");
  EXPECT_EQ(tree.name(authority), "Assigning Authority");
  const Node universal = tree.childAt(authority, 1);
  EXPECT_EQ(tree.label(universal), "PID-3(1).4.2");
  EXPECT_EQ(tree.name(universal), "Universal ID");
  EXPECT_EQ(tree.value(universal), "1.2");
  EXPECT_EQ(tree.parentOf(universal), authority);
  // rowOf() counts from 0 within the parent, while the label counts from 1: row 1 is the part
  // labelled .2.
  EXPECT_EQ(tree.rowOf(universal), 1u);
  const Node name = tree.childAt(Hl7FieldTree::kRoot, 5);
  const Node given = tree.childAt(name, 1);
  EXPECT_EQ(tree.name(given), "Given Name");
  EXPECT_EQ(tree.value(given), "DONALD&JR");
  const Node sex = tree.childAt(Hl7FieldTree::kRoot, 8);
  EXPECT_EQ(tree.value(sex), "M");
  EXPECT_EQ(tree.meaning(sex), "Male");
  // A field with a single plain value gets no child, since the child would only repeat it.
  EXPECT_EQ(tree.childCount(sex), 0u);
  // The listed rows stay as they are, for Print and the command line.
  EXPECT_EQ(view.line(9), "9>    M                 Sex (Male)");
}

// Batch and file headers are numbered as MSH is, in the tree as in the listed rows: their first
// field is the separator, the second the encoding characters, kept as they stand.
TEST(Hl7Viewer, TheFieldTreeNumbersEveryHeaderAsTheRowsDo) {
  for (const char* header : {"MSH", "FHS", "BHS"}) {
    SCOPED_TRACE(header);
    ui::ScriptedPort port;
    Hl7ViewerPresenter viewer(port, hl7::splitHl7(std::string(header) + "|^~\\&|APP|FAC\rPID|1\r"));
    const Hl7SegmentPresenter view = viewer.segmentView(1);
    const Hl7FieldTree& tree = view.fieldTree();
    ASSERT_GE(tree.childCount(Hl7FieldTree::kRoot), 3u);
    // Child 1 is already field 2 here, while in a PID child 1 is field 1. The separator after the
    // segment name counts as field 1 of a header, so each later piece is numbered one higher than
    // its index.
    const Hl7FieldTree::NodeId encoding = tree.childAt(Hl7FieldTree::kRoot, 1);
    EXPECT_EQ(tree.label(encoding), std::string(header) + "-2");
    EXPECT_EQ(tree.value(encoding), "^~\\&");
    EXPECT_EQ(tree.label(tree.childAt(Hl7FieldTree::kRoot, 2)), std::string(header) + "-3");
  }
}

TEST(Hl7Viewer, AVeryLongSegmentIsCutForTheWindowOnly) {
  ui::ScriptedPort port;
  // The value alone fills the limit, so the "PID|1||" before it pushes the segment 7 bytes past
  // it.
  const std::string value(kShownSegmentBytes, 'A');
  Hl7ViewerPresenter viewer(port, hl7::splitHl7("MSH|^~\\&|A\rPID|1||" + value + "\r"));
  const std::string shown = viewer.line(2);
  // The limit applies to the segment text only: 2 bytes for "2>", the bytes kept, and 4 for "
  // ...".
  EXPECT_EQ(shown.size(), 2 + kShownSegmentBytes + 4);
  EXPECT_TRUE(shown.starts_with("2>PID|1||AAA"));
  EXPECT_TRUE(shown.ends_with("A ..."));
  // The stored segments keep the whole text, so whatever reads them through viewerLine gets the
  // value uncut.
  EXPECT_EQ(hl7::viewerLine(viewer.segments(), 2), "2>PID|1||" + value);
  EXPECT_EQ(viewer.line(1), "1>MSH|^~\\&|A");
}

TEST(Hl7Viewer, AHashEndingTheEncodingCharactersIsTheSubSubDelimiter) {
  ui::ScriptedPort port;
  Hl7ViewerPresenter viewer(port, hl7::splitHl7("MSH|^~\\#|A\r"));
  // The role follows from the position: # stands fourth in MSH-2, where & usually is, and so it
  // separates subcomponents.
  EXPECT_EQ(viewer.delimiters().subcomponent, "#");
  EXPECT_EQ(viewer.textAbove()[2], "(#)- Sub-sub Composite Delimiter");
}

TEST(Hl7Viewer, SelectShowsTheCurrentSegmentsFields) {
  ui::ScriptedPort port;
  Hl7ViewerPresenter viewer(port, hl7::splitHl7(kMessage));
  // Select works on the current line, so the line has to be set before activate().
  viewer.setCurrentLine(2);
  Lines shown;
  Lines above;
  port.expectShow([&](ui::Presenter& presenter) {
    auto& view = dynamic_cast<Hl7SegmentPresenter&>(presenter);
    shown = linesOf(view);
    above = view.textAbove();
    EXPECT_EQ(view.title(), "HL7 Viewer");
    EXPECT_EQ(view.listHeader(), "");
    ASSERT_EQ(view.buttonsAbove().size(), 1u);
    EXPECT_EQ(view.buttonsAbove()[0].caption, "Exit");
  });
  viewer.activate();
  EXPECT_TRUE(port.allAnswersUsed());
  EXPECT_EQ(above, (Lines{"- Segment Type : PID", "Patient Information"}));
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], "1>    PID               Segment Name");
  EXPECT_EQ(shown[3], "4>    12345^^^MRN       Patient ID (Internal ID)");
  EXPECT_EQ(shown[5], "6>    DOE^JOHN          Patient Name");
}

TEST(Hl7Viewer, AnUnknownSegmentHasNoDescriptionAndNoNames) {
  ui::ScriptedPort port;
  Hl7ViewerPresenter viewer(port, hl7::splitHl7(kMessage));
  const Hl7SegmentPresenter view = viewer.segmentView(3);
  EXPECT_EQ(view.textAbove(), (Lines{"- Segment Type : ZPD", ""}));
  // The values are padded to the width of the name column even when there is no name, so the
  // trailing blanks are part of each row.
  EXPECT_EQ(linesOf(view), (Lines{"1>    ZPD               ", "2>    A                 ",
                                  "3>    B                 "}));
}

// The flow from the main window's "View HL7 File".
class Hl7Flow : public ::testing::Test {
 protected:
  ui::ScriptedPort port;
  // The sink is not passed to viewHl7File, yet its lines are read after the call, so it has to be
  // alive while a file is being opened.
  shell::CapturingTraceSink trace;
};

TEST_F(Hl7Flow, AChosenHl7FileIsReadWithTheMeterAndShown) {
  testing::TempFile file(kMessage, "message.hl7");
  port.expectFileToOpen(file.path());
  std::size_t segments = 0;
  port.expectShow([&](ui::Presenter& presenter) {
    segments = dynamic_cast<Hl7ViewerPresenter&>(presenter).lineCount();
  });
  EXPECT_EQ(viewHl7File(port, "/start"), Hl7OpenStatus::Shown);
  EXPECT_EQ(segments, 3u);
  EXPECT_EQ(port.calls().front(), "chooseFileToOpen|Select HL7 File|*.*");
  EXPECT_EQ(port.recordingMeter.title, "Loading");
  EXPECT_EQ(port.recordingMeter.caption, "Please Stand By..");
  // The meter must be closed again by the time the call returns.
  EXPECT_FALSE(port.recordingMeter.isOpen);
  EXPECT_TRUE(port.allAnswersUsed());
}

TEST_F(Hl7Flow, AnExistingFileNameSkipsTheDialog) {
  testing::TempFile file("msh|^~\\&|A\r", "lower.hl7");
  // An empty callback accepts the window without looking into it. The lower-case "msh" in the file
  // is accepted as a header too.
  port.expectShow({});
  EXPECT_EQ(viewHl7File(port, "", file.path()), Hl7OpenStatus::Shown);
  EXPECT_EQ(port.calls(), (Lines{"show"}));
}

TEST_F(Hl7Flow, AFileMarkedAndFramedAsSendersDoIsShownFromItsMsh) {
  // A byte order mark, a blank line and the MLLP start byte come before the MSH. In C++ a hex
  // escape takes in all hex digits after it: "\x0bMSH" ends at the M, but a text starting with BHS
  // would lose its B to the escape.
  testing::TempFile file("\xEF\xBB\xBF\r\n\x0bMSH|^~\\&|A\r\nPID|1\r\n\x1c\r", "marked.hl7");
  Lines shown;
  port.expectShow([&](ui::Presenter& presenter) {
    shown = linesOf(dynamic_cast<Hl7ViewerPresenter&>(presenter));
  });
  EXPECT_EQ(viewHl7File(port, "", file.path()), Hl7OpenStatus::Shown);
  // The MLLP end frame after the message is no segment.
  EXPECT_EQ(shown, (Lines{"1>MSH|^~\\&|A", "2>PID|1"}));
}

TEST_F(Hl7Flow, AFileNotBeginningWithMshAsksTheTwoQuestionsAndShowsNothing) {
  testing::TempFile file("PID|1\rMSH|^~\\&|A\r", "marked.hl7");
  // The answers are in the order of the questions. No to the first ends the matter, so the second
  // question is scripted only after a Yes.
  struct Case {
    std::vector<ui::Answer> answers;
    bool opensEditor;
  };
  const Case cases[] = {{{ui::Answer::No}, false},
                        {{ui::Answer::Yes, ui::Answer::No}, false},
                        {{ui::Answer::Yes, ui::Answer::Yes}, true}};
  for (const Case& c : cases) {
    ui::ScriptedPort asked;
    asked.expectFileToOpen(file.path());
    for (ui::Answer answer : c.answers) asked.expectYesNo(answer);
    // The status is NotHl7 even after Yes to continuing; the answers decide only whether the
    // editor opens.
    EXPECT_EQ(viewHl7File(asked, ""), Hl7OpenStatus::NotHl7);
    EXPECT_TRUE(asked.allAnswersUsed());
    // Call 0 is the file dialog, so the two questions are calls 1 and 2.
    EXPECT_EQ(asked.calls()[1],
              "askYesNo| WARNING : This may not be a standard HL7 file.|Do you wish to Continue "
              "to try and read this file?");
    if (c.answers.size() > 1) {
      EXPECT_EQ(asked.calls()[2],
                "askYesNo| Load Non Standard file into Notepad.|Do you wish to use Notepad?");
    }
    EXPECT_EQ(asked.openedInEditor, c.opensEditor ? Lines{file.path()} : Lines{});
  }
  ASSERT_FALSE(trace.lines().empty());
  EXPECT_EQ(trace.lines().back(),
            " MSH segment is unreadable. This may not be a standard HL7 file.");
}

TEST_F(Hl7Flow, ACancelledDialogIsWarnedAboutButNoEditorOpensOnNothing) {
  port.expectFileToOpen(std::nullopt);
  // Both answers are Yes, the pair that opens the editor for a real file, so the empty list below
  // comes from there being no file name.
  port.expectYesNo(ui::Answer::Yes);
  port.expectYesNo(ui::Answer::Yes);
  EXPECT_EQ(viewHl7File(port, ""), Hl7OpenStatus::NoFile);
  EXPECT_TRUE(port.allAnswersUsed());
  EXPECT_TRUE(port.openedInEditor.empty());
}

}  // namespace
}  // namespace vellumar::app
