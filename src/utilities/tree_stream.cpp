/*
 * Turns calls that add tree nodes into numbered nodes passed straight on to node() or fields().
 * The depth comes from the parent's handle (0 for the root); place() then takes the next numbers
 * and updates the path, and only after that are nodes delivered. The count addFields reserves must
 * match the nodes fields() sends, or later numbers would no longer follow arrival order.
 */
#include "utilities/tree_stream.h"

#include <algorithm>

namespace vellumar::utilities {

std::uint64_t TreeStream::place(NodeRef parent, std::size_t depth, std::uint64_t count,
                                std::uint64_t& movedParent) {
  movedParent = StreamedNode::kNotMoved;
  // A parent is off the path once a later node took its level or a shallower one cut it away. The
  // root's kNoNode skips this test, as depth - 1 would wrap at depth 0.
  if (parent != kNoNode && !(depth - 1 < m_pathLength && m_path[depth - 1] == parent)) {
    movedParent = numberOf(parent);
    m_movedCount += count;
    // The levels between the path's end and these nodes hold nodes that are no longer on it.
    for (std::size_t level = m_pathLength; level < depth && level < m_path.size(); ++level) {
      m_path[level] = kNoNode;
    }
  }
  const std::uint64_t first = m_next;
  m_next += count;
  // The scan's tree is five levels deep; a deeper one would only lose the path check.
  if (depth < m_path.size()) {
    m_path[depth] = ((m_next - 1) << kDepthBits) | depth;
    m_pathLength = depth + 1;
  }
  return first;
}

InformationSink::NodeRef TreeStream::addRoot(std::string_view text) {
  std::uint64_t moved = 0;
  const std::uint64_t number = place(kNoNode, 0, 1, moved);
  node({0, number, {}, text, moved});
  return number << kDepthBits;
}

InformationSink::NodeRef TreeStream::add(NodeRef parent, std::string_view text) {
  if (parent == kNoNode) return kNoNode;
  const std::size_t depth = depthOf(parent) + 1;
  std::uint64_t moved = 0;
  const std::uint64_t number = place(parent, depth, 1, moved);
  node({depth, number, {}, text, moved});
  return (number << kDepthBits) | depth;
}

void TreeStream::addFields(NodeRef parent, FieldNodes kind, std::string_view segment,
                           char elementSeparator) {
  if (parent == kNoNode) return;
  const std::size_t depth = depthOf(parent) + 1;
  const auto separators =
      static_cast<std::uint64_t>(std::count(segment.begin(), segment.end(), elementSeparator));
  // CLM*A*100 split at * has 2 separators: 3 fields and the repeated amount take 4 numbers.
  const std::uint64_t count = separators + 1 + (kind == FieldNodes::Claim ? 1 : 0);
  std::uint64_t moved = 0;
  const std::uint64_t first = place(parent, depth, count, moved);
  fields({depth, first, kind, segment, elementSeparator, moved});
}

void TreeStream::fields(const StreamedFields& run) {
  const std::string_view prefix = fieldPrefix(run.kind);
  FieldWalk walk(run.segment, run.separator);
  std::string_view field;
  std::string_view amount;
  std::uint64_t number = run.firstNumber;
  for (std::size_t k = 1; walk.next(field); ++k) {
    // Field 1 is the segment ID, so CLM02 is the third; a shorter claim still sends its counted
    // extra node, with empty text.
    if (k == 3) amount = field;
    node({run.depth, number++, prefix, field, run.movedParent});
  }
  if (run.kind == FieldNodes::Claim) node({run.depth, number, {}, amount, run.movedParent});
}

}  // namespace vellumar::utilities
