#pragma once
// The places of a long table's rows for writers that run on several threads in row order: the
// table is walked in stretches of whole sets, each when a writer first needs it, and a stretch's
// memory serves a later one once its rows are written. No place for the whole table is kept.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "guides/guide_places.h"

namespace vellumar::x12 {
class SegmentTable;
}

namespace vellumar::guides {

class PlacesOnDemand {
 public:
  // Rows a stretch holds at least, where the sets allow: a walk of some milliseconds.
  static constexpr std::size_t kRowsInAStretch = 65536;

  // For rows first .. last of `table` (from 1), to be written by up to `writers` threads.
  PlacesOnDemand(const x12::SegmentTable& table, std::size_t first, std::size_t last,
                 unsigned writers, std::size_t rowsInAStretch = kRowsInAStretch);
  PlacesOnDemand(const PlacesOnDemand&) = delete;
  PlacesOnDemand& operator=(const PlacesOnDemand&) = delete;

  // Calls write(from, to, places) for rows `from` .. `to` (within first .. last), cut where a
  // stretch ends; each stretch is walked before, by this thread, or by another while this one
  // walks one further on. Each row is to be asked for once.
  template <typename Write>
  void forRows(std::size_t from, std::size_t to, Write&& write) {
    std::size_t stretch = stretchOf(from);
    while (from <= to) {
      const std::size_t end = std::min(to, m_stretches[stretch].end - 1);
      const GuidePlaces& places = walked(stretch);
      write(from, end, places);
      rowsWritten(stretch, end - from + 1);
      from = end + 1;
      ++stretch;
    }
  }

 private:
  enum State : int { kNotWalked, kWalking, kWalked, kFailed };
  struct Stretch {
    std::size_t begin = 0;  // the first row walked: 1 or an ST row
    std::size_t end = 0;    // one past the last row asked for
    std::atomic<int> state{kNotWalked};
    std::atomic<std::size_t> rowsLeft{0};  // asked for and not yet written
    std::unique_ptr<GuidePlaces> places;
  };

  std::size_t stretchOf(std::size_t row) const;
  const GuidePlaces& walked(std::size_t stretch);
  // Walks the stretch if no thread has begun it; false if one has.
  bool walkIfNotBegun(std::size_t stretch);
  void rowsWritten(std::size_t stretch, std::size_t rows);

  const x12::SegmentTable& m_table;
  std::size_t m_ahead;  // stretches a waiting writer may walk beyond the one it waits for
  std::unique_ptr<Stretch[]> m_stretches;
  std::size_t m_stretchCount = 0;
  std::mutex m_spareMutex;
  std::vector<std::unique_ptr<GuidePlaces>> m_spare;  // memory of stretches written
};

}  // namespace vellumar::guides
