/*
 * Builds InformationTree by hand and checks its order, its links and its node count. Some nodes
 * are stored with their own text, while addFields lets a segment stand for a run of child nodes;
 * readers reach both kinds through the same childAt, parent and text calls. kNoNode marks a
 * missing node, both as an argument and as a result.
 */
#include "utilities/information_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumar::utilities {
namespace {

using NodeId = InformationTree::NodeId;

TEST(InformationTree, ChildrenKeepTheOrderTheyWereAddedInWhateverCameBetween) {
  InformationTree tree("file.x12");
  const NodeId isa = tree.add(InformationTree::kRoot, "ISA");
  const NodeId set = tree.add(isa, "ST_         1");
  tree.add(set, "SBR");
  const NodeId iea = tree.add(InformationTree::kRoot, "IEA");
  // Added to isa after nodes elsewhere in the tree, so siblings needn't be added one right after
  // another.
  tree.add(isa, "SE");
  EXPECT_EQ(tree.text(InformationTree::kRoot), "file.x12");
  EXPECT_EQ(tree.parent(InformationTree::kRoot), InformationTree::kNoNode);
  ASSERT_EQ(tree.childCount(InformationTree::kRoot), 2u);
  EXPECT_EQ(tree.childAt(InformationTree::kRoot, 1), iea);
  ASSERT_EQ(tree.childCount(isa), 2u);
  EXPECT_EQ(tree.text(tree.childAt(isa, 0)), "ST_         1");
  EXPECT_EQ(tree.text(tree.childAt(isa, 1)), "SE");
  EXPECT_EQ(tree.indexInParent(tree.childAt(isa, 1)), 1u);
  EXPECT_EQ(tree.parent(tree.childAt(set, 0)), set);
  // An index equal to the child count is already out of range and gives kNoNode.
  EXPECT_EQ(tree.childAt(isa, 2), InformationTree::kNoNode);
  EXPECT_EQ(tree.childCount(iea), 0u);
}

TEST(InformationTree, NothingIsAddedUnderAMissingParent) {
  InformationTree tree("file.x12");
  // The result is kNoNode again, so a caller can pass it on as a parent and still add nothing.
  EXPECT_EQ(tree.add(InformationTree::kNoNode, "CLM A"), InformationTree::kNoNode);
  EXPECT_EQ(tree.nodeCount(), 1u);
}

// Every child of a node: its text, and that it knows its parent and its place.
std::vector<std::string> childTexts(const InformationTree& tree, NodeId node) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < tree.childCount(node); ++i) {
    const NodeId child = tree.childAt(node, i);
    // This also holds for field nodes, which must report a parent and an index like stored ones.
    EXPECT_EQ(tree.parent(child), node);
    EXPECT_EQ(tree.indexInParent(child), i);
    texts.push_back(tree.text(child));
  }
  return texts;
}

TEST(InformationTree, FieldNodesAreDerivedFromTheSegmentBetweenStoredSiblings) {
  InformationTree tree("file.x12");
  const NodeId subscriber = tree.add(InformationTree::kRoot, "SBR");
  // Five fields, the empty one included, and an extra node repeating the amount make six children.
  tree.addFields(subscriber, FieldNodes::Claim, "\nCLM*A1*100.50**11:B:1", '*');
  tree.add(subscriber, "plain");
  // With no amount field the extra node is still there, with an empty text, so this segment gives
  // two children.
  tree.addFields(subscriber, FieldNodes::Claim, "CLM", '*');
  const NodeId remittance = tree.add(InformationTree::kRoot, "CLP  80");
  // The separator comes with each call, and a remittance gets no extra amount node: four fields,
  // four children.
  tree.addFields(remittance, FieldNodes::Remittance, "CLP|P1|1|80", '|');
  tree.add(remittance, "SVC 60");

  EXPECT_EQ(childTexts(tree, subscriber),
            (std::vector<std::string>{"CLM \nCLM", "CLM A1", "CLM 100.50", "CLM ", "CLM 11:B:1",
                                      "100.50", "plain", "CLM CLM", ""}));
  EXPECT_EQ(childTexts(tree, remittance),
            (std::vector<std::string>{"CLP CLP", "CLP P1", "CLP 1", "CLP 80", "SVC 60"}));
  // The root, two stored nodes, nine claim field nodes, one plain, five under the remittance.
  EXPECT_EQ(tree.nodeCount(), 1u + 2u + 9u + 5u);
  // The subscriber's children are six, "plain" and two more, nine in all, so index 8 is the last.
  EXPECT_EQ(tree.childAt(subscriber, 9), InformationTree::kNoNode);
  const NodeId field = tree.childAt(subscriber, 1);
  EXPECT_EQ(tree.childCount(field), 0u);
  // A field node has no children to add to.
  EXPECT_EQ(tree.add(field, "x"), InformationTree::kNoNode);
  EXPECT_EQ(tree.nodeCount(), 17u);
}

}  // namespace
}  // namespace vellumar::utilities
