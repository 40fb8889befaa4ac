#pragma once
// A whole table walked through the guides: each set with the guide chosen for it, the envelope
// rows (ISA, GS, GE, IEA, TA1) with the envelope guide of their interchange version. A walk may
// begin at row 1 or at any ST row, so a long table is walked in parts that begin at sets.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "guides/guide_chooser.h"
#include "guides/guide_walk.h"

namespace vellumar::x12 {
class SegmentTable;
}

namespace vellumar::guides {

// What the walk gives one row.
struct RowPlace {
  std::optional<Guide> guide;  // none: the row's set has no guide (or the row is outside sets)
  SegmentPlace place;          // unplaced when the guide has no place for the row
  bool setStart = false;       // an ST row: `choice()` then tells how its guide was chosen
};

class TableWalker {
 public:
  // Walks `table` from row `firstRow` (1, or an ST row).
  TableWalker(const x12::SegmentTable& table, std::size_t firstRow);

  // The next row's place; rows come in order from `firstRow`.
  RowPlace next();
  std::size_t nextRow() const { return m_row; }
  // How the guide of the set being walked was chosen (the last ST's).
  const GuideChoice& choice() const { return m_choice; }

 private:
  void beginSet(std::size_t row);
  void useEnvelopeOf(std::string_view interchangeVersion);

  const x12::SegmentTable& m_table;
  std::size_t m_row;
  bool m_inSet = false;
  GuideChoice m_choice;
  std::optional<GuideWalker> m_set;
  std::optional<GuideWalker> m_envelope;
};

// The rows at which parts of a walk of the table may begin, about `parts` of them (row 1 first):
// ST rows, evenly spread over the sets.
std::vector<std::size_t> walkPartStarts(const x12::SegmentTable& table, std::size_t parts);

}  // namespace vellumar::guides
