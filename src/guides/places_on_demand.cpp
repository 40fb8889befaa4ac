/*
 * Splits the asked rows into stretches that begin at set starts and walks each one once, on
 * whichever writer thread claims it first. A stretch's atomic state carries it from unclaimed to
 * walked or failed, and threads needing a claimed stretch walk later ones or sleep on that state.
 * When its last row is written, its places go to a mutex-guarded spare list, from which later
 * walks draw.
 */
#include "guides/places_on_demand.h"

#include <stdexcept>

#include "guides/table_walk.h"
#include "x12/segment_table.h"

namespace vellumar::guides {

PlacesOnDemand::PlacesOnDemand(const x12::SegmentTable& table, std::size_t first, std::size_t last,
                               unsigned writers, std::size_t rowsInAStretch)
    : m_table(table), m_ahead(std::size_t{2} * std::max(writers, 1U)) {
  const std::size_t rows = table.rowCount();
  last = std::min(last, rows);
  const std::vector<std::size_t> starts = walkPartStarts(
      table, std::max<std::size_t>(1, rows / std::max<std::size_t>(rowsInAStretch, 1)));
  // The stretches that hold rows first .. last; the last one ends after row `last`.
  std::size_t from = 0;
  while (from + 1 < starts.size() && starts[from + 1] <= first) ++from;
  std::size_t to = from;
  while (to + 1 < starts.size() && starts[to + 1] <= last) ++to;
  m_stretchCount = first > last ? 0 : to - from + 1;
  m_stretches = std::make_unique<Stretch[]>(m_stretchCount);
  for (std::size_t k = 0; k < m_stretchCount; ++k) {
    Stretch& stretch = m_stretches[k];
    stretch.begin = starts[from + k];
    stretch.end =
        from + k + 1 < starts.size() ? std::min(starts[from + k + 1], last + 1) : last + 1;
    // A stretch may begin before `first`, as the walk needs the set's start, but only asked rows
    // count. With starts 1, 70, 140 and rows 80 to 150, the stretches are 70-139 with 60 rows left
    // and 140-150 with 11.
    stretch.rowsLeft = stretch.end - std::max(stretch.begin, first);
  }
}

std::size_t PlacesOnDemand::stretchOf(std::size_t row) const {
  std::size_t low = 0;
  std::size_t high = m_stretchCount;
  // The last stretch that begins at or before the row.
  while (high - low > 1) {
    const std::size_t middle = (low + high) / 2;
    if (m_stretches[middle].begin <= row) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

bool PlacesOnDemand::walkIfNotBegun(std::size_t k) {
  Stretch& stretch = m_stretches[k];
  int expected = kNotWalked;
  if (!stretch.state.compare_exchange_strong(expected, kWalking)) return false;
  try {
    {
      // Held only while taking a spare, so that walks run in parallel.
      const std::lock_guard lock(m_spareMutex);
      if (!m_spare.empty()) {
        stretch.places = std::move(m_spare.back());
        m_spare.pop_back();
      }
    }
    if (!stretch.places) stretch.places = std::make_unique<GuidePlaces>();
    stretch.places->walkStretch(m_table, stretch.begin, stretch.end);
    stretch.state.store(kWalked, std::memory_order_release);
  } catch (...) {
    // Sleeping threads must be woken on failure too; they then throw from walked(), while this
    // thread passes on the original exception.
    stretch.state.store(kFailed, std::memory_order_release);
    stretch.state.notify_all();
    throw;
  }
  stretch.state.notify_all();
  return true;
}

const GuidePlaces& PlacesOnDemand::walked(std::size_t k) {
  Stretch& stretch = m_stretches[k];
  walkIfNotBegun(k);
  while (true) {
    const int state = stretch.state.load(std::memory_order_acquire);
    if (state == kWalked) return *stretch.places;
    if (state == kFailed) throw std::runtime_error("the guide walk failed");
    // Another thread walks it: walk one of those that come next meanwhile, or wait.
    bool helped = false;
    for (std::size_t next = k + 1; next < m_stretchCount && next <= k + m_ahead && !helped;
         ++next) {
      helped = m_stretches[next].state.load(std::memory_order_relaxed) == kNotWalked &&
               walkIfNotBegun(next);
    }
    // Returns at once if the state has already left kWalking, so a notification sent before the
    // wait is not lost.
    if (!helped) stretch.state.wait(kWalking, std::memory_order_acquire);
  }
}

void PlacesOnDemand::rowsWritten(std::size_t k, std::size_t rows) {
  Stretch& stretch = m_stretches[k];
  // fetch_sub gives the count before subtracting, so only the last writer goes on: with 100 left,
  // a writer of 60 sees 100 and returns, then one of 40 sees 40.
  if (stretch.rowsLeft.fetch_sub(rows, std::memory_order_acq_rel) != rows) return;
  const std::lock_guard lock(m_spareMutex);
  m_spare.push_back(std::move(stretch.places));
}

}  // namespace vellumar::guides
