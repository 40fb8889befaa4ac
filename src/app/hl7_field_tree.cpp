/*
 * Grows a tree over the text of one segment, a level at a time as nodes are asked about. All nodes
 * sit in one vector and name each other by index; expanding a node appends its children as one
 * unbroken run, so a child's id is the run's start plus its row. Labels and code meanings climb
 * the parent links to find the field a node belongs to.
 */
#include "app/hl7_field_tree.h"

#include "hl7/hl7_escapes.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_tables.h"

namespace vellumar::app {

using hl7::FieldPart;
using hl7::PartLevel;

// m_identifier is declared before m_delimiters, so delimiters.field is read before the move
// empties the parameter. The root is its own parent, which ends every climb at kRoot.
Hl7FieldTree::Hl7FieldTree(std::string_view segment, hl7::Hl7Delimiters delimiters,
                           std::size_t version)
    : m_segment(segment),
      m_identifier(hl7::segmentIdentifier(segment, delimiters.field)),
      m_delimiters(std::move(delimiters)),
      m_version(version) {
  m_nodes.push_back(Node{kRoot, 0, FieldPart{}, false, 0, 0});
}

// Const to callers, yet it appends to the mutable m_nodes, so a reference to a node may not
// survive a call. A node without parts is marked expanded as well and is not worked out again.
void Hl7FieldTree::expand(NodeId node) const {
  if (m_nodes[node].expanded) return;
  std::vector<FieldPart> parts;
  if (node == kRoot) {
    // The top rows: one per piece, the identifier first, as the segment view lists them; a
    // header's first field (MSH-1, FHS-1, BHS-1), the separator itself, has no piece of its own.
    const bool msh = hl7::isHeaderSegment(m_identifier);
    const std::vector<std::size_t> starts = hl7::pieceStarts(m_segment, m_delimiters.field);
    parts.reserve(starts.size());
    for (std::size_t p = 1; p <= starts.size(); ++p) {
      // A piece ends one character before the next one starts, which leaves out the separator; the
      // last runs to the end of the segment. In "PID|1|X" the starts are 0, 4 and 6, so the first
      // piece ends at 3 and the last at 7.
      const std::size_t end = p < starts.size() ? starts[p] - 1 : m_segment.size();
      // In a header, piece 1 is field 0 and piece 2 is already field 2, because field 1 is the
      // separator between them. Elsewhere the number is one less than the piece: in a PID segment,
      // piece 2 is PID-1.
      const std::size_t field = msh ? (p == 1 ? 0 : p) : p - 1;
      const hl7::FieldDefinition definition = hl7::fieldDefinition(m_identifier, field, m_version);
      FieldPart part;
      part.level = PartLevel::Field;
      part.number = field;
      part.name = field == 0 ? std::string_view("Segment Name") : definition.name;
      part.dataType = definition.dataType;
      part.value = m_segment.substr(starts[p - 1], end - starts[p - 1]);
      parts.push_back(part);
    }
  } else if (m_nodes[node].part.number > 0 || m_nodes[node].part.level != PartLevel::Field) {
    // The identifier row, a Field numbered 0, does not come here and so has no children.
    parts = hl7::partsBelow(m_identifier, m_nodes[node].part, m_delimiters, m_version);
  }
  const NodeId first = m_nodes.size();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    m_nodes.push_back(Node{node, k, parts[k], false, 0, 0});
  }
  // The reference is taken only after the appends, since push_back may move the whole vector.
  Node& expanded = m_nodes[node];
  expanded.expanded = true;
  expanded.firstChild = first;
  expanded.childCount = parts.size();
}

std::size_t Hl7FieldTree::childCount(NodeId node) const {
  if (node >= m_nodes.size()) return 0;
  expand(node);
  return m_nodes[node].childCount;
}

Hl7FieldTree::NodeId Hl7FieldTree::childAt(NodeId node, std::size_t k) const {
  // The count is asked first because it expands the node, which sets firstChild. kRoot serves as
  // "no such child", as the root is never anyone's child.
  return k < childCount(node) ? m_nodes[node].firstChild + k : kRoot;
}

Hl7FieldTree::NodeId Hl7FieldTree::parentOf(NodeId node) const {
  return node < m_nodes.size() ? m_nodes[node].parent : kRoot;
}

std::size_t Hl7FieldTree::rowOf(NodeId node) const {
  return node < m_nodes.size() ? m_nodes[node].row : 0;
}

// Climbs until the parent is the root. There is no range check here, so callers must pass a node
// that exists.
std::size_t Hl7FieldTree::fieldNumberOf(NodeId node) const {
  while (node != kRoot && m_nodes[node].parent != kRoot) node = m_nodes[node].parent;
  return node == kRoot ? 0 : m_nodes[node].part.number;
}

std::string Hl7FieldTree::label(NodeId node) const {
  if (node == kRoot || node >= m_nodes.size()) return {};
  const FieldPart& part = m_nodes[node].part;
  if (part.level == PartLevel::Field && part.number == 0) return std::string(m_identifier);
  std::string text(m_identifier);
  text += '-';
  text += std::to_string(fieldNumberOf(node));
  // The path from the field down, as HL7 tools write it.
  std::vector<const FieldPart*> path;
  // Collects the parts from the node upwards and stops short of the field, whose number is already
  // in the text. For component 1 of repetition 2 of PID-5 the path holds the component, then the
  // repetition; read backwards it adds "(2)" and ".1", giving "PID-5(2).1".
  for (NodeId at = node; at != kRoot && m_nodes[at].parent != kRoot; at = m_nodes[at].parent) {
    path.push_back(&m_nodes[at].part);
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if ((*it)->level == PartLevel::Repetition) {
      text += '(' + std::to_string((*it)->number) + ')';
    } else {
      text += '.' + std::to_string((*it)->number);
    }
  }
  return text;
}

std::string_view Hl7FieldTree::name(NodeId node) const {
  return node < m_nodes.size() ? m_nodes[node].part.name : std::string_view();
}

std::string_view Hl7FieldTree::dataType(NodeId node) const {
  return node < m_nodes.size() ? m_nodes[node].part.dataType : std::string_view();
}

std::string Hl7FieldTree::value(NodeId node) const {
  if (node == kRoot || node >= m_nodes.size()) return {};
  const FieldPart& part = m_nodes[node].part;
  // These header fields hold the delimiter characters themselves, so decoding them as escapes
  // would spoil them.
  const bool encodingCharacters =
      part.level == PartLevel::Field && part.number <= 2 && hl7::isHeaderSegment(m_identifier);
  if (encodingCharacters || childCount(node) > 0) return std::string(part.value);
  return hl7::decodeEscapes(part.value, m_delimiters);
}

std::string_view Hl7FieldTree::meaning(NodeId node) const {
  if (node == kRoot || node >= m_nodes.size()) return {};
  const FieldPart& part = m_nodes[node].part;
  if (part.level != PartLevel::Field && part.level != PartLevel::Repetition) return {};
  const std::size_t field = fieldNumberOf(node);
  if (field == 0) return {};
  const hl7::FieldDefinition definition = hl7::fieldDefinition(m_identifier, field, m_version);
  const char repetition = m_delimiters.repetition.empty() ? '\0' : m_delimiters.repetition[0];
  const char component = m_delimiters.component.empty() ? '\0' : m_delimiters.component[0];
  // A field is cut to its first repetition, while a repetition is already single; the next step
  // keeps the first component. With the usual delimiters, "A^B~C^D" becomes "A^B" and then "A",
  // the code looked up.
  std::string_view code =
      part.level == PartLevel::Field ? hl7::pieceOf(part.value, 1, repetition) : part.value;
  code = hl7::pieceOf(code, 1, component);
  return code.empty() ? std::string_view() : hl7::codeDescription(definition.table, code);
}

}  // namespace vellumar::app
