#include "guides/guide_walk.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "x12/elements.h"
#include "x12/segment_table.h"

namespace vellumar::guides {
namespace {

constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;

// An identifier of up to three characters as one number, so that the walk compares numbers.
std::uint32_t packIdentifier(std::string_view id) {
  if (id.empty() || id.size() > 3) return kNoKey;
  std::uint32_t key = static_cast<std::uint32_t>(id.size()) << 24;
  for (std::size_t i = 0; i < id.size(); ++i) {
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(id[i])) << (16 - 8 * i);
  }
  return key;
}

// Every segment node's packed identifier (kNoKey for loops), made once for the program.
const std::vector<std::uint32_t>& nodeKeys() {
  static const std::vector<std::uint32_t> keys = [] {
    std::vector<std::uint32_t> made(data::kNodeCount, kNoKey);
    for (std::size_t i = 0; i < data::kNodeCount; ++i) {
      if (!data::kNodes[i].loop) {
        made[i] = packIdentifier(data::text(data::kSegments[data::kNodes[i].definition].id));
      }
    }
    return made;
  }();
  return keys;
}

}  // namespace

// For each loop (and the top of each guide), its children that a segment of an identifier can
// be placed at or open: segments of that identifier, loops whose first segment has it, table
// wrappers holding either. The walk looks at those children only, in order.
class ChildIndex {
 public:
  ChildIndex() {
    const std::vector<std::uint32_t>& keys = nodeKeys();
    std::unordered_map<std::uint64_t, std::vector<NodeId>> lists;
    for (std::size_t g = 0; g < data::kGuideCount; ++g) {
      const data::GuideRecord& guide = data::kGuides[g];
      const NodeId end = guide.firstNode + guide.nodeCount;
      for (NodeId node = guide.firstNode; node < end; ++node) {
        const data::NodeRecord& record = data::kNodes[node];
        const std::uint32_t parent = record.parent == data::kNoParent
                                         ? kTopOfGuide | static_cast<std::uint32_t>(g)
                                         : record.parent;
        std::vector<std::uint32_t> entryKeys;
        collectEntryKeys(node, keys, entryKeys);
        for (std::uint32_t key : entryKeys) {
          std::vector<NodeId>& list = lists[tag(parent, key)];
          if (list.empty() || list.back() != node) list.push_back(node);
        }
      }
    }
    // Open addressing over twice as many slots as lists: a lookup is a multiplication and a
    // probe or two.
    while ((std::size_t{1} << m_bits) < lists.size() * 2) ++m_bits;
    m_slots.assign(std::size_t{1} << m_bits, Slot{kEmpty, 0, 0});
    for (auto& [key, list] : lists) {
      std::size_t at = slotOf(key);
      while (m_slots[at].tag != kEmpty) at = (at + 1) & (m_slots.size() - 1);
      m_slots[at] = Slot{key, static_cast<std::uint32_t>(m_children.size()),
                         static_cast<std::uint32_t>(list.size())};
      m_children.insert(m_children.end(), list.begin(), list.end());
    }
  }

  static constexpr std::uint32_t kTopOfGuide = 0x80000000u;

  // The children of `parent` (a loop, or kTopOfGuide | guide index) for `key`, ascending.
  std::pair<const NodeId*, const NodeId*> children(std::uint32_t parent, std::uint32_t key) const {
    const std::uint64_t wanted = tag(parent, key);
    for (std::size_t at = slotOf(wanted);; at = (at + 1) & (m_slots.size() - 1)) {
      const Slot& slot = m_slots[at];
      if (slot.tag == wanted) {
        const NodeId* first = m_children.data() + slot.first;
        return {first, first + slot.count};
      }
      if (slot.tag == kEmpty) return {nullptr, nullptr};
    }
  }

 private:
  static std::uint64_t tag(std::uint32_t parent, std::uint32_t key) {
    return (std::uint64_t{parent} << 32) | key;
  }
  // The identifiers a segment could be placed at `node` with, or enter it by.
  static void collectEntryKeys(NodeId node, const std::vector<std::uint32_t>& keys,
                               std::vector<std::uint32_t>& out) {
    const data::NodeRecord& record = data::kNodes[node];
    if (!record.loop) {
      out.push_back(keys[node]);
      return;
    }
    if (record.end == node + 1) return;
    if (data::kLoops[record.definition].kind != LoopKind::kWrapper) {
      if (!data::kNodes[node + 1].loop) out.push_back(keys[node + 1]);
      return;
    }
    for (NodeId child = node + 1; child < record.end; child = data::kNodes[child].end) {
      collectEntryKeys(child, keys, out);
    }
  }

  struct Slot {
    std::uint64_t tag;
    std::uint32_t first;
    std::uint32_t count;
  };
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  std::size_t slotOf(std::uint64_t tag) const {
    return static_cast<std::size_t>((tag * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
  }

  unsigned m_bits = 4;
  std::vector<Slot> m_slots;
  std::vector<NodeId> m_children;
};

namespace {

const ChildIndex& childIndex() {
  static const ChildIndex index;
  return index;
}

// Component `component` (from 1) of an element; the element itself for 0.
std::string_view componentOf(std::string_view element, int component, char separator) {
  if (component == 0) return element;
  std::size_t begin = 0;
  for (int n = 1; n < component; ++n) {
    const std::size_t next = element.find(separator, begin);
    if (next == std::string_view::npos) return {};
    begin = next + 1;
  }
  const std::size_t end = element.find(separator, begin);
  return element.substr(begin,
                        end == std::string_view::npos ? element.size() - begin : end - begin);
}

}  // namespace

struct GuideWalker::Candidate {
  Candidate(std::uint32_t packed, std::string_view segment, const x12::Delimiters& separators)
      : key(packed), text(segment), delimiters(&separators) {}

  std::uint32_t key;
  std::string_view text;
  const x12::Delimiters* delimiters;
  // Elements 1 .. 3 (the only ones the guides key on) at [1] .. [3], read when first asked for:
  // most segments are told by their identifier alone. Left unset until read: the walk makes a
  // candidate for every row.
  struct Span {
    const char* data;
    std::size_t size;
  };
  mutable std::array<Span, 4> elements;
  mutable int read = 0;

  std::string_view value(int position, int component) const {
    if (position < 1 || position > 3) {
      return componentOf(
          x12::element(text, static_cast<std::size_t>(position), delimiters->elementSeparator),
          component, delimiters->subElementSeparator);
    }
    if (read < position) readUpTo(position);
    const Span element = elements[static_cast<std::size_t>(position)];
    return componentOf(std::string_view(element.data, element.size), component,
                       delimiters->subElementSeparator);
  }

 private:
  void readUpTo(int position) const {
    const char separator = delimiters->elementSeparator;
    const char* end = text.data() + text.size();
    // The separator before element `read + 1`: after element `read`, or the first one.
    const char* at =
        read == 0 ? static_cast<const char*>(std::memchr(text.data(), separator, text.size()))
                  : elements[static_cast<std::size_t>(read)].data +
                        elements[static_cast<std::size_t>(read)].size;
    while (read < position) {
      ++read;
      if (at == nullptr || at >= end) {
        elements[static_cast<std::size_t>(read)] = Span{nullptr, 0};
        at = nullptr;
        continue;
      }
      const char* next = at + 1;
      while (next < end && *next != separator) ++next;
      elements[static_cast<std::size_t>(read)] =
          Span{at + 1, static_cast<std::size_t>(next - at - 1)};
      at = next;
    }
  }
};

GuideWalker::GuideWalker(Guide guide, WalkObserver* observer)
    : m_guide(guide), m_observer(observer), m_index(&childIndex()), m_keys(nodeKeys().data()) {
  reset();
}

void GuideWalker::reset() {
  m_depth = 0;
  m_frames[0] = Frame{kNoNode, kNoNode, 0, 1};
}

void GuideWalker::resumeAtGroup() {
  reset();
  // The top loop (ISA_LOOP) opened by its ISA, then its GS_LOOP opened by its GS.
  const NodeId top = m_guide.firstNode();
  const Node isaLoop(top);
  if (!isaLoop.isLoop()) return;
  m_frames[0].cursor = top;
  m_frames[0].uses = 1;
  const NodeId isa = isaLoop.firstChild();
  m_frames[++m_depth] = Frame{top, isa, 1, 1};
  for (NodeId child = isa; child != kNoNode; child = Node(child).nextSibling()) {
    const Node node(child);
    if (node.isLoop() && !node.loop().isWrapper()) {
      m_frames[m_depth].cursor = child;
      m_frames[++m_depth] = Frame{child, node.firstChild(), 1, 1};
      return;
    }
  }
}

NodeId GuideWalker::childrenBegin(NodeId loop) const {
  return loop == kNoNode ? m_guide.firstNode() : loop + 1;
}

NodeId GuideWalker::childrenEnd(NodeId loop) const {
  return loop == kNoNode ? m_guide.endNode() : data::kNodes[loop].end;
}

bool GuideWalker::matches(NodeId segment, const Candidate& candidate) const {
  if (m_keys[segment] != candidate.key) return false;
  const data::SegmentRecord& record = data::kSegments[data::kNodes[segment].definition];
  if (record.keyPosition == 0) return true;
  return CodeList(record.keyCodes)
      .contains(candidate.value(record.keyPosition, record.keyComponent));
}

bool GuideWalker::opens(NodeId loop, const Candidate& candidate, Path& path) const {
  const data::NodeRecord& record = data::kNodes[loop];
  if (record.end == loop + 1) return false;  // an empty loop (FOOTER)
  if (data::kLoops[record.definition].kind == LoopKind::kWrapper) {
    return searchChildren(loop, loop + 1, record.end, false, candidate, path);
  }
  const NodeId first = loop + 1;
  if (data::kNodes[first].loop || !matches(first, candidate)) return false;
  path.nodes[path.size++] = first;
  return true;
}

bool GuideWalker::searchChildren(NodeId loop, NodeId from, NodeId end, bool skipOpener,
                                 const Candidate& candidate, Path& path) const {
  if (path.size >= kMaxDepth) return false;
  const std::size_t at = path.size;
  const std::uint32_t parent = loop == kNoNode ? ChildIndex::kTopOfGuide | m_guide.index() : loop;
  const auto [first, last] = m_index->children(parent, candidate.key);
  for (const NodeId* next = first; next != last; ++next) {
    const NodeId child = *next;
    if (child < from || child >= end || (skipOpener && child == loop + 1)) continue;
    path.size = at + 1;
    path.nodes[at] = child;
    if (data::kNodes[child].loop) {
      if (opens(child, candidate, path)) return true;
    } else if (matches(child, candidate)) {
      return true;
    }
  }
  path.size = at;
  return false;
}

bool GuideWalker::searchLevel(std::size_t level, bool fromStart, const Candidate& candidate,
                              Path& path) const {
  const Frame& frame = m_frames[level];
  const NodeId from =
      frame.cursor == kNoNode || fromStart ? childrenBegin(frame.loop) : frame.cursor;
  // A loop's first segment opens it: coming again it begins a new iteration, found one level up.
  const bool skipOpener =
      frame.loop != kNoNode &&
      data::kLoops[data::kNodes[frame.loop].definition].kind != LoopKind::kWrapper;
  path.size = 0;
  return searchChildren(frame.loop, from, childrenEnd(frame.loop), skipOpener, candidate, path);
}

void GuideWalker::reportSkipped(NodeId loop, NodeId from, NodeId to) const {
  for (NodeId child = from; child < to; child = data::kNodes[child].end) {
    if (Node(child).usage() == Usage::kRequired) m_observer->missingRequired(child, loop);
  }
}

void GuideWalker::popTo(std::size_t level) {
  while (m_depth > level) {
    const Frame& frame = m_frames[m_depth];
    if (m_observer != nullptr) {
      const NodeId after =
          frame.cursor == kNoNode ? childrenBegin(frame.loop) : data::kNodes[frame.cursor].end;
      reportSkipped(frame.loop, after, childrenEnd(frame.loop));
      m_observer->loopEnded(frame.loop, frame.iteration);
    }
    --m_depth;
  }
}

SegmentPlace GuideWalker::place(std::string_view identifier, std::string_view text,
                                const x12::Delimiters& delimiters) {
  // Not placed: the segment stands in the loop open now, which the walk does not leave.
  SegmentPlace stray;
  stray.loop = m_frames[m_depth].loop;
  const Candidate candidate(packIdentifier(identifier), text, delimiters);
  if (candidate.key == kNoKey) return stray;

  // In order, from the innermost loop outwards.
  Path path;
  std::size_t level = m_depth + 1;
  bool found = false;
  while (level > 0 && !found) {
    --level;
    found = searchLevel(level, false, candidate, path);
  }
  // Namesakes told apart by a qualifier (DTM*050 before DTM*232) may come in another order than
  // the guide's: the innermost loop's segments of the identifier used last, from its beginning.
  bool outOfOrder = false;
  if (!found) {
    const NodeId last = m_frames[m_depth].cursor;
    if (last != kNoNode && !data::kNodes[last].loop && m_keys[last] == candidate.key) {
      level = m_depth;
      found = outOfOrder = searchLevel(level, true, candidate, path) && path.size == 1;
    }
  }
  if (!found) return stray;

  popTo(level);
  Frame& frame = m_frames[level];
  const NodeId first = path.nodes[0];
  if (frame.cursor == first) {
    ++frame.uses;
  } else {
    if (m_observer != nullptr) {
      const NodeId from =
          frame.cursor == kNoNode ? childrenBegin(frame.loop) : data::kNodes[frame.cursor].end;
      reportSkipped(frame.loop, from, first);
    }
    frame.cursor = first;
    frame.uses = 1;
  }
  std::uint32_t iteration = frame.uses;
  for (std::size_t i = 0; i + 1 < path.size; ++i) {
    const NodeId loop = path.nodes[i];
    const NodeId next = path.nodes[i + 1];
    if (m_observer != nullptr) reportSkipped(loop, loop + 1, next);
    m_frames[++m_depth] = Frame{loop, next, 1, iteration};
    iteration = 1;
  }
  const Frame& holder = m_frames[m_depth];
  SegmentPlace result;
  result.segment = path.nodes[path.size - 1];
  result.loop = holder.loop;
  result.occurrence = holder.uses;
  result.loopIteration = holder.iteration;
  result.outOfOrder = outOfOrder;
  result.opensLoop = path.size > 1 && holder.loop != kNoNode && result.segment == holder.loop + 1 &&
                     data::kLoops[data::kNodes[holder.loop].definition].kind != LoopKind::kWrapper;
  return result;
}

SegmentPlace GuideWalker::placeRow(const x12::SegmentTable& table, std::size_t row) {
  return place(table.identifier(row), table.text(row), table.delimiters());
}

void GuideWalker::finish() {
  popTo(0);
}

}  // namespace vellumar::guides
