#pragma once
// The envelope tree of the file information scan, kept compactly for the window: a CLM or CLP
// segment's field nodes are derived on demand from the segment's text, stored once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/information_sink.h"

namespace vellumar::utilities {

class InformationTree final : public InformationSink {
 public:
  // A node, stored or derived (a field node); ids stay valid as the tree grows.
  using NodeId = NodeRef;
  static constexpr NodeId kRoot = 0;
  static constexpr NodeId kNoNode = InformationSink::kNoNode;

  explicit InformationTree(std::string_view rootText = {});
  InformationTree(InformationTree&&) = default;
  InformationTree& operator=(InformationTree&&) = default;

  // Every node of the tree, field nodes included.
  std::size_t nodeCount() const { return m_nodeCount; }
  std::string text(NodeId node) const;
  // kNoNode for the root.
  NodeId parent(NodeId node) const;
  std::size_t childCount(NodeId node) const;
  // The node's child at `index`, counted from 0 in the order added; kNoNode outside.
  NodeId childAt(NodeId node, std::size_t index) const;
  // The node's own index among its parent's children (0 for the root).
  std::size_t indexInParent(NodeId node) const;

  // Replaces the root's text.
  NodeRef addRoot(std::string_view text) override;
  // Adds a last child; a missing parent (kNoNode) adds nothing and gives kNoNode.
  NodeRef add(NodeRef parent, std::string_view text) override;
  void addFields(NodeRef parent, FieldNodes kind, std::string_view segment,
                 char elementSeparator) override;

 private:
  using Index = std::uint32_t;
  static constexpr Index kNone = ~Index{0};

  // A stored node: a plain node, or the segment behind a run of field nodes. A large file's
  // tree holds millions, so it is kept small.
  struct Node {
    Index text;  // see TextRef
    Index textLength;
    Index parent;
    Index children;     // index into m_children, kNone while a leaf
    Index fieldRows;    // the field nodes it stands for; 0 for a plain node
    std::uint8_t kind;  // a FieldNodes
    char separator;
  };
  // One stored child and the row it starts at under its parent.
  struct Entry {
    Index node;
    Index firstRow;
  };
  // Most parents (a subscriber with its one claim) have one child, held without a vector.
  struct Children {
    Entry first{kNone, 0};
    std::vector<Entry> rest;
    Index rows = 0;
  };

  static Index stored(NodeId node) { return static_cast<Index>(node); }
  // For a field node, its rank among its segment's field nodes plus 1; 0 for a stored node.
  static Index fieldRank(NodeId node) { return static_cast<Index>(node >> 32); }
  static NodeId fieldNode(Index group, Index rank) { return (NodeId{rank + 1} << 32) | group; }

  // A kept text's place: its block above kOffsetBits, its offset in the block below. A text
  // longer than a block gets a block of its own.
  static constexpr unsigned kOffsetBits = 20;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kOffsetBits;
  static constexpr std::size_t kMaxBlocks = std::size_t{1} << (32 - kOffsetBits);

  std::string_view textOf(const Node& node) const;
  // Copies the text into the blocks; false (and no copy) once 4 GB of texts are kept, for a
  // file far larger than memory: its further nodes then show no text.
  bool keep(std::string_view text, Index& ref);
  Index store(Index parent, std::string_view text, Index fieldRows, FieldNodes kind,
              char separator);
  const Entry& entryFor(const Children& children, std::size_t row) const;

  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_blockUsed = 0;
  std::size_t m_blockCapacity = 0;
  static constexpr std::size_t kSharedTextLength = 16;
  struct RecentText {
    std::string_view text;
    Index ref = 0;
  };
  std::array<RecentText, 8> m_recentShort{};
  std::size_t m_nextShort = 0;
  std::deque<Node> m_nodes;
  std::deque<Children> m_children;
  std::size_t m_nodeCount = 1;
};

}  // namespace vellumar::utilities
