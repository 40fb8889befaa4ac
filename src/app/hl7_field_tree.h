#pragma once
// One HL7 segment as a tree for the field view: its fields, then their repetitions, components
// and subcomponents, each with its own label, name, value and meaning, made when first asked for.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_file.h"

namespace vellumar::app {

class Hl7FieldTree {
 public:
  using NodeId = std::size_t;
  static constexpr NodeId kRoot = 0;

  // The segment's text must outlive the tree.
  Hl7FieldTree(std::string_view segment, hl7::Hl7Delimiters delimiters, std::size_t version);

  std::size_t childCount(NodeId node) const;
  NodeId childAt(NodeId node, std::size_t k) const;  // k from 0
  NodeId parentOf(NodeId node) const;
  std::size_t rowOf(NodeId node) const;  // its place among its parent's children, from 0

  // "PID-5", "PID-5(2)", "PID-5.1", "PID-5.1.2"; the identifier itself for its own row.
  std::string label(NodeId node) const;
  std::string_view name(NodeId node) const;
  // The text as it stands where the part divides further, else decoded.
  std::string value(NodeId node) const;
  // The text of a coded field's code (its first component) in the field's table.
  std::string_view meaning(NodeId node) const;
  std::string_view dataType(NodeId node) const;

 private:
  struct Node {
    NodeId parent;
    std::size_t row;
    hl7::FieldPart part;
    bool expanded = false;
    NodeId firstChild = 0;
    std::size_t childCount = 0;
  };
  void expand(NodeId node) const;
  // The field number of the top-level node a node is under.
  std::size_t fieldNumberOf(NodeId node) const;

  std::string_view m_segment;
  std::string_view m_identifier;
  hl7::Hl7Delimiters m_delimiters;
  std::size_t m_version;
  mutable std::vector<Node> m_nodes;
};

}  // namespace vellumar::app
