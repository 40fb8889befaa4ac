/*
 * Turns a walk over a table's rows into one 32-bit number a row, plus a note for each set whose
 * choice of guide left one. walkRows does the walking and encoding; walkStretch runs it once into
 * a buffer it reuses, while of() runs it on several stretches, each filling its own slice of one
 * array. notesOf chooses the guides from the envelopes without placing a row.
 */
#include "guides/guide_places.h"

#include <atomic>

#include "guides/table_walk.h"
#include "shell/parallel_parts.h"
#include "x12/envelope_index.h"
#include "x12/segment_table.h"

namespace vellumar::guides {
namespace {

// Rows a part walks at least: below that a thread costs more than it saves.
constexpr std::size_t kRowsInAPart = 200000;
constexpr std::size_t kStretchesAThread = 4;

}  // namespace

void GuidePlaces::walkRows(const x12::SegmentTable& table, std::size_t first, std::size_t end,
                           std::uint32_t* places,
                           std::vector<std::pair<std::size_t, std::string>>& notes) {
  TableWalker walker(table, first);
  for (std::size_t row = first; row < end; ++row) {
    const RowPlace place = walker.next();
    if (place.setStart && !walker.choice().note.empty()) {
      notes.emplace_back(row, walker.choice().note);
    }
    std::uint32_t stored = place.place.segment;
    if (!place.place.placed()) {
      // No guide is stored as kNoNode; a stray row keeps its open loop under the top bit, so loop
      // 25 becomes 0x80000019. Node indices must stay below 0x7FFFFFFE, or they would run into
      // these marks.
      stored = !place.guide                  ? kNoNode
               : place.place.loop == kNoNode ? kStrayAtTop
                                             : (kStray | place.place.loop);
    }
    places[row - first] = stored;
  }
}

void GuidePlaces::walkStretch(const x12::SegmentTable& table, std::size_t first, std::size_t end) {
  const std::size_t rows = end > first ? end - first : 0;
  // The buffer only grows: a smaller stretch reuses it, and m_rowCount hides the old values beyond
  // its end.
  if (rows > m_capacity) {
    m_places = std::make_unique_for_overwrite<std::uint32_t[]>(rows);
    m_capacity = rows;
  }
  m_firstRow = first;
  m_rowCount = rows;
  m_notes.clear();
  walkRows(table, first, first + rows, m_places.get(), m_notes);
}

std::vector<std::pair<std::size_t, std::string>> GuidePlaces::notesOf(
    const x12::SegmentTable& table) {
  std::vector<std::pair<std::size_t, std::string>> notes;
  for (const std::size_t row : table.envelopes().sets) {
    const GuideChoice choice = chooseGuide(guideKeyForSet(table, row));
    if (!choice.note.empty()) notes.emplace_back(row, choice.note);
  }
  return notes;
}

GuidePlaces GuidePlaces::of(const x12::SegmentTable& table) {
  GuidePlaces result;
  const std::size_t rows = table.rowCount();
  result.m_places = std::make_unique_for_overwrite<std::uint32_t[]>(rows);
  result.m_rowCount = rows;
  result.m_capacity = rows;
  // Stretches of whole sets, several a thread, taken in turn by whichever thread is free: on a
  // busy machine a thread that waits holds up no one.
  const unsigned threads = shell::partCount(rows, kRowsInAPart);
  const std::vector<std::size_t> starts =
      walkPartStarts(table, threads == 1 ? 1 : std::size_t{threads} * kStretchesAThread);
  std::vector<std::vector<std::pair<std::size_t, std::string>>> notes(starts.size());
  std::atomic<std::size_t> next{0};
  shell::runParts(threads, [&](unsigned) {
    for (std::size_t part = next++; part < starts.size(); part = next++) {
      // With 10 rows and starts 1 and 6, the stretches are [1, 6) and [6, 11), written from
      // offsets 0 and 5. They must neither overlap nor leave gaps, since the array starts unset
      // and is written without a lock.
      const std::size_t end = part + 1 < starts.size() ? starts[part + 1] : rows + 1;
      walkRows(table, starts[part], end, result.m_places.get() + (starts[part] - 1), notes[part]);
    }
  });
  // Joined by stretch number, not by finishing order, so the notes stay sorted by row.
  for (auto& part : notes) {
    for (auto& note : part) result.m_notes.push_back(std::move(note));
  }
  return result;
}

}  // namespace vellumar::guides
