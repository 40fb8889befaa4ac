#pragma once
// The workbench's tree of an HL7 file: its messages, their segments, and each segment's fields
// with their repetitions, components and subcomponents. Children are made when first asked for;
// segments outside every message (batch headers and trailers) stand beside the messages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hl7_workbench_parts.h"
#include "app/workbench_panes.h"
#include "hl7/hl7_file.h"

namespace vellumar::app {

class Hl7WorkbenchTree final : public WorkbenchOutline {
 public:
  enum class Kind : std::uint8_t { Root, Message, Segment, Part };

  // The segments must outlive the tree.
  explicit Hl7WorkbenchTree(const hl7::Hl7Segments& segments);

  std::size_t childCount(NodeIndex node) override;
  NodeIndex child(NodeIndex node, std::size_t i) override;
  bool hasChildren(NodeIndex node) const override;
  NodeIndex parent(NodeIndex node) const override { return m_nodes[node].parent; }
  std::size_t indexInParent(NodeIndex node) const override { return m_nodes[node].indexInParent; }
  std::size_t firstRow(NodeIndex node) const override { return m_nodes[node].row; }
  // "Message 1 ADT^A01 MSG00001", "PID Patient Information", "PID-5 Patient Name: DOE^JOHN".
  std::string label(NodeIndex node) const override;
  NodeIndex nodeOfRow(std::size_t row) override;
  bool hasError(NodeIndex) const override { return false; }
  // "PID-5.1" for a part; empty for a message or a segment.
  std::string elementRef(NodeIndex node) const override;
  Kind kind(NodeIndex node) const { return m_nodes[node].kind; }

 private:
  static constexpr std::uint32_t kNoPart = UINT32_MAX;
  struct Node {
    Kind kind;
    bool made;
    NodeIndex parent;
    std::uint32_t indexInParent;
    std::size_t row;     // the segment (the message's MSH)
    std::uint32_t part;  // of m_parts, for a Part
    NodeIndex firstChild;
    std::uint32_t childCount;
  };

  void make(NodeIndex node);
  void add(Kind kind, NodeIndex parent, std::size_t row, std::uint32_t part = kNoPart);
  void addParts(NodeIndex parent, const Hl7PartList& list);
  Hl7SegmentParts partsOf(std::size_t row) const;
  // The root's child holding the row: a message, or a segment outside every message.
  NodeIndex topOfRow(std::size_t row);

  const hl7::Hl7Segments& m_segments;
  std::vector<Node> m_nodes;
  std::vector<Hl7Part> m_parts;
};

}  // namespace vellumar::app
