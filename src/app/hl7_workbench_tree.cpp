/*
 * Keeps the outline of an HL7 file as a flat vector of nodes that name each other by index,
 * starting with the root alone. childCount, child and the row lookups call make, which appends a
 * node's children in one unbroken run, so that a first index and a count describe them.
 * hasChildren and label are const and answer without making nodes. Both vectors only grow, so an
 * index once given stays good, while a reference into them may not survive an add.
 */
#include "app/hl7_workbench_tree.h"

#include <algorithm>

#include "hl7/hl7_message_list.h"

namespace vellumar::app {

namespace {

// The most of a part's value its node's label shows.
constexpr std::size_t kLabelValueBytes = 60;
// How much of a message its line in the tree is summed up from.
constexpr std::size_t kSummarySegments = 16;
// With the 16 segments above, a message's label is summed up from at most 16 x 4096 = 65,536
// bytes.
constexpr std::size_t kSummaryBytes = 4096;

}  // namespace

Hl7WorkbenchTree::Hl7WorkbenchTree(const hl7::Hl7Segments& segments) : m_segments(segments) {
  m_nodes.push_back(Node{Kind::Root, false, kRoot, 0, 1, kNoPart, 0, 0});
}

void Hl7WorkbenchTree::add(Kind kind, NodeIndex parent, std::size_t row, std::uint32_t part) {
  // The parent's firstChild must already be set, and its children added with no other node between
  // them: with firstChild 10 and 12 nodes so far, the new one is child 2, counted from 0.
  const auto position = static_cast<std::uint32_t>(m_nodes.size() - m_nodes[parent].firstChild);
  m_nodes.push_back(Node{kind, false, parent, position, row, part, 0, 0});
  ++m_nodes[parent].childCount;
}

Hl7SegmentParts Hl7WorkbenchTree::partsOf(std::size_t row) const {
  return Hl7SegmentParts(m_segments.segment(row), m_segments.delimiters(row),
                         m_segments.version(row));
}

void Hl7WorkbenchTree::addParts(NodeIndex parent, const Hl7PartList& list) {
  for (const Hl7Part& part : list.parts) {
    // An empty field says nothing in the tree; the element pane lists every one.
    if (part.value.empty()) continue;
    m_parts.push_back(part);
    add(Kind::Part, parent, m_nodes[parent].row, static_cast<std::uint32_t>(m_parts.size() - 1));
  }
}

void Hl7WorkbenchTree::make(NodeIndex node) {
  if (m_nodes[node].made) return;
  m_nodes[node].made = true;
  // Set before any add, which counts positions from here; the children begin where the vector now
  // ends.
  m_nodes[node].firstChild = static_cast<NodeIndex>(m_nodes.size());
  const std::size_t row = m_nodes[node].row;
  switch (m_nodes[node].kind) {
    case Kind::Root: {
      const std::size_t count = m_segments.count();
      std::size_t message = 1;
      for (std::size_t segment = 1; segment <= count;) {
        // Rows that no message takes become nodes of their own. With a batch header in row 1 and a
        // message of 3 segments from row 2, row 1 gives a Segment, row 2 a Message, and the walk
        // goes on at row 5.
        if (message <= m_segments.messageCount() &&
            m_segments.messageFirstSegment(message) == segment) {
          add(Kind::Message, node, segment);
          // At least one row is passed, so a count of 0 cannot hold the loop in place.
          segment += std::max<std::size_t>(1, m_segments.messageSegmentCount(message));
          ++message;
        } else {
          // The empty entry a file's last empty line leaves is no segment to show.
          if (!(segment == count && m_segments.segment(segment).empty() && count > 1)) {
            add(Kind::Segment, node, segment);
          }
          ++segment;
        }
      }
      break;
    }
    case Kind::Message: {
      const std::size_t message = m_segments.messageOf(row);
      const std::size_t count = m_segments.messageSegmentCount(message);
      for (std::size_t k = 0; k < count; ++k) add(Kind::Segment, node, row + k);
      break;
    }
    case Kind::Segment:
      addParts(node, partsOf(row).fields());
      break;
    case Kind::Part: {
      const Hl7Part part = m_parts[m_nodes[node].part];
      addParts(node, partsOf(row).below(part));
      break;
    }
  }
}

std::size_t Hl7WorkbenchTree::childCount(NodeIndex node) {
  make(node);
  return m_nodes[node].childCount;
}

WorkbenchOutline::NodeIndex Hl7WorkbenchTree::child(NodeIndex node, std::size_t i) {
  make(node);
  // An index past the end gives the last child: with 3 children, 7 gives the one at 2. The node
  // must have a child, as the count less one is the limit.
  return m_nodes[node].firstChild +
         static_cast<NodeIndex>(std::min<std::size_t>(i, m_nodes[node].childCount - 1));
}

bool Hl7WorkbenchTree::hasChildren(NodeIndex node) const {
  const Node& n = m_nodes[node];
  // Until the children are made the answer below is an estimate: a segment with text says yes even
  // if all its fields are empty, and no once make has left them out.
  if (n.made) return n.childCount > 0;
  switch (n.kind) {
    case Kind::Root:
    case Kind::Message:
      return true;
    case Kind::Segment:
      return !m_segments.segment(n.row).empty();
    case Kind::Part:
      return partsOf(n.row).dividesFurther(m_parts[n.part]);
  }
  return false;
}

WorkbenchOutline::NodeIndex Hl7WorkbenchTree::topOfRow(std::size_t row) {
  make(kRoot);
  const Node& root = m_nodes[kRoot];
  const auto begin = m_nodes.begin() + root.firstChild;
  const auto end = begin + root.childCount;
  // Needs the root's children in ascending row order, as make adds them. With children at rows 1,
  // 2 and 9, row 5 finds 9, and the child before it, at 2, is the one wanted.
  const auto after = std::upper_bound(
      begin, end, row, [](std::size_t wanted, const Node& node) { return wanted < node.row; });
  if (after == begin) return kRoot;
  return static_cast<NodeIndex>(after - 1 - m_nodes.begin());
}

WorkbenchOutline::NodeIndex Hl7WorkbenchTree::nodeOfRow(std::size_t row) {
  const NodeIndex top = topOfRow(row);
  if (top == kRoot || m_nodes[top].kind == Kind::Segment) return top;
  make(top);
  const std::size_t k = row - m_nodes[top].row;
  // A message's segments lie in consecutive rows, so row 5 of a message from row 2 is its child 3;
  // a row past its last segment gives the message itself.
  return k < m_nodes[top].childCount ? m_nodes[top].firstChild + static_cast<NodeIndex>(k) : top;
}

std::string Hl7WorkbenchTree::label(NodeIndex node) const {
  const Node& n = m_nodes[node];
  switch (n.kind) {
    case Kind::Root:
      return {};
    case Kind::Message: {
      // As the message list sums it up, from its first segments' first bytes: a message may
      // hold any number of segments, and a segment any length.
      const std::size_t message = m_segments.messageOf(n.row);
      hl7::Hl7MessageView view;
      view.number = message;
      view.delimiters = m_segments.delimiters(n.row);
      const std::size_t count = std::min(m_segments.messageSegmentCount(message), kSummarySegments);
      for (std::size_t k = 0; k < count; ++k) {
        view.segments.push_back(m_segments.segment(n.row + k).substr(0, kSummaryBytes));
      }
      const hl7::MessageSummary summary = hl7::summarizeMessage(view);
      std::string text = "Message " + std::to_string(message);
      for (const std::string* value : {&summary.type, &summary.controlId, &summary.patientName}) {
        if (!value->empty()) text += " " + cutText(*value, kLabelValueBytes);
      }
      return text;
    }
    case Kind::Segment: {
      const Hl7SegmentParts parts = partsOf(n.row);
      std::string text(parts.identifier().substr(0, kLabelValueBytes));
      if (!parts.description().empty()) text += " " + std::string(parts.description());
      return text;
    }
    case Kind::Part: {
      const Hl7Part& part = m_parts[n.part];
      const Hl7SegmentParts parts = partsOf(n.row);
      std::string text = parts.ref(part);
      if (!part.name.empty()) text += " " + part.name;
      text += ": " + cutText(part.value, kLabelValueBytes);
      return text;
    }
  }
  return {};
}

std::string Hl7WorkbenchTree::elementRef(NodeIndex node) const {
  const Node& n = m_nodes[node];
  if (n.kind != Kind::Part) return {};
  return partsOf(n.row).ref(m_parts[n.part]);
}

}  // namespace vellumar::app
