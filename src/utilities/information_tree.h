#pragma once
// The envelope tree of the file information scan, held compactly (texts in one buffer, nodes as
// small records) and walked by index, so a lazy tree model can show it without copying.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar::utilities {

class InformationTree {
 public:
  using NodeId = std::uint32_t;
  static constexpr NodeId kRoot = 0;
  static constexpr NodeId kNoNode = std::numeric_limits<NodeId>::max();

  explicit InformationTree(std::string_view rootText = {});

  std::size_t nodeCount() const { return m_nodes.size(); }
  std::string_view text(NodeId node) const;
  NodeId parent(NodeId node) const { return m_nodes[node].parent; }
  std::size_t childCount(NodeId node) const;
  // The node's child at `index`, counted from 0 in the order added; kNoNode outside.
  NodeId childAt(NodeId node, std::size_t index) const;
  // The node's own index among its parent's children (0 for the root).
  std::size_t indexInParent(NodeId node) const { return m_nodes[node].indexInParent; }

  // Adds a last child; a missing parent (kNoNode) adds nothing and gives kNoNode.
  NodeId add(NodeId parent, std::string_view text);

 private:
  struct Node {
    std::uint64_t textOffset;
    std::uint32_t textLength;
    NodeId parent;
    std::uint32_t indexInParent;
    std::uint32_t children;  // index into m_children, kNoNode while the node is a leaf
  };
  std::string m_texts;
  std::vector<Node> m_nodes;
  std::vector<std::vector<NodeId>> m_children;
};

}  // namespace vellumar::utilities
