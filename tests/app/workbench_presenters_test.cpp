// The workbench's presenters: the lazy tree, the segment list, the element pane, finding and
// validation marks, on our professional claim fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/workbench_document.h"
#include "app/workbench_elements.h"
#include "app/workbench_find.h"
#include "support/test_support.h"
#include "validation/validator.h"

namespace vellumar::app {
namespace {

using Kind = WorkbenchTree::Kind;

std::string fixturePath() {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/claims837/professional.837";
}

std::string fixtureText() {
  // Binary mode keeps the bytes as they are in the file, since a changed copy is written out and
  // loaded again.
  std::ifstream in(fixturePath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table is moved into the document, so tests read it through document.table(). A failed load
// is recorded with its message, but the test goes on.
WorkbenchDocument openDocument(const std::string& path) {
  x12::LoadedFile file = WorkbenchDocument::load(path);
  EXPECT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  return WorkbenchDocument(path, std::move(file.table));
}

// The row of the first segment whose text begins with `start`.
std::size_t rowStarting(const x12::SegmentTable& table, std::string_view start) {
  // The loop takes in rowCount() itself because rows are numbered from 1; 0 means that no segment
  // begins so.
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.text(row).substr(0, start.size()) == start) return row;
  }
  return 0;
}

// The tree is entered from both ends: down from the root by child index, and straight from a row
// by nodeOfRow. Both must arrive at the same nodes.
TEST(WorkbenchTree, MakesEnvelopesAndLoopsOnlyWhenAskedFor) {
  WorkbenchDocument document = openDocument(fixturePath());
  WorkbenchTree& tree = document.tree();
  ASSERT_EQ(tree.childCount(WorkbenchTree::kRoot), 1u);
  const auto interchange = tree.child(WorkbenchTree::kRoot, 0);
  EXPECT_EQ(tree.kind(interchange), Kind::Interchange);
  EXPECT_EQ(tree.label(interchange), "Interchange 000000101 (NORTHWIND to CLEARWATER)");
  EXPECT_TRUE(tree.hasChildren(interchange));
  const auto group = tree.child(interchange, 0);
  EXPECT_EQ(tree.label(group), "Group HC 101");
  const auto set = tree.child(group, 0);
  EXPECT_EQ(tree.label(set), "Set 837 0001");
  // Rows 1 and 2 are the interchange and group headers, so the set starts at its ST in row 3.
  EXPECT_EQ(tree.firstRow(set), 3u);

  // The set's children: ST and BHT, the header loops, the billing provider's loop, SE.
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < tree.childCount(set); ++i)
    labels.push_back(tree.label(tree.child(set, i)));
  // Guards the fixed indexes and back() below, and prints the labels when there are too few.
  ASSERT_GE(labels.size(), 4u) << ::testing::PrintToString(labels);
  EXPECT_EQ(labels[0], "ST Transaction Set Header");
  // The space after 1000A is part of the comparison, so a longer loop name beginning the same way
  // would not pass.
  EXPECT_EQ(labels[2].substr(0, 6), "1000A ");
  EXPECT_EQ(labels.back().substr(0, 3), "SE ");

  const std::size_t billing = rowStarting(document.table(), "NM1*85");
  // Nothing above has asked for the children of the billing provider's loops, so nodeOfRow must
  // reach a node that was not yet opened from the top.
  const auto node = tree.nodeOfRow(billing);
  EXPECT_EQ(tree.kind(node), Kind::Segment);
  EXPECT_EQ(tree.label(tree.parent(node)), "2010AA Billing Provider Name");
  EXPECT_EQ(tree.kind(tree.parent(tree.parent(node))), Kind::Loop);  // 2000A
  // Every node's rows lie within its parent's.
  for (auto up = node; up != WorkbenchTree::kRoot; up = tree.parent(up)) {
    EXPECT_LE(tree.firstRow(tree.parent(up)), tree.firstRow(up));
    EXPECT_GE(tree.lastRow(tree.parent(up)), tree.lastRow(up));
    EXPECT_EQ(tree.child(tree.parent(up), tree.indexInParent(up)), up);
  }
  // An envelope row belongs to its envelope's node.
  EXPECT_EQ(tree.nodeOfRow(1), interchange);
  EXPECT_EQ(tree.nodeOfRow(2), group);
}

TEST(WorkbenchTree, EmptyTableHasNoNodes) {
  x12::SegmentTable empty;
  // A table with no rows still has a root to ask about, so a caller need not test for an empty
  // file first.
  WorkbenchTree tree(empty);
  EXPECT_FALSE(tree.hasChildren(WorkbenchTree::kRoot));
  EXPECT_EQ(tree.childCount(WorkbenchTree::kRoot), 0u);
}

TEST(WorkbenchSegmentList, NamesEachRowsLoopAndSegment) {
  WorkbenchDocument document = openDocument(fixturePath());
  const WorkbenchSegmentList& list = document.list();
  const std::size_t billing = rowStarting(document.table(), "NM1*85");
  // The list has one row for each segment and shares the table's numbering from 1, so a row number
  // can be passed between them as it is.
  EXPECT_EQ(list.rowCount(), document.table().rowCount());
  EXPECT_EQ(list.cell(billing, WorkbenchSegmentList::kRow), std::to_string(billing));
  EXPECT_EQ(list.cell(billing, WorkbenchSegmentList::kLoop), "2010AA");
  EXPECT_EQ(list.cell(billing, WorkbenchSegmentList::kSegment), "Billing Provider Name");
  EXPECT_EQ(list.cell(billing, WorkbenchSegmentList::kText),
            "NM1*85*2*MAPLE FAMILY PRACTICE*****XX*1234567893");
  EXPECT_EQ(list.cell(1, WorkbenchSegmentList::kLoop), "");  // the interchange header
  // Both ends of the range are copied: {billing, billing + 1} gives two lines. The four columns
  // are parted by tabs, and every line ends in a newline, the last one too.
  EXPECT_EQ(
      list.copyText({billing, billing + 1}),
      std::to_string(billing) +
          "\t2010AA\tBilling Provider Name\tNM1*85*2*MAPLE FAMILY PRACTICE*****XX*1234567893\n" +
          std::to_string(billing + 1) +
          "\t2010AA\tBilling Provider Address\tN3*100 MAPLE AVE*SUITE 2\n");
  // No validation has been applied yet, so no row can be in error.
  EXPECT_FALSE(list.inError(billing));
}

TEST(WorkbenchElements, GivesReferenceNameValueMeaningAndPlace) {
  WorkbenchDocument document = openDocument(fixturePath());
  const x12::SegmentTable& table = document.table();
  const std::size_t billing = rowStarting(table, "NM1*85");
  // The names come from the guide node that the tree finds for the row. The empty last argument
  // means that there are no errors to show.
  const auto elements = workbenchElements(table.text(billing), table.delimiters(),
                                          document.tree().placeOfRow(billing).segment, {});
  ASSERT_GE(elements.size(), 10u);
  EXPECT_EQ(elements[0].ref, "NM1");
  EXPECT_EQ(elements[0].name, "Billing Provider Name");
  EXPECT_EQ(elements[1].ref, "NM101");
  EXPECT_EQ(elements[1].value, "85");
  // Just the presence of a meaning is checked, which leaves its wording free to change.
  EXPECT_FALSE(elements[1].meaning.empty());
  EXPECT_EQ(elements[3].ref, "NM103");
  // Offset and length count in the segment's text. "NM1*85*2*" takes nine characters, so the name
  // starts at offset 9 and is 21 long.
  EXPECT_EQ(table.text(billing).substr(elements[3].offset, elements[3].length),
            "MAPLE FAMILY PRACTICE");
  EXPECT_EQ(elements[9].ref, "NM109");
  EXPECT_EQ(elements[9].value, "1234567893");

  // A composite's components follow it, each with its own reference and place.
  const std::size_t claim = rowStarting(table, "CLM*");
  const auto parts = workbenchElements(table.text(claim), table.delimiters(),
                                       document.tree().placeOfRow(claim).segment, {});
  // Looked up by reference and not by index, because component lines push the elements after a
  // composite further down.
  const auto composite = std::find_if(parts.begin(), parts.end(),
                                      [](const WorkbenchElement& e) { return e.ref == "CLM05"; });
  ASSERT_NE(composite, parts.end());
  EXPECT_EQ(composite->value, "11:B:1");
  // Checked before the first component is read. The value 11:B:1 has three components, which is
  // why the line after next is read too.
  ASSERT_NE(composite + 1, parts.end());
  EXPECT_EQ((composite + 1)->ref, "CLM05-01");
  EXPECT_EQ((composite + 1)->value, "11");
  // Components count from 1, as elements do.
  EXPECT_EQ((composite + 1)->component, 1);
  // A component's offset counts from the start of the segment, not of its composite.
  EXPECT_EQ(table.text(claim).substr((composite + 2)->offset, (composite + 2)->length), "B");

  // Without a guide the references are made from the position.
  const auto bare = workbenchElements("ZZZ*A**C", table.delimiters(), guides::kNoNode, {});
  // One line for the segment and three for its elements, the empty second one included. C is the
  // eighth character of ZZZ*A**C, hence offset 7.
  ASSERT_EQ(bare.size(), 4u);
  EXPECT_EQ(bare[3].ref, "ZZZ-03");
  EXPECT_EQ(bare[2].value, "");
  EXPECT_EQ(bare[3].offset, 7u);
}

TEST(WorkbenchElements, CarryValidationTextsToTheirElement) {
  validation::ValidationError segment;
  segment.text = "The segment is out of place.";
  validation::ValidationError element;
  element.elementPosition = 2;
  element.text = "The value is too long.";
  const auto lines = workbenchElements("REF*EI*12345678901234567890123456789012345678901234567890",
                                       {}, guides::kNoNode, {segment, element});
  EXPECT_EQ(lines[0].message, "The segment is out of place.");
  // The first element has no error and must stay blank; neither text may spread to its neighbours.
  EXPECT_EQ(lines[1].message, "");
  EXPECT_EQ(lines[2].message, "The value is too long.");
}

TEST(WorkbenchFind, FindsWithEachKindOfQuery) {
  // The five segments are rows 1 to 5. Offsets count from 0 within a row: Maple, MAPLE and
  // MAPLEWOOD all begin at 7 in rows 2, 3 and 4, and SPRINGFIELD at 3 in row 5.
  const x12::SegmentTable table =
      testing::tableFrom("ISA*ONE~NM1*85*Maple~N3*100 MAPLE AVE~REF*EI*MAPLEWOOD~N4*SPRINGFIELD~");
  struct Case {
    // After the text, a query's flags are match case, whole word and regular expression, in that
    // order. A flag left out is false.
    FindQuery query;
    std::size_t fromRow, fromOffset;
    bool forwards;
    std::optional<FindMatch> expected;
  };
  // The third case starts at row 3, offset 8, just past MAPLE at 7. It passes MAPLEWOOD, reaches
  // the end and comes round to row 2. The fifth goes backwards from the match at row 3, offset 7,
  // and must give the one before it, not itself.
  const Case cases[] = {
      {{"maple"}, 1, 0, true, FindMatch{2, 7, 5}},
      {{"MAPLE", true}, 1, 0, true, FindMatch{3, 7, 5}},
      {{"maple", false, true}, 3, 8, true, FindMatch{2, 7, 5}},  // MAPLEWOOD is no word; wraps
      {{"[0-9]+ MAP", false, false, true}, 1, 0, true, FindMatch{3, 3, 7}},
      {{"maple"}, 3, 7, false, FindMatch{2, 7, 5}},
      {{"maple"}, 2, 7, false, FindMatch{4, 7, 5}},  // backwards round the end
      {{"nothing here"}, 3, 0, true, std::nullopt},
  };
  for (const Case& c : cases) {
    const TextMatcher matcher(c.query);
    // The last argument is false, so a match lying exactly at the starting place is not taken
    // first.
    const auto found = findMatch(table, matcher, c.fromRow, c.fromOffset, c.forwards, false);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.query.text;
    // A case that expects nothing is done here; reading the empty result below would be undefined.
    if (!found) continue;
    EXPECT_EQ(found->row, c.expected->row) << c.query.text;
    EXPECT_EQ(found->offset, c.expected->offset) << c.query.text;
    EXPECT_EQ(found->length, c.expected->length) << c.query.text;
  }
  // The only match, found again from itself: once round the file.
  const TextMatcher once({"SPRING"});
  // The search comes back to its starting place last, so a single match is found again and not
  // reported as missing.
  const auto again = findMatch(table, once, 5, 3, true, false);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->row, 5u);
  // With the last argument true, the match at the starting place counts at once.
  EXPECT_EQ(findMatch(table, once, 5, 3, true, true)->offset, 3u);

  // Case is ignored unless asked for, and MAPLEWOOD counts because whole words are not asked for
  // either.
  EXPECT_EQ(matchingRows(table, TextMatcher({"maple"})), (std::vector<std::size_t>{2, 3, 4}));
  const TextMatcher broken({"(", false, false, true});
  // A malformed expression does not throw from the constructor. A search with it finds nothing,
  // just as a good one without matches does, so valid() is what tells the two apart.
  EXPECT_FALSE(broken.valid());
  EXPECT_FALSE(findMatch(table, broken, 1, 0, true, false));
  const std::atomic<bool> cancelled{true};
  // Three rows do match, so the empty list comes from the cancel alone.
  EXPECT_TRUE(matchingRows(table, TextMatcher({"maple"}), {&cancelled, nullptr}).empty());
}

TEST(WorkbenchDocument, ValidationMarksRowsTreeAndElements) {
  std::string text = fixtureText();
  // The set's trailer counts segments it does not hold.
  const std::size_t at = text.find("SE*");
  // Without a trailer the replace below would work from npos, so the test stops here.
  ASSERT_NE(at, std::string::npos);
  // The range runs from SE to just before the next `*`, which changes the count and keeps the
  // control number.
  text.replace(at, text.find('*', at + 3) - at, "SE*999");
  testing::TempFile file(text, "bad.837");
  WorkbenchDocument document = openDocument(file.path());
  // Validation works on the document's own table, so the row numbers in its report fit the list
  // and the tree. The marks checked below come from handing that report over.
  document.applyValidation(validation::validateTable(document.table()));
  ASSERT_TRUE(document.validated());
  ASSERT_FALSE(document.errors().empty());
  const std::size_t trailer = rowStarting(document.table(), "SE*999");
  const auto& errors = document.errorsOfRow(trailer);
  ASSERT_FALSE(errors.empty());
  // The trailer is the last row of the set, so its error comes last as long as no later row has
  // one.
  EXPECT_EQ(document.errors().back().row, trailer);  // in row order
  EXPECT_TRUE(document.list().inError(trailer));
  // BHT is the counterpart: a row without an error must stay unmarked in the list and in the tree
  // while the trailer is marked.
  const std::size_t header = rowStarting(document.table(), "BHT*");
  EXPECT_FALSE(document.list().inError(header));
  WorkbenchTree& tree = document.tree();
  const auto node = tree.nodeOfRow(trailer);
  EXPECT_TRUE(tree.hasError(node));
  // An error also marks the node above it, so it can be noticed while the set is still closed.
  EXPECT_TRUE(tree.hasError(tree.parent(node)));  // the set
  EXPECT_FALSE(tree.hasError(tree.nodeOfRow(header)));
  const auto lines =
      workbenchElements(document.table().text(trailer), document.table().delimiters(),
                        tree.placeOfRow(trailer).segment, errors);
  // Which line carries the text depends on whether the error names an element, so any line with
  // the first error's text will do.
  const bool shown = std::any_of(lines.begin(), lines.end(), [&](const WorkbenchElement& line) {
    return line.message == errors.front().text;
  });
  EXPECT_TRUE(shown);
}

TEST(WorkbenchDocument, AnAcknowledgementMarksTheRowsItNames) {
  const std::string samples = std::string(VELLUMAR_TEST_DATA_DIR) + "/../../samples/";
  WorkbenchDocument document = openDocument(samples + "two-claims.837");
  const AcknowledgementMarking marking = document.applyAcknowledgement(samples + "two-claims.997");
  ASSERT_EQ(marking.outcome, MarkingOutcome::Marked) << marking.error;
  // Gathered by asking the list about each row. The test does not fix which rows the 997 names,
  // just that there are some, that the tree marks the first of them too, and that BHT stays clear.
  std::vector<std::size_t> marked;
  for (std::size_t row = 1; row <= document.table().rowCount(); ++row) {
    if (document.list().inError(row)) marked.push_back(row);
  }
  ASSERT_FALSE(marked.empty());
  EXPECT_TRUE(document.tree().hasError(document.tree().nodeOfRow(marked.front())));
  EXPECT_FALSE(
      document.tree().hasError(document.tree().nodeOfRow(rowStarting(document.table(), "BHT*"))));

  // Another file is no acknowledgement of this one: nothing is marked.
  WorkbenchDocument other = openDocument(fixturePath());
  // An 837 is given where an acknowledgement is expected. Which refusal it gets is left open.
  EXPECT_NE(other.applyAcknowledgement(samples + "two-claims.837").outcome, MarkingOutcome::Marked);
}

TEST(WorkbenchDocument, SaysWhyAFileDoesNotLoad) {
  testing::TempFile file("not an X12 file at all", "plain.txt");
  // Loading reports a failure through the status and message of its result, so a caller must check
  // the status before using the table.
  const x12::LoadedFile loaded = WorkbenchDocument::load(file.path());
  EXPECT_NE(loaded.status, x12::LoadStatus::Loaded);
  EXPECT_FALSE(loaded.message.empty());
}

}  // namespace
}  // namespace vellumar::app
