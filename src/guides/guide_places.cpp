#include "guides/guide_places.h"

#include <atomic>

#include "guides/table_walk.h"
#include "shell/parallel_parts.h"
#include "x12/segment_table.h"

namespace vellumar::guides {
namespace {

// Rows a part walks at least: below that a thread costs more than it saves.
constexpr std::size_t kRowsInAPart = 200000;
constexpr std::size_t kStretchesAThread = 4;

}  // namespace

GuidePlaces GuidePlaces::of(const x12::SegmentTable& table) {
  GuidePlaces result;
  const std::size_t rows = table.rowCount();
  result.m_places = std::make_unique_for_overwrite<std::uint32_t[]>(rows);
  result.m_rowCount = rows;
  // Stretches of whole sets, several a thread, taken in turn by whichever thread is free: on a
  // busy machine a thread that waits holds up no one.
  const unsigned threads = shell::partCount(rows, kRowsInAPart);
  const std::vector<std::size_t> starts =
      walkPartStarts(table, threads == 1 ? 1 : std::size_t{threads} * kStretchesAThread);
  std::vector<std::vector<std::pair<std::size_t, std::string>>> notes(starts.size());
  std::atomic<std::size_t> next{0};
  shell::runParts(threads, [&](unsigned) {
    for (std::size_t part = next++; part < starts.size(); part = next++) {
      const std::size_t end = part + 1 < starts.size() ? starts[part + 1] : rows + 1;
      TableWalker walker(table, starts[part]);
      for (std::size_t row = starts[part]; row < end; ++row) {
        const RowPlace place = walker.next();
        if (place.setStart && !walker.choice().note.empty()) {
          notes[part].emplace_back(row, walker.choice().note);
        }
        std::uint32_t stored = place.place.segment;
        if (!place.place.placed()) {
          stored = !place.guide                  ? kNoNode
                   : place.place.loop == kNoNode ? kStrayAtTop
                                                 : (kStray | place.place.loop);
        }
        result.m_places[row - 1] = stored;
      }
    }
  });
  for (auto& part : notes) {
    for (auto& note : part) result.m_notes.push_back(std::move(note));
  }
  return result;
}

}  // namespace vellumar::guides
