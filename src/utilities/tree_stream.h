#pragma once
// The envelope tree as a stream of nodes, each with its depth, holding nothing but the current
// path: what prints a large file's tree in constant memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "utilities/information_sink.h"

namespace vellumar::utilities {

// One node as it arrives. Its text is `prefix` followed by `text`.
struct StreamedNode {
  std::size_t depth;     // the root 0
  std::uint64_t number;  // its place in arrival order, the root 0
  std::string_view prefix;
  std::string_view text;
  // kNotMoved when its parent is the nearest earlier node one level up (and was the last node
  // of its level on the current path); otherwise, as when a broken file adds under an earlier
  // node, the parent's number.
  std::uint64_t movedParent;
  static constexpr std::uint64_t kNotMoved = ~std::uint64_t{0};
};

// The field nodes of one segment, which arrive together under one parent: "prefix" + each field
// of the segment, then, for a claim, CLM02 alone. They share their depth and movedParent and are
// numbered on from firstNumber.
struct StreamedFields {
  std::size_t depth;
  std::uint64_t firstNumber;
  FieldNodes kind;
  std::string_view segment;  // without its terminator
  char separator;
  std::uint64_t movedParent;
};

// Arrival order is the tree's display order as long as every node comes under a node on the
// current path (the last node of each level): true for every file whose segments are in order.
class TreeStream : public InformationSink {
 public:
  NodeRef addRoot(std::string_view text) final;
  NodeRef add(NodeRef parent, std::string_view text) final;
  void addFields(NodeRef parent, FieldNodes kind, std::string_view segment,
                 char elementSeparator) final;

  // The nodes that came under an earlier node, off the current path.
  std::uint64_t movedCount() const { return m_movedCount; }
  std::uint64_t nodeCount() const { return m_next; }

 protected:
  virtual void node(const StreamedNode& node) = 0;
  // One segment's field nodes; by default node() for each. Writers that can do better with the
  // whole segment at hand (most of a large file's nodes are field nodes) replace it.
  virtual void fields(const StreamedFields& run);

 private:
  // A handle is the node's number above its depth: trees of up to 255 levels (the scan's has 5).
  static constexpr std::size_t kDepthBits = 8;
  static std::size_t depthOf(NodeRef ref) { return ref & ((1u << kDepthBits) - 1); }
  static std::uint64_t numberOf(NodeRef ref) { return ref >> kDepthBits; }

  // Places `count` nodes under `parent` on the path; gives the first one's number and its
  // moved parent (kNotMoved when in order). The last of them ends the path.
  std::uint64_t place(NodeRef parent, std::size_t depth, std::uint64_t count,
                      std::uint64_t& movedParent);

  // The handle of the last node of each level that is still on the current path.
  std::array<NodeRef, 16> m_path{};
  std::size_t m_pathLength = 0;
  std::uint64_t m_next = 0;
  std::uint64_t m_movedCount = 0;
};

}  // namespace vellumar::utilities
