#include "utilities/tree_stream.h"

namespace vellumar::utilities {

InformationSink::NodeRef TreeStream::emit(NodeRef parent, std::string_view prefix,
                                          std::string_view text) {
  const std::size_t depth = parent == kNoNode ? 0 : depthOf(parent) + 1;
  StreamedNode streamed{depth, m_next, prefix, text, StreamedNode::kNotMoved};
  if (parent != kNoNode && !(depth - 1 < m_pathLength && m_path[depth - 1] == parent)) {
    streamed.movedParent = numberOf(parent);
    ++m_movedCount;
    // The levels between the path's end and this node hold nodes that are no longer on it.
    for (std::size_t level = m_pathLength; level < depth && level < m_path.size(); ++level) {
      m_path[level] = kNoNode;
    }
  }
  const NodeRef ref = (m_next << kDepthBits) | depth;
  ++m_next;
  // The scan's tree is five levels deep; a deeper one would only lose the path check.
  if (depth < m_path.size()) {
    m_path[depth] = ref;
    m_pathLength = depth + 1;
  }
  node(streamed);
  return ref;
}

InformationSink::NodeRef TreeStream::addRoot(std::string_view text) {
  return emit(kNoNode, {}, text);
}

InformationSink::NodeRef TreeStream::add(NodeRef parent, std::string_view text) {
  if (parent == kNoNode) return kNoNode;
  return emit(parent, {}, text);
}

void TreeStream::addFields(NodeRef parent, FieldNodes kind, std::string_view segment,
                           char elementSeparator) {
  if (parent == kNoNode) return;
  const std::string_view prefix = fieldPrefix(kind);
  FieldWalk walk(segment, elementSeparator);
  std::string_view field;
  std::string_view amount;
  for (std::size_t k = 1; walk.next(field); ++k) {
    if (k == 3) amount = field;
    emit(parent, prefix, field);
  }
  if (kind == FieldNodes::Claim) emit(parent, {}, amount);
}

}  // namespace vellumar::utilities
