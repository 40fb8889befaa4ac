#include "utilities/information_tree.h"

namespace vellumar::utilities {

InformationTree::InformationTree(std::string_view rootText) {
  m_texts.assign(rootText);
  m_nodes.push_back({0, static_cast<std::uint32_t>(rootText.size()), kNoNode, 0, kNoNode});
}

std::string_view InformationTree::text(NodeId node) const {
  const Node& entry = m_nodes[node];
  return std::string_view(m_texts).substr(entry.textOffset, entry.textLength);
}

std::size_t InformationTree::childCount(NodeId node) const {
  const Node& entry = m_nodes[node];
  return entry.children == kNoNode ? 0 : m_children[entry.children].size();
}

InformationTree::NodeId InformationTree::childAt(NodeId node, std::size_t index) const {
  return index < childCount(node) ? m_children[m_nodes[node].children][index] : kNoNode;
}

InformationTree::NodeId InformationTree::add(NodeId parent, std::string_view text) {
  if (parent == kNoNode) return kNoNode;
  const NodeId id = static_cast<NodeId>(m_nodes.size());
  if (m_nodes[parent].children == kNoNode) {
    m_nodes[parent].children = static_cast<std::uint32_t>(m_children.size());
    m_children.emplace_back();
  }
  std::vector<NodeId>& siblings = m_children[m_nodes[parent].children];
  m_nodes.push_back({m_texts.size(), static_cast<std::uint32_t>(text.size()), parent,
                     static_cast<std::uint32_t>(siblings.size()), kNoNode});
  siblings.push_back(id);
  m_texts.append(text);
  return id;
}

}  // namespace vellumar::utilities
