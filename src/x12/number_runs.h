#pragma once
// Which item-number record each row of a table takes, kept as runs of rows that share one (items
// span many rows), with the run of every block of rows noted so that a row's run is found in a few
// steps.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vellumar::x12 {

class NumberRuns {
 public:
  static constexpr std::size_t kBlockRows = 64;

  // Runs that are only appended to others (a part of a build beginning far into a table) need no
  // note of each block before them: unindexed, a row's run is searched for instead.
  explicit NumberRuns(bool indexed = true) : m_indexed(indexed) {}

  // Rows from `firstRow` (from 1) on take `record`, until a later run. Runs are appended in
  // ascending order of their first rows; the first begins at row 1. A run with the record of the
  // run before continues it; one beginning where the last began replaces its record.
  void append(std::size_t firstRow, std::uint32_t record);
  // Appends the runs of `later`, whose rows all follow these, their records raised by
  // `recordOffset`: its runs that begin no later than the last of these (its leading run of row
  // 1, for one) add nothing.
  void append(const NumberRuns& later, std::uint32_t recordOffset = 0);
  void clear();
  // Room for `runs` runs over `rows` rows.
  void reserve(std::size_t runs, std::size_t rows) {
    m_firsts.reserve(runs);
    if (m_indexed) m_blockRuns.reserve(rows / kBlockRows + 1);
  }
  bool empty() const { return m_firsts.empty(); }
  // The record of the last run; 0 when there are none.
  std::uint32_t lastRecord() const {
    return m_firsts.empty() ? 0 : recordOfRun(m_firsts.size() - 1);
  }

  // The record of `row`; 0 when there are no runs.
  std::uint32_t recordOf(std::size_t row) const {
    if (m_firsts.empty()) return 0;
    return recordOfRun(runOf(row));
  }
  // The last row of the run holding `row`, at most `rowCount`.
  std::size_t lastRowOfRun(std::size_t row, std::size_t rowCount) const {
    if (m_firsts.empty()) return rowCount;
    const std::size_t k = runOf(row);
    return k + 1 < m_firsts.size() ? m_firsts[k + 1] - 1 : rowCount;
  }
  // Calls `visit(row, record)` for each run that begins after `first` and at or before `last`.
  template <typename Visit>
  void forEachRunBeginningIn(std::size_t first, std::size_t last, Visit&& visit) const {
    if (m_firsts.empty()) return;
    for (std::size_t k = runOf(first) + 1; k < m_firsts.size() && m_firsts[k] <= last; ++k) {
      visit(std::size_t{m_firsts[k]}, recordOfRun(k));
    }
  }
  // Calls `visit(row, record)` for each run holding rows of [first, end), in order: `row` is the
  // run's first row, or `first` for the run holding it.
  template <typename Visit>
  void forEachRunOverlapping(std::size_t first, std::size_t end, Visit&& visit) const {
    if (first >= end) return;
    if (m_firsts.empty()) {
      visit(first, std::uint32_t{0});
      return;
    }
    std::size_t k = runOf(first);
    visit(first, recordOfRun(k));
    for (++k; k < m_firsts.size() && m_firsts[k] < end; ++k) {
      visit(std::size_t{m_firsts[k]}, recordOfRun(k));
    }
  }
  // Gives row `row` alone `record`, the rows around it keeping theirs (`rowCount` rows in all).
  // Costs a walk over every run: for occasional changes.
  void assign(std::size_t row, std::uint32_t record, std::size_t rowCount);
  // Forgets the runs from row `rowCount` + 1 on.
  void truncate(std::size_t rowCount);

 private:
  std::size_t runOf(std::size_t row) const {
    if (!m_indexed) return searchRun(row);
    const std::size_t block = (row - 1) / kBlockRows;
    std::size_t k = block < m_blockRuns.size() ? m_blockRuns[block] : m_firsts.size() - 1;
    while (k + 1 < m_firsts.size() && m_firsts[k + 1] <= row) ++k;
    return k;
  }
  std::size_t searchRun(std::size_t row) const;
  std::uint32_t recordOfRun(std::size_t k) const {
    return m_recordPerRun ? static_cast<std::uint32_t>(k) : m_records[k];
  }
  // Run k, the last so far, takes `record`.
  void setLastRecord(std::uint32_t record);
  // From here on each run's record is kept in m_records.
  void keepRecords();

  std::vector<std::uint32_t> m_firsts;  // each run's first row
  // Each run's record; empty while every run's record is the run's own index (as the builds and
  // merges number them), which m_recordPerRun says.
  std::vector<std::uint32_t> m_records;
  bool m_recordPerRun = true;
  // For block b (rows b * kBlockRows + 1 on): the run of its first row, for every block that
  // begins before the last run does (later blocks lie in the last run).
  std::vector<std::uint32_t> m_blockRuns;
  bool m_indexed;
};

}  // namespace vellumar::x12
