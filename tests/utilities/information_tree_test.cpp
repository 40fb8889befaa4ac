#include "utilities/information_tree.h"

#include <gtest/gtest.h>

namespace vellumar::utilities {
namespace {

using NodeId = InformationTree::NodeId;

TEST(InformationTree, ChildrenKeepTheOrderTheyWereAddedInWhateverCameBetween) {
  InformationTree tree("file.x12");
  const NodeId isa = tree.add(InformationTree::kRoot, "ISA");
  const NodeId set = tree.add(isa, "ST_         1");
  tree.add(set, "SBR");
  const NodeId iea = tree.add(InformationTree::kRoot, "IEA");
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
  EXPECT_EQ(tree.childAt(isa, 2), InformationTree::kNoNode);
  EXPECT_EQ(tree.childCount(iea), 0u);
}

TEST(InformationTree, NothingIsAddedUnderAMissingParent) {
  InformationTree tree("file.x12");
  EXPECT_EQ(tree.add(InformationTree::kNoNode, "CLM A"), InformationTree::kNoNode);
  EXPECT_EQ(tree.nodeCount(), 1u);
}

}  // namespace
}  // namespace vellumar::utilities
