// The workbench's panes of an HL7 file: the tree of messages, segments and their parts, the
// segment list, the element pane, find through the texts, and a segment far too long to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/hl7_workbench_document.h"
#include "app/hl7_workbench_elements.h"
#include "app/workbench_find.h"
#include "app/workbench_opening.h"
#include "support/test_support.h"

namespace vellumar::app {
namespace {

using Kind = Hl7WorkbenchTree::Kind;

// Two messages in a batch: the batch's header and trailer belong to neither.
constexpr std::string_view kBatch =
    "BHS|^~\\&|LAB\r"
    "MSH|^~\\&|LAB|NORTH|EHR|SOUTH|20240102101500||ADT^A01|CTRL1|P|2.5\r"
    "PID|1||123^^^MRN~456^^^SSN||DOE^JANE^Q||19800101|F|||1 MAIN ST\\T\\2ND^^TOWN\r"
    "MSH|^~\\&|LAB|NORTH|EHR|SOUTH|20240102101600||ORU^R01|CTRL2|P|2.5\r"
    "OBX|1|TX|CODE^Text||Hello \\F\\ world\r"
    "BTS|2\r";

// EXPECT is used because the ASSERT macros return without a value and do not compile in a function
// that returns one. A failed opening is still handed back, so a caller that uses its panes would
// then follow a null pointer.
WorkbenchOpening open(const testing::TempFile& file) {
  WorkbenchOpening opening = openWorkbenchFile(file.path());
  EXPECT_NE(opening.panes, nullptr) << opening.failure;
  return opening;
}

std::vector<std::string> childLabels(WorkbenchOutline& tree, WorkbenchOutline::NodeIndex node) {
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < tree.childCount(node); ++i) {
    labels.push_back(tree.label(tree.child(node, i)));
  }
  return labels;
}

// The result points into the vector passed in and is good only as long as that vector lives. It is
// null when no line has the reference.
const WorkbenchElement* lineOf(const std::vector<WorkbenchElement>& lines, std::string_view ref) {
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [ref](const WorkbenchElement& line) { return line.ref == ref; });
  return found == lines.end() ? nullptr : &*found;
}

TEST(WorkbenchOpening, ReadsEachKindOfFileAsItsOwn) {
  testing::TempFile hl7(kBatch, "batch.hl7");
  const WorkbenchOpening asHl7 = open(hl7);
  // Exactly one of hl7 and x12 is set for a file that was read, and panes is the part both kinds
  // share.
  EXPECT_NE(asHl7.hl7, nullptr);
  EXPECT_EQ(asHl7.x12, nullptr);
  EXPECT_EQ(asHl7.panes->lines().rowCount(), 6u);

  // The blanks matter: ISA is a segment of fixed width, and its separators are found by position.
  testing::TempFile x12(
      "ISA*00*          *00*          *ZZ*A              *ZZ*B              "
      "*240101*1200*^*00501*000000001*0*P*:~IEA*0*000000001~",
      "one.x12");
  const WorkbenchOpening asX12 = open(x12);
  EXPECT_NE(asX12.x12, nullptr);
  EXPECT_EQ(asX12.hl7, nullptr);

  testing::TempFile plain("neither kind of file", "plain.txt");
  // Calls openWorkbenchFile directly, because the helper above expects panes and would report this
  // wanted failure as an error.
  const WorkbenchOpening neither = openWorkbenchFile(plain.path());
  EXPECT_EQ(neither.panes, nullptr);
  EXPECT_FALSE(neither.cancelled);
  EXPECT_FALSE(neither.failure.empty());
}

TEST(Hl7WorkbenchTree, MessagesSegmentsAndTheirPartsMadeWhenAskedFor) {
  testing::TempFile file(kBatch, "batch.hl7");
  WorkbenchOpening opening = open(file);
  Hl7WorkbenchTree& tree = opening.hl7->tree();
  // A message label is made of its type, its control number and the patient's name. Message 2 has
  // no PID, so its label ends after CTRL2.
  EXPECT_EQ(childLabels(tree, WorkbenchOutline::kRoot),
            (std::vector<std::string>{"BHS Batch Header", "Message 1 ADT^A01 CTRL1 DOE, JANE Q",
                                      "Message 2 ORU^R01 CTRL2", "BTS Batch Trailer"}));
  // Child 0 is the batch header, so message 1 is child 1. Its first row is 2, as rows are counted
  // from 1 through the whole file.
  const auto first = tree.child(WorkbenchOutline::kRoot, 1);
  EXPECT_EQ(tree.kind(first), Kind::Message);
  EXPECT_EQ(tree.firstRow(first), 2u);
  EXPECT_EQ(childLabels(tree, first),
            (std::vector<std::string>{"MSH Message Header", "PID Patient Information"}));

  // The segment's fields that hold something, then a field's repetitions and components.
  const auto pid = tree.nodeOfRow(3);
  // Of the PID's fields only 1, 3, 5, 7, 8 and 11 hold something, which gives six children. The
  // child index is therefore not the field number: child 1 is PID-3 and child 2 is PID-5.
  EXPECT_EQ(tree.kind(pid), Kind::Segment);
  EXPECT_EQ(tree.parent(pid), first);
  const std::vector<std::string> fields = childLabels(tree, pid);
  ASSERT_EQ(fields.size(), 6u) << ::testing::PrintToString(fields);
  EXPECT_EQ(fields[0], "PID-1 Set ID - Patient ID: 1");
  EXPECT_EQ(fields[2], "PID-5 Patient Name: DOE^JANE^Q");
  const auto identifiers = tree.child(pid, 1);
  EXPECT_EQ(tree.elementRef(identifiers), "PID-3");
  EXPECT_EQ(childLabels(tree, identifiers),
            (std::vector<std::string>{"PID-3(1) Patient ID (Internal ID): 123^^^MRN",
                                      "PID-3(2) Patient ID (Internal ID): 456^^^SSN"}));
  const auto second = tree.child(identifiers, 1);
  // Empty components are left out as well. "456^^^SSN" has two children, and the second keeps its
  // true number, 4.
  EXPECT_EQ(tree.elementRef(tree.child(second, 1)), "PID-3(2).4");
  const auto name = tree.child(pid, 2);
  ASSERT_EQ(tree.childCount(name), 3u);
  EXPECT_EQ(tree.label(tree.child(name, 0)), "PID-5.1 Family Name: DOE");
  EXPECT_FALSE(tree.hasChildren(tree.child(name, 0)));
  // A part below a segment reports the row of that segment.
  EXPECT_EQ(tree.firstRow(tree.child(name, 0)), 3u);
  // Every node is its parent's child at its own place.
  for (auto node = tree.child(name, 2); node != WorkbenchOutline::kRoot; node = tree.parent(node)) {
    // Climbs from PID-5.3 through the field, the segment and the message, checking at each step
    // that parent, index and child agree.
    EXPECT_EQ(tree.child(tree.parent(node), tree.indexInParent(node)), node);
  }
  // A row outside every message stands at the top.
  EXPECT_EQ(tree.nodeOfRow(1), tree.child(WorkbenchOutline::kRoot, 0));
  EXPECT_EQ(tree.nodeOfRow(6), tree.child(WorkbenchOutline::kRoot, 3));
}

TEST(Hl7WorkbenchLines, NumbersRowsAsTheViewerDoes) {
  testing::TempFile file(kBatch, "batch.hl7");
  WorkbenchOpening opening = open(file);
  const WorkbenchLines& lines = opening.panes->lines();
  EXPECT_EQ(lines.headers(), (std::vector<std::string_view>{"Row", "Message", "Segment", "Text"}));
  EXPECT_EQ(lines.cell(3, Hl7WorkbenchLines::kRow), "3");
  EXPECT_EQ(lines.cell(3, Hl7WorkbenchLines::kMessage), "1");
  // A row outside the messages has an empty message cell, but the cell is still there; the copied
  // text for row 6 below has two tabs in a row for it.
  EXPECT_EQ(lines.cell(1, Hl7WorkbenchLines::kMessage), "");
  EXPECT_EQ(lines.cell(5, Hl7WorkbenchLines::kSegment), "Observation Information");
  EXPECT_EQ(lines.cell(5, lines.textColumn()), "OBX|1|TX|CODE^Text||Hello \\F\\ world");
  EXPECT_EQ(lines.copyText({5, 6}),
            "5\t2\tObservation Information\tOBX|1|TX|CODE^Text||Hello \\F\\ world\n"
            "6\t\tBatch Trailer\tBTS|2\n");
  EXPECT_FALSE(lines.inError(3));
}

TEST(Hl7WorkbenchElements, NamesEveryPartWithItsValueMeaningAndPlace) {
  testing::TempFile file(kBatch, "batch.hl7");
  WorkbenchOpening opening = open(file);
  const std::vector<WorkbenchElement> pid = opening.panes->elements(3);
  ASSERT_FALSE(pid.empty());
  EXPECT_EQ(pid[0].ref, "PID");
  EXPECT_EQ(pid[0].name, "Patient Information");
  // The depth is 0 for a field and 1 for a repetition, or for a component of a field that does not
  // repeat. Components of a repeated field are at 2, as in PID-3(2).1.
  struct Expected {
    std::string_view ref, name, value, meaning;
    int depth;
  };
  // Empty fields such as PID-2 are listed here, although the tree leaves them out.
  const Expected expected[] = {
      {"PID-2", "Patient ID (External ID)", "", "", 0},
      {"PID-3", "Patient ID (Internal ID)", "123^^^MRN~456^^^SSN", "", 0},
      {"PID-3(2)", "Patient ID (Internal ID)", "456^^^SSN", "", 1},
      {"PID-3(2).1", "ID Number", "456", "", 2},
      {"PID-5.2", "Given Name", "JANE", "", 1},
      {"PID-8", "Sex", "F", "Female", 0},
      {"PID-11.1", "Street Address", "1 MAIN ST&2ND", "", 1},  // the escape decoded
  };
  const std::string_view text = opening.panes->segmentText(3);
  for (const Expected& want : expected) {
    const WorkbenchElement* line = lineOf(pid, want.ref);
    // ASSERT stops the test here, since the checks below would follow a null pointer.
    ASSERT_NE(line, nullptr) << want.ref;
    EXPECT_EQ(line->name, want.name) << want.ref;
    EXPECT_EQ(line->value, want.value) << want.ref;
    EXPECT_EQ(line->meaning, want.meaning) << want.ref;
    EXPECT_EQ(line->depth, want.depth) << want.ref;
  }
  const WorkbenchElement* given = lineOf(pid, "PID-5.2");
  // Offset and length refer to the raw segment text, not to the decoded value. The two can differ
  // in size: PID-11.1 shows 13 characters for 15 in the file.
  EXPECT_EQ(text.substr(given->offset, given->length), "JANE");

  // The header's first field is the separator, its second the encoding characters whole.
  const std::vector<WorkbenchElement> msh = opening.panes->elements(2);
  ASSERT_GE(msh.size(), 3u);
  EXPECT_EQ(msh[1].ref, "MSH-1");
  EXPECT_EQ(msh[1].value, "|");
  EXPECT_EQ(msh[2].ref, "MSH-2");
  EXPECT_EQ(msh[2].value, "^~\\&");
  // MSH-2 contains the separators themselves, so splitting it like other fields would break it
  // into empty parts.
  EXPECT_EQ(lineOf(msh, "MSH-2.1"), nullptr);
  EXPECT_EQ(lineOf(msh, "MSH-9.2")->value, "A01");
  EXPECT_EQ(lineOf(opening.panes->elements(5), "OBX-5")->value, "Hello | world");
}

TEST(Hl7WorkbenchElements, ASegmentOfManyMegabytesIsShownInPart) {
  // One segment of a hundred thousand fields and more than the pane takes apart.
  std::string text = "MSH|^~\\&|LAB\rOBX|1|ED|";
  // Each turn adds 52 letters and a separator, 53 bytes, so the segment comes to about 5.3 million
  // bytes.
  for (int i = 0; i < 100000; ++i) text += "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ|";
  testing::TempFile file(text, "long.hl7");
  WorkbenchOpening opening = open(file);
  const std::vector<WorkbenchElement> lines = opening.panes->elements(2);
  // The extra line is the closing "..." that says the list was cut.
  EXPECT_LE(lines.size(), kMostHl7PaneLines + 1);
  EXPECT_EQ(lines.back().ref, "...");
  EXPECT_EQ(opening.panes->lines().cell(2, Hl7WorkbenchLines::kText).size(), kListTextBytes + 4);
  Hl7WorkbenchTree& tree = opening.hl7->tree();
  const auto obx = tree.nodeOfRow(2);
  EXPECT_LE(tree.childCount(obx), kMostHl7Parts);
  // Find reaches past what the list shows.
  text.replace(text.size() - 10, 4, "NEAR");
  // The last ten bytes were "RSTUVWXYZ|", and the replacement turns them into "NEARVWXYZ|".
  // Searching for "nearv" therefore checks two things: that case is ignored and that the search
  // reads the whole segment, not the shortened list text.
  testing::TempFile marked(text, "marked.hl7");
  WorkbenchOpening other = open(marked);
  const auto found = findMatch(other.panes->lines(), TextMatcher({"nearv"}), 1, 0, true, true);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->row, 2u);
  // The offset counts from the start of the full segment, so it is applied to segmentText() and
  // not to the list cell.
  EXPECT_EQ(other.panes->segmentText(2).substr(found->offset, 4), "NEAR");
}

TEST(WorkbenchRawWindow, ShowsAllOfAShortSegmentAndAWindowOfALongOne) {
  struct Case {
    std::size_t size, offset;
    RawWindow expected;
  };
  // A segment no longer than the window is shown whole. In a longer one the window starts 256
  // bytes before the offset, but not before 0, so offset 10 gives a start of 0. Near the end the
  // window is shortened and not moved back: the last byte gives only 257 bytes.
  const Case cases[] = {
      {100, 50, {0, 100}},
      {kRawWindowBytes, kRawWindowBytes - 1, {0, kRawWindowBytes}},
      {kRawWindowBytes * 4, 10, {0, kRawWindowBytes}},
      {kRawWindowBytes * 4,
       kRawWindowBytes * 2,
       {kRawWindowBytes * 2 - 256, kRawWindowBytes * 3 - 256}},
      {kRawWindowBytes * 4,
       kRawWindowBytes * 4 - 1,
       {kRawWindowBytes * 4 - 257, kRawWindowBytes * 4}},
  };
  for (const Case& c : cases) {
    const RawWindow window = rawWindow(c.size, c.offset);
    EXPECT_EQ(window.begin, c.expected.begin) << c.size << " " << c.offset;
    EXPECT_EQ(window.end, c.expected.end) << c.size << " " << c.offset;
  }
  // The mark is added only when something was cut; a text of exactly the limit stays as it is.
  EXPECT_EQ(cutText("abcdef", 3), "abc ...");
  EXPECT_EQ(cutText("abc", 3), "abc");
}

}  // namespace
}  // namespace vellumar::app
