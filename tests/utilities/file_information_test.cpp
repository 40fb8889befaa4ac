/*
 * Checks the counts, money totals, node tree and control-byte report that a scan of an X12 file
 * gives. scan() writes a text to a temporary file and returns the result with a kept tree, which
 * outlineOf() turns into indented lines for comparison. Other tests call scanFileInformation()
 * directly, to pass an opened file, a missing path or a TreeStream that receives the nodes during
 * the scan. The ControlReport is handed in by the caller and keeps its lines from one scan to the
 * next.
 */
#include "utilities/file_information.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/regular_file.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "utilities/tree_stream.h"

namespace vellumar::utilities {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using NodeId = InformationTree::NodeId;

FileInformation scan(const std::string& content, ControlReport& report,
                     std::size_t blockSize = std::size_t{1} << 20) {
  testing::TempFile file(content, "file.x12");
  shell::Progress progress;
  FileInformation information = scanFileInformation(file.path(), report, progress, blockSize);
  EXPECT_EQ(information.status, ScanStatus::Scanned);
  return information;
}

// The tree as indented lines, two blanks per level below the root.
void outline(const InformationTree& tree, NodeId node, int depth, std::vector<std::string>& out) {
  out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                std::string(tree.text(node)));
  for (std::size_t i = 0; i < tree.childCount(node); ++i) {
    NodeId child = tree.childAt(node, i);
    EXPECT_EQ(tree.parent(child), node);
    EXPECT_EQ(tree.indexInParent(child), i);
    outline(tree, child, depth + 1, out);
  }
}

std::vector<std::string> outlineOf(const InformationTree& tree) {
  std::vector<std::string> lines;
  outline(tree, InformationTree::kRoot, 0, lines);
  lines.erase(lines.begin());  // the root is the temporary path
  return lines;
}

// The claims add up to 100.50 - 20 = 80.50 and the service lines to 60 + 40.5 + 7.25 = 107.75. SV1
// has its amount in the second element, SV2 in the third. The HL with level 20 adds no Subscriber
// node, the two with 22 do.
const std::string kClaims837 =
    "GS*HC*S*R*20260101*1200*1*X*005010X222A1~"
    "ST*837*0001~"
    "HL*1**20*1~"
    "HL*2*1*22*0~SBR*P*18~CLM*A1*100.50***11:B:1~SV1*HC:99213*60~SV1*HC:1*40.5~"
    "HL*3*1*22*0~SBR*P*18~CLM*A2*-20***11:B:1~SV2*0450**7.25~"
    "SE*12*0001~GE*1*1~IEA*1*000000001~";

TEST(FileInformation, CountsAndTotalsClaimsAndServiceLines) {
  ControlReport report;
  FileInformation info = scan(testing::isaHeader() + kClaims837, report);
  EXPECT_EQ(info.setCount, 1u);
  EXPECT_EQ(info.claimCount, 2u);
  EXPECT_DOUBLE_EQ(info.claimsTotal.approximate(), 80.50);
  EXPECT_EQ(info.serviceLineCount, 3u);
  EXPECT_DOUBLE_EQ(info.serviceLineTotal.approximate(), 107.75);
  EXPECT_EQ(info.remittanceCount, 0u);
  // A claim adds seven nodes under its SBR: six for its fields, from the identifier to 11:B:1 with
  // the two empty ones kept, and one for the amount. The service lines of claims are counted but
  // have no node.
  EXPECT_THAT(outlineOf(info.tree), ElementsAreArray({
                                        "  INTERCHANGE CONTROL HEADER          1",
                                        "  ISA",
                                        "    Batch",
                                        "    ST_         1",
                                        "      Subscriber",
                                        "      SBR",
                                        "        CLM CLM",
                                        "        CLM A1",
                                        "        CLM 100.50",
                                        "        CLM ",
                                        "        CLM ",
                                        "        CLM 11:B:1",
                                        "        100.50",
                                        "      Subscriber",
                                        "      SBR",
                                        "        CLM CLM",
                                        "        CLM A2",
                                        "        CLM -20",
                                        "        CLM ",
                                        "        CLM ",
                                        "        CLM 11:B:1",
                                        "        -20",
                                        "    SE",
                                        "  IEA",
                                    }));
}

TEST(FileInformation, CountsRemittancesAndTheirServiceLines) {
  const std::string body =
      "GS*HP*S*R*20260101*1200*1*X*005010X221A1~ST*835*0001~"
      "CLP*P1*1*100*80~SVC*HC:1*60*50~SVC*HC:2*40*30~"
      "CLP*P2*1*50*0~SVC*HC:3*50*0~"
      "CLP*P3*2*25.25*0~SVC*HC:4*20*0~SVC*HC:5*5.25*0~"
      "SE*10*0001~GE*1*1~IEA*1*000000001~";
  ControlReport report;
  FileInformation info = scan(testing::isaHeader() + body, report);
  EXPECT_EQ(info.remittanceCount, 3u);
  // The fourth field of CLP is summed, 100 + 50 + 25.25, not the 80 after it. For SVC it is the
  // third, 60 + 40 + 50 + 20 + 5.25, which comes to 175.25 as well.
  EXPECT_DOUBLE_EQ(info.remittanceTotal.approximate(), 175.25);
  EXPECT_EQ(info.serviceLineCount, 5u);
  EXPECT_DOUBLE_EQ(info.serviceLineTotal.approximate(), 175.25);
  std::vector<std::string> lines = outlineOf(info.tree);
  // The seven lines compared start at index 4, after those for the interchange, ISA, batch and
  // set. With fewer than eleven lines the iterators below would run past the end.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 4, lines.begin() + 11),
              ElementsAre("      CLP  100", "        CLP CLP", "        CLP P1", "        CLP 1",
                          "        CLP 100", "        CLP 80", "        SVC 60"));
}

// Another program renames a new file over the path once it is open: the header and every block
// are read from the file that was opened, never part from one file and part from the other.
TEST(FileInformation, ReadsTheFileItOpenedWhenItsPathIsRenamedOver) {
  testing::TempFile file(testing::isaHeader() + kClaims837, "file.x12");
  const shell::ReadOnlyFile opened(file.path());
  {
    const std::string remittances =
        "GS*HP*S*R*20260101*1200*1*X*005010X221A1~ST*835*0001~CLP*P1*1*100*80~SVC*HC:1*60*50~"
        "SE*4*0001~GE*1*1~IEA*1*000000001~";
    testing::TempFile replacement(
        testing::withDelimiters(testing::isaHeader() + remittances, '|', '!'), "new.x12");
    std::filesystem::rename(replacement.path(), file.path());
  }
  ControlReport report;
  shell::Progress progress;
  InformationTree tree;
  // Blocks of 64 bytes make the scan come back to the file many times after the rename. The opened
  // file has three service lines and no remittance, the new one a single service line and one
  // remittance, so the counts show which was read.
  const InformationValues values = scanFileInformation(opened, report, progress, tree, 64);
  EXPECT_EQ(values.status, ScanStatus::Scanned);
  EXPECT_EQ(values.serviceLineCount, 3u);
  EXPECT_EQ(values.remittanceCount, 0u);
}

TEST(FileInformation, HonoursTheFilesDelimitersAndBlockBoundaries) {
  const std::string isa = testing::isaHeader('|', '^', '\n');
  std::string body = kClaims837;
  // The sample has none of the new delimiters in its data, so replacing them character by
  // character keeps its structure. The totals and the 24 outline lines must therefore equal those
  // of the first test.
  for (char& c : body) {
    if (c == '~')
      c = '\n';
    else if (c == '*')
      c = '|';
    else if (c == ':')
      c = '^';
  }
  for (std::size_t blockSize : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
    ControlReport report;
    FileInformation info = scan(isa + body, report, blockSize);
    EXPECT_EQ(info.claimCount, 2u) << blockSize;
    EXPECT_DOUBLE_EQ(info.claimsTotal.approximate(), 80.50) << blockSize;
    EXPECT_EQ(info.serviceLineCount, 3u) << blockSize;
    EXPECT_EQ(outlineOf(info.tree).size(), 24u) << blockSize;
  }
}

TEST(FileInformation, ReportsEveryControlByteAndAppendsAcrossScans) {
  const std::string first = testing::isaHeader() + "\r\nIEA*1*000000001~\r\n";
  ControlReport report;
  scan(first, report);
  // Positions count from zero and include the header: its 106 bytes are 0 to 105, so CR is at 106
  // and LF at 107. The IEA segment takes the next 16 bytes, 108 to 123, which puts the second pair
  // at 124 and 125.
  EXPECT_EQ(report.text(),
            "Character(13):Position(106)\r\nCharacter(10):Position(107)\r\n"
            "Character(13):Position(124)\r\nCharacter(10):Position(125)\r\n");
  // Four bytes are too few for a header, yet the scan ends as Scanned and reports the tab. The
  // position starts from zero again, while the line is added to the four already there.
  scan("ISA\t", report);
  EXPECT_EQ(report.lineCount(), 5u);
  const std::string text = report.text();
  EXPECT_EQ(text.substr(text.rfind("Char")), "Character(9):Position(3)\r\n");
}

TEST(FileInformation, AMissingFileGivesTheRootAloneAndZeroes) {
  shell::CapturingTraceSink trace;
  ControlReport report;
  // This earlier entry shows that a scan of a missing file neither clears the report nor adds to
  // it.
  report.add(13, 7);
  ui::RecordingMeter meter;
  shell::Progress progress(&meter);
  FileInformation info = scanFileInformation("/nonexistent/file.x12", report, progress);
  EXPECT_EQ(info.status, ScanStatus::MissingFile);
  EXPECT_EQ(info.tree.nodeCount(), 1u);
  EXPECT_EQ(info.tree.text(InformationTree::kRoot), "/nonexistent/file.x12");
  EXPECT_EQ(info.claimCount + info.setCount + info.remittanceCount + info.serviceLineCount, 0u);
  EXPECT_EQ(report.text(), "Character(13):Position(7)\r\n");
  EXPECT_EQ(meter.title, "Parsing File /nonexistent/file.x12");
  EXPECT_EQ(meter.caption, "Please Wait..");
  EXPECT_THAT(trace.lines(), ElementsAre("Cfile <ERROR> FC-Open # 2"));
}

TEST(FileInformation, ItemsBeforeTheirParentNodeAreCountedWithoutNodes) {
  ControlReport report;
  FileInformation info =
      scan(testing::isaHeader() + "CLM*A*10~CLP*B*1*5~SVC*X*2~ST*837*1~CLM*C*1~", report);
  EXPECT_EQ(info.claimCount, 2u);
  EXPECT_EQ(info.remittanceCount, 1u);
  EXPECT_EQ(info.serviceLineCount, 1u);
  EXPECT_EQ(info.setCount, 1u);
  // No set for the remittance, no remittance for its service line, no subscriber for a claim.
  EXPECT_THAT(outlineOf(info.tree), ElementsAre("  INTERCHANGE CONTROL HEADER          1", "  ISA",
                                                "    Batch", "    ST_         1"));
}

TEST(FileInformation, ALastSegmentWithoutTerminatorCounts) {
  ControlReport report;
  // The end of the file closes the claim in place of a terminator, and the CR LF before it does
  // not change the amount.
  FileInformation info = scan(testing::isaHeader() + "ST*837*1~CLM*A*12.5\r\n", report);
  EXPECT_EQ(info.claimCount, 1u);
  EXPECT_DOUBLE_EQ(info.claimsTotal.approximate(), 12.5);
}

// The streamed tree as indented lines like outlineOf's, with " ^parent" after a moved node.
class OutlineStream final : public TreeStream {
 public:
  std::vector<std::string> lines;

 private:
  // Prefix and text together give what the kept tree returns as a node's text, so the two outlines
  // can be compared line by line. Both are copied into the line, which outlives the call.
  void node(const StreamedNode& node) override {
    if (node.depth == 0) return;  // the root is the temporary path
    std::string line =
        std::string(2 * node.depth, ' ') + std::string(node.prefix) + std::string(node.text);
    if (node.movedParent != StreamedNode::kNotMoved) {
      line += " ^" + std::to_string(node.movedParent);
    }
    lines.push_back(line);
  }
};

TEST(FileInformation, TheStreamedTreeIsTheKeptTreeInDisplayOrder) {
  const std::string files[] = {
      testing::isaHeader() + kClaims837,
      testing::isaHeader() +
          "GS*HP*S*R*20260101*1200*1*X*005010X221A1~ST*835*0001~"
          "CLP*P1*1*100*80~SVC*HC:1*60*50~CLP*P2*1*50*0~SVC*HC:3*50*0~"
          "SE*6*0001~GE*1*1~IEA*1*000000001~\r\n" +
          testing::isaHeader() + "ST*835*2~CLP*P3*1*7~SE*3*2~IEA*1*2~",
  };
  for (const std::string& content : files) {
    testing::TempFile file(content, "file.x12");
    ControlReport report;
    shell::Progress progress;
    OutlineStream stream;
    // Blocks of 7 bytes here against 1 MiB in scan() below, so the comparison also covers segments
    // cut by the end of a block.
    const InformationValues values = scanFileInformation(file.path(), report, progress, stream, 7);
    const FileInformation kept = scan(content, report);
    EXPECT_EQ(stream.lines, outlineOf(kept.tree));
    EXPECT_EQ(stream.movedCount(), 0u);
    EXPECT_EQ(values.claimCount, kept.claimCount);
    EXPECT_EQ(values.remittanceCount, kept.remittanceCount);
    EXPECT_EQ(values.serviceLineTotal.text(), kept.serviceLineTotal.text());
  }
}

TEST(FileInformation, AClaimAfterItsSetsEndIsKeptUnderItsSubscriberAndStreamedAsMoved) {
  const std::string content =
      testing::isaHeader() + "ST*837*1~HL*1**22~SBR*P~CLM*A*5~SE*5*1~CLM*B*6~IEA*1*1~";
  ControlReport report;
  const FileInformation kept = scan(content, report);
  EXPECT_EQ(kept.claimCount, 2u);
  // The window's tree has both claims under the subscriber, the set's end after them.
  EXPECT_THAT(outlineOf(kept.tree),
              ElementsAre("  INTERCHANGE CONTROL HEADER          1", "  ISA", "    Batch",
                          "    ST_         1", "      Subscriber", "      SBR", "        CLM CLM",
                          "        CLM A", "        CLM 5", "        5", "        CLM CLM",
                          "        CLM B", "        CLM 6", "        6", "    SE", "  IEA"));
  testing::TempFile file(content, "file.x12");
  shell::Progress progress;
  OutlineStream stream;
  scanFileInformation(file.path(), report, progress, stream);
  // Streamed in file order, the second claim's nodes name their parent: node 6, the SBR.
  EXPECT_THAT(
      stream.lines,
      ElementsAre("  INTERCHANGE CONTROL HEADER          1", "  ISA", "    Batch",
                  "    ST_         1", "      Subscriber", "      SBR", "        CLM CLM",
                  "        CLM A", "        CLM 5", "        5", "    SE", "        CLM CLM ^6",
                  "        CLM B ^6", "        CLM 6 ^6", "        6 ^6", "  IEA"));
  // This counts nodes, not claims: CLM*B*6 gives three field nodes and one for the amount. With
  // the root as 0, the interchange is node 1, ISA 2, Batch 3, ST_ 4, Subscriber 5 and the SBR 6,
  // the number the moved nodes name.
  EXPECT_EQ(stream.movedCount(), 4u);
}

TEST(FileInformation, FieldsCountsAndAmounts) {
  const x12::Delimiters standard{'~', '*', ':'};
  // Fields are numbered from 1, with the identifier as the first, and a line break before the
  // identifier belongs to it. The terminator is not part of the last field, and a number past the
  // end gives an empty text.
  EXPECT_EQ(segmentField("\r\nCLM*A1*100~", standard, 1), "\r\nCLM");
  EXPECT_EQ(segmentField("CLM*A1*100~", standard, 3), "100");
  EXPECT_EQ(segmentField("CLM*A1*100~", standard, 4), "");
  EXPECT_EQ(segmentFieldCount("CLM*A1*100~", '*'), 3u);
  // Three separators make four fields, the last of them empty.
  EXPECT_EQ(segmentFieldCount("CLM*A1**~", '*'), 4u);
  struct Case {
    std::string_view text;
    double value;
  };
  // Leading blanks and a sign are accepted, and reading stops at the first character that cannot
  // continue the number, so 12.5.3 gives 12.5 and 15ABC gives 15. Text that does not start with a
  // number gives 0.
  const Case cases[] = {{"100.50", 100.5}, {"  -20", -20}, {"+7.25", 7.25}, {"12.5.3", 12.5},
                        {"15ABC", 15},     {".75", 0.75},  {"", 0},         {"ABC", 0},
                        {"-", 0},          {"  ", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(amountValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace vellumar::utilities
