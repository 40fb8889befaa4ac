#include "utilities/information_tree.h"

#include <algorithm>
#include <cstring>

namespace vellumar::utilities {
namespace {

constexpr std::size_t kTextBlock = std::size_t{1} << 20;

// Field `rank` (0 = the identifier as read) of a segment without its terminator.
std::string_view fieldAt(std::string_view segment, char separator, std::size_t rank) {
  FieldWalk walk(segment, separator);
  std::string_view field;
  for (std::size_t k = 0; k <= rank; ++k) {
    if (!walk.next(field)) return {};
  }
  return field;
}

}  // namespace

InformationTree::InformationTree(std::string_view rootText) {
  m_nodes.push_back({keep(rootText), static_cast<Index>(rootText.size()), kNone, 0, kNone, 0,
                     FieldNodes::Claim, 0});
}

const char* InformationTree::keep(std::string_view text) {
  if (text.empty()) return nullptr;
  if (m_blocks.empty() || m_blockSize - m_blockUsed < text.size()) {
    m_blockSize = std::max(kTextBlock, text.size());
    m_blocks.push_back(std::make_unique<char[]>(m_blockSize));
    m_blockUsed = 0;
  }
  char* at = m_blocks.back().get() + m_blockUsed;
  std::memcpy(at, text.data(), text.size());
  m_blockUsed += text.size();
  return at;
}

std::string InformationTree::text(NodeId node) const {
  const Node& entry = m_nodes[stored(node)];
  const std::string_view own(entry.text, entry.textLength);
  const Index rank = fieldRank(node);
  if (rank == 0) return std::string(own);
  // The claim's last field node holds CLM02 alone.
  const Index fieldCount = entry.kind == FieldNodes::Claim ? entry.fieldRows - 1 : entry.fieldRows;
  if (rank - 1 == fieldCount) return std::string(fieldAt(own, entry.separator, 2));
  std::string text(fieldPrefix(entry.kind));
  text += fieldAt(own, entry.separator, rank - 1);
  return text;
}

InformationTree::NodeId InformationTree::parent(NodeId node) const {
  const Index up = m_nodes[stored(node)].parent;
  return up == kNone ? kNoNode : NodeId{up};
}

std::size_t InformationTree::childCount(NodeId node) const {
  if (fieldRank(node) != 0) return 0;
  const Index children = m_nodes[stored(node)].children;
  return children == kNone ? 0 : m_children[children].rows;
}

InformationTree::NodeId InformationTree::childAt(NodeId node, std::size_t index) const {
  if (index >= childCount(node)) return kNoNode;
  const std::vector<Entry>& entries = m_children[m_nodes[stored(node)].children].entries;
  // The last entry starting at or before the row.
  const auto after =
      std::upper_bound(entries.begin(), entries.end(), index,
                       [](std::size_t row, const Entry& entry) { return row < entry.firstRow; });
  const Entry& entry = *std::prev(after);
  if (m_nodes[entry.node].fieldRows == 0) return entry.node;
  return fieldNode(entry.node, static_cast<Index>(index - entry.firstRow));
}

std::size_t InformationTree::indexInParent(NodeId node) const {
  const Node& entry = m_nodes[stored(node)];
  if (entry.parent == kNone) return 0;
  const Index first = m_children[m_nodes[entry.parent].children].entries[entry.entry].firstRow;
  const Index rank = fieldRank(node);
  return first + (rank == 0 ? 0 : rank - 1);
}

InformationTree::Index InformationTree::store(Index parent, std::string_view text, Index fieldRows,
                                              FieldNodes kind, char separator) {
  const Index id = static_cast<Index>(m_nodes.size());
  Node& up = m_nodes[parent];
  if (up.children == kNone) {
    up.children = static_cast<Index>(m_children.size());
    m_children.emplace_back();
  }
  Children& siblings = m_children[up.children];
  m_nodes.push_back({keep(text), static_cast<Index>(text.size()), parent,
                     static_cast<Index>(siblings.entries.size()), kNone, fieldRows, kind,
                     separator});
  siblings.entries.push_back({id, siblings.rows});
  const Index rows = fieldRows == 0 ? 1 : fieldRows;
  siblings.rows += rows;
  m_nodeCount += rows;
  return id;
}

InformationSink::NodeRef InformationTree::addRoot(std::string_view text) {
  Node& root = m_nodes.front();
  root.text = keep(text);
  root.textLength = static_cast<Index>(text.size());
  return kRoot;
}

InformationSink::NodeRef InformationTree::add(NodeRef parent, std::string_view text) {
  // Field nodes have no children.
  if (parent == kNoNode || fieldRank(parent) != 0) return kNoNode;
  return store(stored(parent), text, 0, FieldNodes::Claim, 0);
}

void InformationTree::addFields(NodeRef parent, FieldNodes kind, std::string_view segment,
                                char elementSeparator) {
  if (parent == kNoNode || fieldRank(parent) != 0) return;
  const auto separators =
      static_cast<Index>(std::count(segment.begin(), segment.end(), elementSeparator));
  const Index rows = separators + 1 + (kind == FieldNodes::Claim ? 1 : 0);
  store(stored(parent), segment, rows, kind, elementSeparator);
}

}  // namespace vellumar::utilities
