/*
 * Stores row records as runs, holding each run's first row and, once needed, its record. Appending
 * merges equal neighbours and fills the block index that lookups start from, so runs must arrive
 * in ascending row order. While each record equals its run's index no record list is kept; the
 * first exception writes the list out.
 */
#include "x12/number_runs.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vellumar::x12 {

void NumberRuns::keepRecords() {
  if (!m_recordPerRun) return;
  m_records.resize(m_firsts.size());
  for (std::size_t k = 0; k < m_records.size(); ++k) m_records[k] = static_cast<std::uint32_t>(k);
  m_recordPerRun = false;
}

void NumberRuns::setLastRecord(std::uint32_t record) {
  if (m_recordPerRun && record == m_firsts.size() - 1) return;
  keepRecords();
  m_records.back() = record;
}

void NumberRuns::append(std::size_t firstRow, std::uint32_t record) {
  if (!m_firsts.empty()) {
    if (lastRecord() == record) return;
    if (m_firsts.back() == firstRow) {
      setLastRecord(record);
      // The replaced record may now match the run before: with record 5 from row 1 and 6 from row
      // 10, appending 5 at row 10 leaves one run.
      if (m_firsts.size() > 1 && recordOfRun(m_firsts.size() - 2) == record) {
        m_firsts.pop_back();
        if (!m_recordPerRun) m_records.pop_back();
      }
      return;
    }
  }
  if (firstRow > UINT32_MAX) throw std::length_error("a table of more than 4 billion rows");
  // The blocks that begin before this run lie in the runs so far: the last of them from here on.
  const auto last = static_cast<std::uint32_t>(m_firsts.empty() ? 0 : m_firsts.size() - 1);
  while (m_indexed && m_blockRuns.size() * kBlockRows + 1 < firstRow) m_blockRuns.push_back(last);
  m_firsts.push_back(static_cast<std::uint32_t>(firstRow));
  if (!m_recordPerRun) {
    m_records.push_back(record);
  } else if (record != m_firsts.size() - 1) {
    // The new run is already in m_firsts, so the list gains its entry here: a third run with
    // record 7 gives 0, 1, 7.
    keepRecords();
    m_records.back() = record;
  }
}

std::size_t NumberRuns::searchRun(std::size_t row) const {
  const auto after = std::upper_bound(m_firsts.begin(), m_firsts.end(), row);
  return after == m_firsts.begin() ? 0 : static_cast<std::size_t>(after - m_firsts.begin()) - 1;
}

void NumberRuns::append(const NumberRuns& later, std::uint32_t recordOffset) {
  for (std::size_t k = 0; k < later.m_firsts.size(); ++k) {
    if (!m_firsts.empty() && later.m_firsts[k] <= m_firsts.back()) continue;
    append(later.m_firsts[k], later.recordOfRun(k) + recordOffset);
  }
}

void NumberRuns::clear() {
  m_firsts.clear();
  m_records.clear();
  m_recordPerRun = true;
  m_blockRuns.clear();
}

void NumberRuns::assign(std::size_t row, std::uint32_t record, std::size_t rowCount) {
  NumberRuns changed(m_indexed);
  const auto keepUntil = [&](std::size_t k, std::size_t end) {  // run k's rows before `end`
    if (m_firsts[k] < end) changed.append(m_firsts[k], recordOfRun(k));
  };
  std::size_t k = 0;
  for (; k < m_firsts.size() && m_firsts[k] <= row; ++k) keepUntil(k, row);
  const std::uint32_t around = k == 0 ? 0 : recordOfRun(k - 1);
  changed.append(row, record);
  // The old record resumes after the row, unless another run begins there or the table ends.
  if (row < rowCount && (k == m_firsts.size() || m_firsts[k] > row + 1)) {
    changed.append(row + 1, around);
  }
  for (; k < m_firsts.size(); ++k) changed.append(m_firsts[k], recordOfRun(k));
  *this = std::move(changed);
}

void NumberRuns::truncate(std::size_t rowCount) {
  while (!m_firsts.empty() && m_firsts.back() > rowCount) {
    m_firsts.pop_back();
    if (!m_recordPerRun) m_records.pop_back();
  }
  // Blocks beginning past the last row go: 130 rows keep three, beginning at 1, 65 and 129.
  const std::size_t blocks = rowCount == 0 ? 0 : (rowCount - 1) / kBlockRows + 1;
  if (m_blockRuns.size() > blocks) m_blockRuns.resize(blocks);
}

}  // namespace vellumar::x12
