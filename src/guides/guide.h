#pragma once
// The implementation guides as a read-only model: guides, their trees of loops and segments, the
// segments' elements, code lists and syntax rules, and the data element dictionary.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "guides/guide_tables.h"

namespace vellumar::guides {

// R required, S situational, N not used: as the guides write them.
enum class Usage : char { kRequired = 'R', kSituational = 'S', kNotUsed = 'N' };

// A data element of the dictionary: number ("67", "I01"), type (AN, ID, N0..N9, R, DT, TM, B)
// and length bounds.
struct DataElement {
  std::string_view number;
  std::string_view type;
  int minLength = 0;
  int maxLength = 0;
  std::string_view name;
};

// The dictionary entry of a data element number; nullopt for a number it does not hold (the
// composites C0xx among them).
std::optional<DataElement> findDataElement(std::string_view number);

// A list of valid codes, in the guide's order.
class CodeList {
 public:
  CodeList() = default;
  explicit CodeList(std::uint32_t index) : m_range(data::kCodeLists[index]) {}
  std::size_t size() const { return m_range.count; }
  bool empty() const { return m_range.count == 0; }
  std::string_view operator[](std::size_t i) const {
    return data::text(data::kCodes[m_range.first + i]);
  }
  bool contains(std::string_view code) const;
  // The same for a list in sorted order (the external code sets), by halving.
  bool containsSorted(std::string_view code) const;

 private:
  Range m_range{0, 0};
};

// A code set kept outside the guides (states, country, place of service ...), named by elements;
// its codes are sorted.
struct CodeSet {
  std::string_view id;
  std::string_view name;
  std::string_view dataElement;
  CodeList codes;
};
std::optional<CodeSet> findCodeSet(std::string_view id);

// A syntax rule of a segment: P paired, R at least one, C conditional, E only one, L list
// conditional; positions are element positions (P0809: 8 and 9).
struct SyntaxRule {
  char kind;
  const std::uint8_t* positions;
  std::size_t count;
};

// An element or a composite of a segment, or a component of a composite.
class ElementDef {
 public:
  explicit ElementDef(const data::ElementRecord* record) : m_record(record) {}
  std::string_view ref() const { return data::text(m_record->ref); }  // NM109, CLM05-01
  std::string_view name() const { return data::text(m_record->name); }
  std::string_view dataElement() const { return data::text(m_record->dataElement); }
  Usage usage() const { return static_cast<Usage>(m_record->usage); }
  // The element's position in the segment, or the component's in its composite, from 1.
  int position() const { return m_record->position; }
  bool isComponent() const { return m_record->component != 0; }
  bool isComposite() const { return m_record->componentCount != 0; }
  int componentCount() const { return m_record->componentCount; }
  // How often the element may repeat (1 for most; 0 unbounded).
  std::uint32_t repeat() const { return m_record->repeat; }
  // The valid codes the guide lists here; empty when it lists none.
  CodeList codes() const { return CodeList(m_record->codes); }
  // The external code set named instead of a list, if any.
  std::optional<CodeSet> codeSet() const;
  // A pattern the value must match (a regular expression), or empty.
  std::string_view pattern() const { return data::text(m_record->pattern); }
  // Type and length from the dictionary.
  std::optional<DataElement> dictionary() const { return findDataElement(dataElement()); }
  const data::ElementRecord* record() const { return m_record; }

 private:
  const data::ElementRecord* m_record;
};

// A segment where the guide places it: its name there, usage, position, maximum use, elements.
class SegmentDef {
 public:
  explicit SegmentDef(std::uint32_t index) : m_record(&data::kSegments[index]) {}
  std::string_view id() const { return data::text(m_record->id); }
  std::string_view name() const { return data::text(m_record->name); }
  Usage usage() const { return static_cast<Usage>(m_record->usage); }
  int position() const { return m_record->position; }
  // 0: unbounded.
  std::uint32_t maxUse() const { return m_record->maxUse; }

  // Every entry in order: elements, each composite followed by its components.
  std::size_t entryCount() const { return data::kElementLists[m_record->elements].count; }
  ElementDef entry(std::size_t i) const { return ElementDef(firstEntry() + i); }
  // The entries as stored, entryCount() of them.
  const data::ElementRecord* firstEntry() const {
    return &data::kElements[data::kElementLists[m_record->elements].first];
  }
  // The element at `position` (from 1), or component `component` (from 1) of the composite
  // there; nullopt beyond what the guide defines. Component 0 gives the element or composite.
  std::optional<ElementDef> element(int position, int component = 0) const;

  std::size_t syntaxRuleCount() const { return data::kSyntaxLists[m_record->syntax].count; }
  SyntaxRule syntaxRule(std::size_t i) const {
    const data::SyntaxRecord& rule =
        data::kSyntaxRules[data::kSyntaxLists[m_record->syntax].first + i];
    return {rule.kind, rule.positions, rule.count};
  }

  // The element whose codes tell this segment from others of its identifier in one loop (NM101,
  // HL03, DTP01 ...): position 0 when the guide gives none.
  int keyPosition() const { return m_record->keyPosition; }
  int keyComponent() const { return m_record->keyComponent; }
  CodeList keyCodes() const { return CodeList(m_record->keyCodes); }

 private:
  const data::SegmentRecord* m_record;
};

// A loop of a guide: 2000A, 2300 ... (or an envelope loop ISA_LOOP .. ST_LOOP, or a table
// wrapper HEADER / DETAIL / FOOTER that no segment opens).
class LoopDef {
 public:
  explicit LoopDef(std::uint32_t index) : m_record(&data::kLoops[index]) {}
  std::string_view id() const { return data::text(m_record->id); }
  std::string_view name() const { return data::text(m_record->name); }
  Usage usage() const { return static_cast<Usage>(m_record->usage); }
  int position() const { return m_record->position; }
  // How often the loop may repeat where it stands; 0: unbounded.
  std::uint32_t repeat() const { return m_record->repeat; }
  LoopKind kind() const { return m_record->kind; }
  bool isWrapper() const { return m_record->kind == LoopKind::kWrapper; }

 private:
  const data::LoopRecord* m_record;
};

// A node of a guide's tree: a loop or a segment, named by its index among every guide's nodes.
using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

class Node {
 public:
  explicit Node(NodeId id) : m_id(id), m_record(&data::kNodes[id]) {}
  NodeId id() const { return m_id; }
  bool isLoop() const { return m_record->loop; }
  bool isSegment() const { return !m_record->loop; }
  LoopDef loop() const { return LoopDef(m_record->definition); }           // for a loop
  SegmentDef segment() const { return SegmentDef(m_record->definition); }  // for a segment
  // The loop holding this node; kNoNode at the top of the guide.
  NodeId parent() const { return m_record->parent; }
  int depth() const { return m_record->depth; }
  // Children of a loop: first child, then each child's next sibling, until kNoNode.
  NodeId firstChild() const;
  NodeId nextSibling() const;
  // One past the last node under this one.
  NodeId subtreeEnd() const { return m_record->end; }
  // Usage of the node in its parent.
  Usage usage() const { return isLoop() ? loop().usage() : segment().usage(); }

 private:
  NodeId m_id;
  const data::NodeRecord* m_record;
};

// One implementation guide (one map): 837P 005010X222A1, 835 005010X221A1 ...
class Guide {
 public:
  explicit Guide(std::uint32_t index) : m_index(index), m_record(&data::kGuides[index]) {}
  std::uint32_t index() const { return m_index; }
  std::string_view name() const { return data::text(m_record->name); }
  std::string_view setId() const { return data::text(m_record->setId); }  // ST01: "837"
  std::string_view fileName() const { return data::text(m_record->file); }
  // Nodes firstNode() .. endNode() - 1, in the guide's order; the first is the top loop.
  NodeId firstNode() const { return m_record->firstNode; }
  NodeId endNode() const { return m_record->firstNode + m_record->nodeCount; }
  bool holds(NodeId node) const { return node >= firstNode() && node < endNode(); }

  friend bool operator==(const Guide& a, const Guide& b) { return a.m_index == b.m_index; }

 private:
  std::uint32_t m_index;
  const data::GuideRecord* m_record;
};

std::size_t guideCount();

}  // namespace vellumar::guides
