#pragma once
// Every row's place in its guide, worked out once for a whole table (in parts that begin at sets,
// on several threads) or for one stretch of whole sets, and kept in four bytes a row beside the
// table, not in it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "guides/guide.h"

namespace vellumar::x12 {
class SegmentTable;
}

namespace vellumar::guides {

class GuidePlaces {
 public:
  GuidePlaces() = default;
  // Walks every row of `table`; the table may change afterwards without the places following.
  static GuidePlaces of(const x12::SegmentTable& table);
  // The places of rows [first, end) only, walked on this thread; `first` is 1 or an ST row (a
  // part walkPartStarts gives). The memory of an earlier walk is kept for this one; rows keep
  // their numbers in the table, and a row outside the stretch has no place.
  void walkStretch(const x12::SegmentTable& table, std::size_t first, std::size_t end);
  // The notes a walk of the whole table would give, from the sets' envelopes alone.
  static std::vector<std::pair<std::size_t, std::string>> notesOf(const x12::SegmentTable& table);

  std::size_t rowCount() const { return m_rowCount; }
  // The row's segment node (rows from 1); kNoNode for a row the guide does not place.
  NodeId segment(std::size_t row) const {
    const std::uint32_t place = at(row);
    return (place & kStray) != 0 ? kNoNode : place;
  }
  // The loop the row stands in: its segment's loop, or for a row not placed the loop open when
  // it came; kNoNode where there is no guide.
  NodeId loop(std::size_t row) const {
    const std::uint32_t place = at(row);
    if (place == kNoNode) return kNoNode;
    if ((place & kStray) != 0) return place == kStrayAtTop ? kNoNode : place & ~kStray;
    return Node(place).parent();
  }
  // The names a row's place gives: its loop's id ("2010AA") and name, its segment's name there;
  // empty where there are none.
  std::string_view loopId(std::size_t row) const {
    const NodeId node = loop(row);
    return node == kNoNode ? std::string_view() : Node(node).loop().id();
  }
  std::string_view loopName(std::size_t row) const {
    const NodeId node = loop(row);
    return node == kNoNode ? std::string_view() : Node(node).loop().name();
  }
  std::string_view segmentName(std::size_t row) const {
    const NodeId node = segment(row);
    return node == kNoNode ? std::string_view() : Node(node).segment().name();
  }
  // Notes of the sets whose guide is a near one, or who have none: (ST row, note), by row.
  const std::vector<std::pair<std::size_t, std::string>>& notes() const { return m_notes; }

 private:
  static constexpr std::uint32_t kStray = 0x80000000u;  // not placed; the rest is the loop
  static constexpr std::uint32_t kStrayAtTop = kStray | 0x7FFFFFFEu;
  std::uint32_t at(std::size_t row) const {
    return row >= m_firstRow && row - m_firstRow < m_rowCount ? m_places[row - m_firstRow]
                                                              : kNoNode;
  }
  // Walks rows [first, end) into places[0 ..], keeping the sets' notes in `notes`.
  static void walkRows(const x12::SegmentTable& table, std::size_t first, std::size_t end,
                       std::uint32_t* places,
                       std::vector<std::pair<std::size_t, std::string>>& notes);

  // Left unset when made: each part of the walk writes its own rows, on its own thread.
  std::unique_ptr<std::uint32_t[]> m_places;
  std::size_t m_firstRow = 1;
  std::size_t m_rowCount = 0;
  std::size_t m_capacity = 0;
  std::vector<std::pair<std::size_t, std::string>> m_notes;
};

}  // namespace vellumar::guides
