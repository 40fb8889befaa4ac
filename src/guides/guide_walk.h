#pragma once
// The walk of segments through an implementation guide: each segment gets its node in the guide
// (the loop it opens or continues, its definition there) as it comes, in one pass.
//
// Use:
//   GuideWalker walker(*chooseGuide(key).guide);
//   walker.resumeAtGroup();                       // a walk that begins at a set's ST
//   for (row = st; row <= se; ++row) {
//     SegmentPlace place = walker.place(table.identifier(row), table.text(row),
//                                       table.delimiters());
//     if (!place.placed()) ...                    // the guide has no place for it here
//     Node(place.segment).segment().name() ...    // "Billing Provider Name"
//     Node(place.loop).loop().id() ...            // "2010AA"
//   }
//   walker.finish();                              // ends the open loops (observer hears them)
//
// How a segment is placed: from the innermost open loop outwards, the walk looks at the loop's
// children from the last one used onwards (the same segment again is a repeat of it), for a
// segment of the same identifier whose key element (HL03, or element 01 / its first component,
// where the guide lists codes for it) holds one of the listed codes, or for a child loop that
// such a segment opens (a table wrapper, HEADER or DETAIL, is entered when one of its children
// matches). A loop's first segment begins a new iteration of the loop when it comes again.
// A segment found nowhere in order, of the identifier used last, is looked for again among the
// innermost loop's segments from its beginning (namesakes in another order, DTM*050 before
// DTM*232; it is then out of order). A segment found nowhere is not placed and leaves the walk
// where it was.
//
// Cost: no allocation after construction; each segment costs a look at the children between the
// last place and the new one. A walker is one walk's state: walks of different sets run on
// different walkers side by side (the tables it reads are constant).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "guides/guide.h"
#include "x12/delimiters.h"

namespace vellumar::x12 {
class SegmentTable;
}

namespace vellumar::guides {

// Where the guide puts one segment.
struct SegmentPlace {
  NodeId segment = kNoNode;  // the guide's segment node; kNoNode: the guide does not place it
  // The innermost loop holding the segment (a wrapper counts); for a segment not placed, the
  // innermost loop open when it came.
  NodeId loop = kNoNode;
  // Uses of this segment node in a row within its loop iteration: 1, 2 ... (compare with the
  // segment's maxUse()).
  std::uint32_t occurrence = 0;
  // The iteration of `loop` within the iteration of its parent: 1, 2 ... (compare with the
  // loop's repeat()).
  std::uint32_t loopIteration = 0;
  bool opensLoop = false;  // the segment is the first of a new iteration of `loop`
  // Found only before the place of the segment used last (a namesake of it): the guide orders
  // the segment earlier. The walk goes on from its place.
  bool outOfOrder = false;

  bool placed() const { return segment != kNoNode; }
};

// Hears what the walk passes by, for checks: a validator implements it; the walk works out
// nothing of it when no observer is given.
class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  // A required segment or loop (usage R) of an open loop iteration that the walk passed over
  // without a use: it is missing. `loop` is the loop holding it (kNoNode at the top).
  virtual void missingRequired(NodeId node, NodeId loop) = 0;
  // A loop iteration ended; `iteration` counts from 1.
  virtual void loopEnded(NodeId loop, std::uint32_t iteration) { (void)loop, (void)iteration; }
};

class ChildIndex;

class GuideWalker {
 public:
  static constexpr std::size_t kMaxDepth = 24;

  explicit GuideWalker(Guide guide, WalkObserver* observer = nullptr);

  Guide guide() const { return m_guide; }
  // Back to before the first segment: the next one is expected to be an ISA.
  void reset();
  // As if an ISA and a GS had just been placed: for a walk that begins at a set's ST.
  void resumeAtGroup();
  // Places the next segment: `identifier` as the table gives it (trimmed), `text` the segment's
  // whole stored text.
  SegmentPlace place(std::string_view identifier, std::string_view text,
                     const x12::Delimiters& delimiters);
  // Places row `row` of a table.
  SegmentPlace placeRow(const x12::SegmentTable& table, std::size_t row);
  // Ends every open loop: the observer hears of required nodes not seen and of the loops' ends.
  void finish();

  // The loops open now, outermost first (kNoNode-free); `depth()` of them.
  std::size_t depth() const { return m_depth; }
  NodeId openLoop(std::size_t i) const { return m_frames[i + 1].loop; }

 private:
  struct Frame {
    NodeId loop;              // kNoNode: the top, above the guide's first loop
    NodeId cursor;            // the child used last; kNoNode before the first
    std::uint32_t uses;       // of the cursor in a row
    std::uint32_t iteration;  // of this loop
  };
  struct Candidate;  // the segment's values the key elements are compared with
  struct Path {
    std::array<NodeId, kMaxDepth> nodes;
    std::size_t size = 0;
  };

  bool searchLevel(std::size_t level, bool fromStart, const Candidate& candidate, Path& path) const;
  bool searchChildren(NodeId loop, NodeId from, NodeId end, bool skipOpener,
                      const Candidate& candidate, Path& path) const;
  bool opens(NodeId loop, const Candidate& candidate, Path& path) const;
  bool matches(NodeId segment, const Candidate& candidate) const;
  void popTo(std::size_t level);
  void reportSkipped(NodeId loop, NodeId from, NodeId to) const;
  NodeId childrenBegin(NodeId loop) const;
  NodeId childrenEnd(NodeId loop) const;

  Guide m_guide;
  WalkObserver* m_observer;
  const ChildIndex* m_index;                    // which children each identifier can be placed at
  const std::uint32_t* m_keys;                  // each node's packed identifier, asked of every row
  std::array<Frame, kMaxDepth + 1> m_frames{};  // [0] is the top
  std::size_t m_depth = 0;                      // frames open above the top
};

}  // namespace vellumar::guides
