/*
 * Keeps the tree in one vector of nodes that refer to each other by index, starting from a root
 * that spans the whole table. A node's children are added on first request: envelope nodes get
 * theirs from the envelope index's row lists, while a set gets all its loops and segments in one
 * walk. That walk also records a node and a guide place for each row. Row lookups descend from the
 * root, making nodes on the way, and then read the record.
 */
#include "app/workbench_tree.h"

#include <algorithm>

#include "app/workbench_envelope_names.h"
#include "guides/guide_chooser.h"
#include "guides/guide_walk.h"
#include "x12/envelope_index.h"

namespace vellumar::app {

namespace {

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// The last row of a range that begins at `first`: the first of `ends` at or after it, when that
// comes no later than `limit`, else `limit`.
std::size_t rangeEnd(std::size_t first, const std::vector<std::size_t>& ends, std::size_t limit) {
  // With ends 10 and 20, a range beginning at 3 ends at 10 when the limit is 12, but at 8 when the
  // limit is 8, since the 10 then lies beyond this range.
  const auto end = std::lower_bound(ends.begin(), ends.end(), first);
  return end != ends.end() && *end <= limit ? *end : limit;
}

}  // namespace

WorkbenchTree::WorkbenchTree(const x12::SegmentTable& table) : m_table(table) {
  // Must be the first node added, so that its index is kRoot; it is its own parent, and an empty
  // table gives it the empty range 1 to 0.
  add(Kind::Root, kRoot, 1, table.rowCount());
}

WorkbenchTree::NodeIndex WorkbenchTree::add(Kind kind, NodeIndex parent, std::size_t first,
                                            std::size_t last, guides::NodeId loop) {
  const auto index = static_cast<NodeIndex>(m_nodes.size());
  // The child's position is the parent's child count before the child joins it.
  const auto position =
      m_nodes.empty() ? 0u : static_cast<std::uint32_t>(m_nodes[parent].children.size());
  // Segments count as made from the start because they never get children. The push may move the
  // whole vector, so no reference to a node may be held across a call to add.
  m_nodes.push_back(Node{kind, kind == Kind::Segment, parent, position, first, last, loop, {}});
  if (index != kRoot) m_nodes[parent].children.push_back(index);
  return index;
}

bool WorkbenchTree::hasChildren(NodeIndex node) const {
  const Node& n = m_nodes[node];
  if (n.made) return !n.children.empty();
  // Judged from the row range alone: an unmade node that covers at least one row is reported as
  // having children.
  return n.kind != Kind::Segment && n.firstRow <= n.lastRow && m_table.rowCount() > 0;
}

std::size_t WorkbenchTree::childCount(NodeIndex node) {
  make(node);
  return m_nodes[node].children.size();
}

WorkbenchTree::NodeIndex WorkbenchTree::child(NodeIndex node, std::size_t i) {
  make(node);
  return m_nodes[node].children.at(i);
}

void WorkbenchTree::makeRanges(NodeIndex node, Kind kind, const std::vector<std::size_t>& starts,
                               const std::vector<std::size_t>& ends) {
  const std::size_t first = m_nodes[node].firstRow;
  const std::size_t last = m_nodes[node].lastRow;
  auto begin = std::lower_bound(starts.begin(), starts.end(), first);
  for (auto it = begin; it != starts.end() && *it <= last; ++it) {
    const auto next = it + 1;
    // A range runs at most to the row before the next start, or to the node's last row. In a node
    // of rows 1 to 30, starts 2 and 15 with ends 12 and 28 give 2 to 12 and 15 to 28.
    const std::size_t limit = next != starts.end() && *next <= last ? *next - 1 : last;
    add(kind, node, *it, rangeEnd(*it, ends, limit));
  }
}

void WorkbenchTree::make(NodeIndex node) {
  if (m_nodes[node].made) return;
  // Set before the work, so a node that turns out to have no children is not tried again.
  m_nodes[node].made = true;
  if (m_table.rowCount() == 0) return;
  const x12::EnvelopeIndex& envelopes = m_table.envelopes();
  switch (m_nodes[node].kind) {
    case Kind::Root:
      makeRanges(node, Kind::Interchange, envelopes.isaRows, envelopes.interchangeEnds);
      // Without any interchange the sets hang straight from the root. No ends are passed, so each
      // set runs to the row before the next one or to the last row.
      if (m_nodes[node].children.empty()) makeRanges(node, Kind::Set, envelopes.sets, {});
      break;
    case Kind::Interchange:
      makeRanges(node, Kind::Group, envelopes.gsRows, envelopes.groupEnds);
      // An interchange without groups shows its sets directly.
      if (m_nodes[node].children.empty()) {
        makeRanges(node, Kind::Set, envelopes.sets, envelopes.setEnds);
      }
      break;
    case Kind::Group:
      makeRanges(node, Kind::Set, envelopes.sets, envelopes.setEnds);
      break;
    case Kind::Set:
      walkSet(node);
      break;
    case Kind::Loop:
    case Kind::Segment:
      break;  // made by their set's walk
  }
}

void WorkbenchTree::walkSet(NodeIndex set) {
  const std::size_t first = m_nodes[set].firstRow;
  const std::size_t last = m_nodes[set].lastRow;
  // This reference stays valid while nodes are added, because they go into another container and
  // nothing is inserted into m_walks meanwhile.
  SetWalk& walk = m_walks[set];
  walk.firstRow = first;
  walk.rowNodes.reserve(last - first + 1);
  walk.places.reserve(last - first + 1);
  const guides::GuideChoice choice = guides::chooseGuide(guides::guideKeyForSet(m_table, first));
  // Without a guide the rows become a flat list under the set. Each still gets an empty place,
  // since both vectors are indexed by row minus firstRow.
  if (!choice.guide) {
    for (std::size_t row = first; row <= last; ++row) {
      walk.rowNodes.push_back(add(Kind::Segment, set, row, row));
      walk.places.push_back({});
    }
    return;
  }
  guides::GuideWalker walker(*choice.guide);
  walker.resumeAtGroup();
  std::vector<NodeIndex> stack;         // the tree's nodes of the loops open now
  std::vector<guides::NodeId> openNow;  // the guide's loops open now, envelopes left out
  for (std::size_t row = first; row <= last; ++row) {
    const guides::SegmentPlace place = walker.placeRow(m_table, row);
    openNow.clear();
    for (std::size_t i = 0; i < walker.depth(); ++i) {
      const guides::NodeId loop = walker.openLoop(i);
      // The envelopes are the tree's own nodes already; a table wrapper adds nothing to read.
      const guides::LoopKind kind = guides::Node(loop).loop().kind();
      if (kind != guides::LoopKind::kExplicit && kind != guides::LoopKind::kWrapper) {
        openNow.push_back(loop);
      }
    }
    // Counts the outermost loops that are open both before and after this row; their nodes are
    // carried on.
    std::size_t kept = 0;
    while (kept < stack.size() && kept < openNow.size() &&
           m_nodes[stack[kept]].loop == openNow[kept]) {
      ++kept;
    }
    // A repeated loop has the same guide id as the one before it, so comparing ids would carry on
    // the old node. With A, B, C on the stack and a row that opens B again, openNow is A, B and
    // kept is 2; B's position 1 lowers it to 1, and B gets a new node. A loop left out of openNow
    // is not found and changes nothing.
    if (place.placed() && place.opensLoop) {
      const auto opened = std::find(openNow.begin(), openNow.end(), place.loop);
      kept = std::min(kept, static_cast<std::size_t>(opened - openNow.begin()));
    }
    stack.resize(kept);
    for (std::size_t i = kept; i < openNow.size(); ++i) {
      stack.push_back(add(Kind::Loop, stack.empty() ? set : stack.back(), row, row, openNow[i]));
      // The walk adds this loop's children itself, so make must not treat it as pending.
      m_nodes[stack.back()].made = true;
    }
    // Loops still open grow to include this row; those just dropped keep the last row they
    // reached.
    for (NodeIndex open : stack) m_nodes[open].lastRow = row;
    walk.rowNodes.push_back(add(Kind::Segment, stack.empty() ? set : stack.back(), row, row));
    // The place keeps the walker's loop even when that loop has no tree node, so readers have to
    // check its kind.
    walk.places.push_back({place.segment, place.loop});
  }
}

WorkbenchTree::NodeIndex WorkbenchTree::setOfRow(std::size_t row) {
  NodeIndex node = kRoot;
  // Stops early at a root, interchange or group when no child holds the row, so callers must check
  // the kind of the node returned. In an interchange of rows 1 to 30 whose only group is 2 to 29,
  // row 1 lies before the first child and row 30 after the last, and both give the interchange.
  while (m_nodes[node].kind != Kind::Set) {
    make(node);
    // Children come in row order: the last one beginning at or before the row may hold it.
    const std::vector<NodeIndex>& children = m_nodes[node].children;
    const auto after = std::upper_bound(
        children.begin(), children.end(), row,
        [this](std::size_t wanted, NodeIndex child) { return wanted < m_nodes[child].firstRow; });
    if (after == children.begin()) return node;
    const NodeIndex candidate = *(after - 1);
    if (row > m_nodes[candidate].lastRow) return node;  // an envelope row of this node
    node = candidate;
  }
  return node;
}

WorkbenchTree::NodeIndex WorkbenchTree::nodeOfRow(std::size_t row) {
  const NodeIndex set = setOfRow(row);
  if (m_nodes[set].kind != Kind::Set) return set;
  make(set);
  const SetWalk& walk = m_walks[set];
  return walk.rowNodes.at(row - walk.firstRow);
}

WorkbenchTree::RowPlace WorkbenchTree::placeOfRow(std::size_t row) {
  const NodeIndex set = setOfRow(row);
  if (m_nodes[set].kind != Kind::Set) return {};
  make(set);
  const SetWalk& walk = m_walks[set];
  return walk.places.at(row - walk.firstRow);
}

guides::NodeId WorkbenchTree::segmentOfRow(std::size_t row) {
  const guides::NodeId placed = placeOfRow(row).segment;
  // Used for rows outside sets, rows the guide could not place and sets without a guide.
  return placed != guides::kNoNode ? placed : envelopeSegmentNodeOfRow(m_table, row);
}

bool WorkbenchTree::hasError(NodeIndex node) const {
  // Needs m_errorRows ascending. The first error row at or after the node's start decides: with
  // errors 4 and 15, a node of rows 10 to 20 is marked. Children need not be made for this.
  const auto found =
      std::lower_bound(m_errorRows.begin(), m_errorRows.end(), m_nodes[node].firstRow);
  return found != m_errorRows.end() && *found <= m_nodes[node].lastRow;
}

bool WorkbenchTree::rowHasError(std::size_t row) const {
  return std::binary_search(m_errorRows.begin(), m_errorRows.end(), row);
}

std::string WorkbenchTree::label(NodeIndex node) const {
  const Node& n = m_nodes[node];
  switch (n.kind) {
    case Kind::Root:
      return {};
    case Kind::Interchange:
      // ISA elements are padded with blanks to a fixed width, hence the trimming.
      return "Interchange " + trimmed(m_table.element(n.firstRow, 13)) + " (" +
             trimmed(m_table.element(n.firstRow, 6)) + " to " +
             trimmed(m_table.element(n.firstRow, 8)) + ")";
    case Kind::Group:
      return "Group " + trimmed(m_table.element(n.firstRow, 1)) + " " +
             trimmed(m_table.element(n.firstRow, 6));
    case Kind::Set:
      return "Set " + trimmed(m_table.element(n.firstRow, 1)) + " " +
             trimmed(m_table.element(n.firstRow, 2));
    case Kind::Loop: {
      const guides::LoopDef loop = guides::Node(n.loop).loop();
      return std::string(loop.id()) + " " + std::string(loop.name());
    }
    case Kind::Segment: {
      std::string text(m_table.identifier(n.firstRow));
      const NodeIndex set = [&] {
        // Loops can nest, so the climb goes on until it reaches the set, which is the key of the
        // walk.
        NodeIndex up = n.parent;
        while (m_nodes[up].kind == Kind::Loop) up = m_nodes[up].parent;
        return up;
      }();
      // Looked up with find because a const method cannot make nodes or insert a walk, as
      // placeOfRow may.
      const auto walk = m_walks.find(set);
      if (walk != m_walks.end()) {
        guides::NodeId segment = walk->second.places[n.firstRow - walk->second.firstRow].segment;
        if (segment == guides::kNoNode) segment = envelopeSegmentNodeOfRow(m_table, n.firstRow);
        if (segment != guides::kNoNode) {
          text += " ";
          text += guides::Node(segment).segment().name();
        }
      }
      return text;
    }
  }
  return {};
}

}  // namespace vellumar::app
