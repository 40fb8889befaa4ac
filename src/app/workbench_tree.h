#pragma once
// The workbench's tree of an X12 file: interchanges, groups, sets, the loops of each set's guide
// and their segments. Children are made when first asked for, so a file of any size opens at once
// and only the sets looked into are walked through their guides.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/workbench_panes.h"
#include "guides/guide.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class WorkbenchTree final : public WorkbenchOutline {
 public:
  enum class Kind : std::uint8_t { Root, Interchange, Group, Set, Loop, Segment };

  // Where the guide puts one row; kNoNode where it does not (or the set has no guide).
  struct RowPlace {
    guides::NodeId segment = guides::kNoNode;
    guides::NodeId loop = guides::kNoNode;
  };

  // The table must outlive the tree.
  explicit WorkbenchTree(const x12::SegmentTable& table);

  // The node's children, made when first asked for.
  std::size_t childCount(NodeIndex node) override;
  NodeIndex child(NodeIndex node, std::size_t i) override;
  // Whether the node has children, without making them.
  bool hasChildren(NodeIndex node) const override;
  NodeIndex parent(NodeIndex node) const override { return m_nodes[node].parent; }
  std::size_t indexInParent(NodeIndex node) const override { return m_nodes[node].indexInParent; }
  Kind kind(NodeIndex node) const { return m_nodes[node].kind; }
  std::size_t firstRow(NodeIndex node) const override { return m_nodes[node].firstRow; }
  std::size_t lastRow(NodeIndex node) const { return m_nodes[node].lastRow; }
  // "Interchange 000000001 (SENDER to RECEIVER)", "Set 837 0001", "2010AA Billing Provider
  // Name", "NM1 Billing Provider Name".
  std::string label(NodeIndex node) const override;

  // The deepest node holding `row`, with the nodes on the way to it made: a segment within a
  // set, else the group or interchange whose envelope the row is.
  NodeIndex nodeOfRow(std::size_t row) override;
  // The row's place in its set's guide; the set is walked when first asked for.
  RowPlace placeOfRow(std::size_t row);
  // The guide's node naming the row's segment: its place in its set's guide, else for an
  // envelope segment (ISA, GS, ST of a set without a guide ...) the envelope's own.
  guides::NodeId segmentOfRow(std::size_t row);

  // The rows validation found in error, ascending; nodes holding one are marked.
  void setErrorRows(std::vector<std::size_t> rows) { m_errorRows = std::move(rows); }
  bool hasError(NodeIndex node) const override;
  bool rowHasError(std::size_t row) const;

 private:
  struct Node {
    Kind kind;
    bool made;
    NodeIndex parent;
    std::uint32_t indexInParent;
    std::size_t firstRow;
    std::size_t lastRow;
    guides::NodeId loop;  // the guide's loop of a Loop node
    std::vector<NodeIndex> children;
  };
  struct SetWalk {
    std::size_t firstRow = 0;
    std::vector<NodeIndex> rowNodes;  // the segment node of each row
    std::vector<RowPlace> places;
  };

  NodeIndex add(Kind kind, NodeIndex parent, std::size_t first, std::size_t last,
                guides::NodeId loop = guides::kNoNode);
  void make(NodeIndex node);
  // Children of kind `kind` that begin at the rows of `starts` within the node's rows.
  void makeRanges(NodeIndex node, Kind kind, const std::vector<std::size_t>& starts,
                  const std::vector<std::size_t>& ends);
  void walkSet(NodeIndex set);
  NodeIndex setOfRow(std::size_t row);

  const x12::SegmentTable& m_table;
  std::vector<Node> m_nodes;
  std::unordered_map<NodeIndex, SetWalk> m_walks;  // by set node
  std::vector<std::size_t> m_errorRows;
};

}  // namespace vellumar::app
