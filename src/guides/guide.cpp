/*
 * Answers look-ups over the generated guide tables: data elements by number, code sets by id,
 * elements within a segment, and steps through the tree of loops and segments. Results are small
 * values made from table records, and a failed look-up gives nullopt, false or kNoNode. Much rests
 * on the order of the tables: sorted data elements and codes, components placed right after their
 * composite, and nodes stored parent first.
 */
#include "guides/guide.h"

#include <algorithm>

namespace vellumar::guides {

std::optional<DataElement> findDataElement(std::string_view number) {
  const data::DataElementRecord* first = data::kDataElements;
  const data::DataElementRecord* last = data::kDataElements + data::kDataElementCount;
  // Sorted by number as text, as the generator writes them.
  const data::DataElementRecord* found = std::lower_bound(
      first, last, number, [](const data::DataElementRecord& entry, std::string_view wanted) {
        // Text order, not numeric: "1271" comes before "66". A table sorted by value would break
        // the search.
        return data::text(entry.number) < wanted;
      });
  // lower_bound gives the first entry not below the number, which may be a different one or the
  // end, so equality is checked here.
  if (found == last || data::text(found->number) != number) return std::nullopt;
  return DataElement{data::text(found->number), data::text(found->type), found->minLength,
                     found->maxLength, data::text(found->name)};
}

// Goes through all the codes in turn and so needs no order, unlike containsSorted.
bool CodeList::contains(std::string_view code) const {
  // Codes are a few characters: compared in place, length first, without a library call.
  const TextRef* codes = data::kCodes + m_range.first;
  for (std::size_t i = 0; i < m_range.count; ++i) {
    if (codes[i].length != code.size()) continue;
    const char* stored = data::kText + codes[i].offset;
    std::size_t n = 0;
    while (n < code.size() && stored[n] == code[n]) ++n;
    if (n == code.size()) return true;
  }
  return false;
}

// Needs codes in ascending text order. The range still open is low up to but not including high:
// among "11", "12", "21", looking for "21" tests index 1, moves low to 2 and matches there. An
// empty list returns false at once.
bool CodeList::containsSorted(std::string_view code) const {
  std::size_t low = 0;
  std::size_t high = m_range.count;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const std::string_view at = (*this)[middle];
    if (at == code) return true;
    if (at < code) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return false;
}

std::optional<CodeSet> findCodeSet(std::string_view id) {
  // Starts at 1 because index 0 stands for no code set, as ElementDef::codeSet also takes it.
  for (std::size_t i = 1; i < data::kCodeSetCount; ++i) {
    const data::CodeSetRecord& set = data::kCodeSets[i];
    if (data::text(set.id) == id) {
      return CodeSet{data::text(set.id), data::text(set.name), data::text(set.dataElement),
                     CodeList(set.codes)};
    }
  }
  return std::nullopt;
}

std::optional<CodeSet> ElementDef::codeSet() const {
  if (m_record->codeSet == 0 || m_record->codeSet >= data::kCodeSetCount) return std::nullopt;
  const data::CodeSetRecord& set = data::kCodeSets[m_record->codeSet];
  return CodeSet{data::text(set.id), data::text(set.name), data::text(set.dataElement),
                 CodeList(set.codes)};
}

// Component 0 asks for the element as a whole; components count from 1. Component entries are
// passed over in the search, so position is matched against whole elements.
std::optional<ElementDef> SegmentDef::element(int position, int component) const {
  const std::size_t count = entryCount();
  for (std::size_t i = 0; i < count; ++i) {
    const ElementDef entry = this->entry(i);
    if (entry.isComponent() || entry.position() != position) continue;
    if (component == 0) return entry;
    if (!entry.isComposite()) {
      // A simple element read as a composite: its first component is the element itself.
      if (component == 1) return entry;
      return std::nullopt;
    }
    // Components follow their composite directly. With a composite of 3 components at entry 4,
    // component 2 is entry 6, and component 4 gives nullopt. The second test keeps the index
    // inside the segment's entries.
    if (component > entry.componentCount() || i + component >= count) return std::nullopt;
    return this->entry(i + component);
  }
  return std::nullopt;
}

// A node's end is the index just past its subtree, and children start right after their parent. A
// loop at 5 with end 9 spans nodes 6 to 8 and has 6 as its first child; with end 6 it is empty.
NodeId Node::firstChild() const {
  if (!isLoop() || m_record->end == m_id + 1) return kNoNode;
  return m_id + 1;
}

NodeId Node::nextSibling() const {
  // The subtree's end is where a sibling would start, but it may already lie outside the parent.
  // With a parent ending at 9, a node whose end is 9 is the last child.
  const NodeId next = m_record->end;
  // Top nodes have no parent to bound them, so the guide that contains the node sets the limit;
  // without it the walk would run on into the next guide's nodes.
  if (m_record->parent == data::kNoParent) {
    // Top nodes of one guide follow each other up to the guide's end.
    for (std::size_t g = 0; g < data::kGuideCount; ++g) {
      const data::GuideRecord& guide = data::kGuides[g];
      if (m_id >= guide.firstNode && m_id < guide.firstNode + guide.nodeCount) {
        return next < guide.firstNode + guide.nodeCount ? next : kNoNode;
      }
    }
    return kNoNode;
  }
  return next < data::kNodes[m_record->parent].end ? next : kNoNode;
}

std::size_t guideCount() {
  return data::kGuideCount;
}

}  // namespace vellumar::guides
