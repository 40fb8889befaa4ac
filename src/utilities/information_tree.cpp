/*
 * Keeps the scan's envelope tree in compact form and answers a viewer's questions about text,
 * parent and rows. A CLM or CLP segment is stored once, as a single node standing for a run of
 * rows, and its field nodes are worked out on demand from a node number that carries a field rank.
 * Ranks start at 1, and 0 means a plain node. Texts lie in large blocks, while each parent's child
 * list records the row where every entry starts, so rows and nodes can be turned into each other
 * by binary search.
 */
#include "utilities/information_tree.h"

#include <algorithm>
#include <cstring>

namespace vellumar::utilities {
namespace {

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
  // The root is node 0 and has no parent. It must exist before `addRoot`, which only fills in its
  // text, so a later call replaces that text.
  m_nodes.push_back({0, 0, kNone, kNone, 0, 0, 0});
  addRoot(rootText);
}

std::string_view InformationTree::textOf(const Node& node) const {
  // An empty or left-out text has reference 0, which is also a valid place, so the length must
  // decide before any block is touched.
  if (node.textLength == 0) return {};
  return std::string_view(m_blocks[node.text >> kOffsetBits].get() + (node.text & (kBlockSize - 1)),
                          node.textLength);
}

bool InformationTree::keep(std::string_view text, Index& ref) {
  ref = 0;
  if (text.empty()) return true;
  // The envelope's own texts ("Subscriber", "SBR", "Batch" ...) come again and again: a short
  // text already kept recently is shared.
  const bool isShort = text.size() <= kSharedTextLength;
  if (isShort) {
    for (const RecentText& kept : m_recentShort) {
      // Unused slots hold an empty text and cannot match, since empty texts have returned above.
      if (kept.text == text) {
        ref = kept.ref;
        return true;
      }
    }
  }
  if (m_blocks.empty() || m_blockCapacity - m_blockUsed < text.size()) {
    // Beyond 4 GB of texts (a file far larger than memory) the text is left out.
    if (m_blocks.size() == kMaxBlocks) return false;
    // A text larger than a block gets one of its own and fills it, so the next text opens a new
    // block and offsets stay within the mask of `textOf`.
    m_blockCapacity = std::max(kBlockSize, text.size());
    m_blocks.push_back(std::make_unique<char[]>(m_blockCapacity));
    m_blockUsed = 0;
  }
  char* at = m_blocks.back().get() + m_blockUsed;
  std::memcpy(at, text.data(), text.size());
  ref = static_cast<Index>(((m_blocks.size() - 1) << kOffsetBits) | m_blockUsed);
  m_blockUsed += text.size();
  if (isShort) {
    // The view stays valid as `m_blocks` grows, because only the pointers move and not the
    // characters. The oldest slot is overwritten in turn.
    m_recentShort[m_nextShort] = {std::string_view(at, text.size()), ref};
    m_nextShort = (m_nextShort + 1) % m_recentShort.size();
  }
  return true;
}

std::string InformationTree::text(NodeId node) const {
  const Node& entry = m_nodes[stored(node)];
  const std::string_view own = textOf(entry);
  const Index rank = fieldRank(node);
  if (rank == 0) return std::string(own);
  const auto kind = static_cast<FieldNodes>(entry.kind);
  // The claim's last field node holds CLM02 alone.
  const Index fieldCount = kind == FieldNodes::Claim ? entry.fieldRows - 1 : entry.fieldRows;
  // "CLM*A*100" has 4 rows: ranks 1 to 3 give "CLM CLM", "CLM A" and "CLM 100", and rank 4 gives
  // "100". For a remittance, rank - 1 never reaches the row count.
  if (rank - 1 == fieldCount) return std::string(fieldAt(own, entry.separator, 2));
  std::string text(fieldPrefix(kind));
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
  // Counts rows, not entries, so one claim adds as many as it has field nodes.
  return children == kNone ? 0 : m_children[children].rows;
}

const InformationTree::Entry& InformationTree::entryFor(const Children& children,
                                                        std::size_t row) const {
  const std::vector<Entry>& rest = children.rest;
  if (rest.empty() || row < rest.front().firstRow) return children.first;
  // The last entry starting at or before the row.
  const auto after = std::upper_bound(
      rest.begin(), rest.end(), row,
      [](std::size_t wanted, const Entry& entry) { return wanted < entry.firstRow; });
  // The step back is valid because the row is not before the first entry of `rest`. With claims
  // starting at rows 0 and 4, row 5 finds the entry at 4, and `childAt` takes the field at 5 - 4 =
  // 1.
  return *std::prev(after);
}

InformationTree::NodeId InformationTree::childAt(NodeId node, std::size_t index) const {
  if (index >= childCount(node)) return kNoNode;
  const Entry& entry = entryFor(m_children[m_nodes[stored(node)].children], index);
  if (m_nodes[entry.node].fieldRows == 0) return entry.node;
  return fieldNode(entry.node, static_cast<Index>(index - entry.firstRow));
}

std::size_t InformationTree::indexInParent(NodeId node) const {
  const Index self = stored(node);
  const Node& entry = m_nodes[self];
  if (entry.parent == kNone) return 0;
  // A parent's entries are in the order added, so by rising node number.
  const Children& siblings = m_children[m_nodes[entry.parent].children];
  Index first = siblings.first.firstRow;
  if (siblings.first.node != self) {
    first =
        std::lower_bound(siblings.rest.begin(), siblings.rest.end(), self,
                         [](const Entry& sibling, Index wanted) { return sibling.node < wanted; })
            ->firstRow;
  }
  const Index rank = fieldRank(node);
  return first + (rank == 0 ? 0 : rank - 1);
}

InformationTree::Index InformationTree::store(Index parent, std::string_view text, Index fieldRows,
                                              FieldNodes kind, char separator) {
  const Index id = static_cast<Index>(m_nodes.size());
  if (m_nodes[parent].children == kNone) {
    m_nodes[parent].children = static_cast<Index>(m_children.size());
    m_children.emplace_back();
  }
  // This reference outlives the `push_back` below because that grows `m_nodes`, not `m_children`.
  // A reference to the parent's node would not, hence the indexing.
  Children& siblings = m_children[m_nodes[parent].children];
  Index ref = 0;
  const bool kept = keep(text, ref);
  // When the text could not be kept the node is still added, with length 0, so row numbers and
  // handles stay in step.
  m_nodes.push_back({ref, kept ? static_cast<Index>(text.size()) : 0, parent, kNone, fieldRows,
                     static_cast<std::uint8_t>(kind), separator});
  if (siblings.first.node == kNone) {
    siblings.first = {id, siblings.rows};
  } else {
    siblings.rest.push_back({id, siblings.rows});
  }
  const Index rows = fieldRows == 0 ? 1 : fieldRows;
  // Raised only after the entry took the old total as its first row; the other way round, each
  // entry would start too late.
  siblings.rows += rows;
  m_nodeCount += rows;
  return id;
}

InformationSink::NodeRef InformationTree::addRoot(std::string_view text) {
  Index ref = 0;
  const bool kept = keep(text, ref);
  Node& root = m_nodes.front();
  root.text = ref;
  root.textLength = kept ? static_cast<Index>(text.size()) : 0;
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
  // One field more than there are separators, plus the claim's extra CLM02 row. `text` takes that
  // extra row off again, so the two must change together.
  const Index rows = separators + 1 + (kind == FieldNodes::Claim ? 1 : 0);
  store(stored(parent), segment, rows, kind, elementSeparator);
}

}  // namespace vellumar::utilities
