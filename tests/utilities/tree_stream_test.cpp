#include "utilities/tree_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumar::utilities {
namespace {

// Each node as "depth text", with "^parent" for one that came under an earlier node.
class RecordingStream final : public TreeStream {
 public:
  std::vector<std::string> lines;

 private:
  void node(const StreamedNode& node) override {
    EXPECT_EQ(node.number, lines.size());
    std::string line =
        std::to_string(node.depth) + " " + std::string(node.prefix) + std::string(node.text);
    if (node.movedParent != StreamedNode::kNotMoved) {
      line += " ^" + std::to_string(node.movedParent);
    }
    lines.push_back(line);
  }
};

TEST(TreeStream, NodesArriveInOrderWithTheirDepthAndFieldNodesOneByOne) {
  RecordingStream stream;
  const auto root = stream.addRoot("file.x12");
  const auto isa = stream.add(root, "ISA");
  const auto set = stream.add(isa, "ST_         1");
  const auto subscriber = stream.add(set, "SBR");
  stream.addFields(subscriber, FieldNodes::Claim, "CLM*A1*12.5", '*');
  const auto remittance = stream.add(set, "CLP  80");
  stream.addFields(remittance, FieldNodes::Remittance, "CLP*P1", '*');
  stream.add(remittance, "SVC 60");
  stream.add(isa, "SE");
  stream.add(root, "IEA");
  EXPECT_EQ(stream.lines,
            (std::vector<std::string>{"0 file.x12", "1 ISA", "2 ST_         1", "3 SBR",
                                      "4 CLM CLM", "4 CLM A1", "4 CLM 12.5", "4 12.5", "3 CLP  80",
                                      "4 CLP CLP", "4 CLP P1", "4 SVC 60", "2 SE", "1 IEA"}));
  EXPECT_EQ(stream.movedCount(), 0u);
  EXPECT_EQ(stream.nodeCount(), 14u);
}

TEST(TreeStream, ANodeUnderAnEarlierNodeNamesItsParent) {
  RecordingStream stream;
  const auto root = stream.addRoot("f");
  const auto isa = stream.add(root, "ISA");
  const auto set = stream.add(isa, "ST");
  const auto subscriber = stream.add(set, "SBR");
  stream.add(isa, "SE");
  // A claim after its set's end: its subscriber is off the path.
  stream.addFields(subscriber, FieldNodes::Remittance, "CLM", '*');
  // Its sibling is off the path too: the set's end came after their parent.
  stream.addFields(subscriber, FieldNodes::Remittance, "CLM", '*');
  stream.add(root, "IEA");
  stream.add(isa, "Batch");
  // Nothing is added under no node.
  EXPECT_EQ(stream.add(InformationSink::kNoNode, "x"), InformationSink::kNoNode);
  stream.addFields(InformationSink::kNoNode, FieldNodes::Claim, "CLM", '*');
  EXPECT_EQ(stream.lines,
            (std::vector<std::string>{"0 f", "1 ISA", "2 ST", "3 SBR", "2 SE", "4 CLP CLM ^3",
                                      "4 CLP CLM ^3", "1 IEA", "2 Batch ^1"}));
  EXPECT_EQ(stream.movedCount(), 3u);
}

}  // namespace
}  // namespace vellumar::utilities
