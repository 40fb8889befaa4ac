/*
 * Translates between the view's rows, counted from 0, and the file's rows, counted from 1, and
 * fetches a cell's text only when data() is asked for it. With a filter, a model row is a place in
 * m_filter's list of file rows; without one the two numbers differ by one. fileRow() gives 0 and
 * modelRow() gives -1 for a row that is not there. The match is kept as a file row, so it outlasts
 * a change of filter.
 */
#include "ui/qt/workbench/workbench_segment_model.h"

#include <QBrush>
#include <QColor>
#include <QPoint>
#include <algorithm>

#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

using List = app::WorkbenchLines;

// Keeps a reference to the list and views of its header texts, so both must outlive the model.
WorkbenchSegmentModel::WorkbenchSegmentModel(const List& list, QObject* parent)
    : QAbstractTableModel(parent),
      m_list(list),
      m_headers(list.headers()),
      m_textColumn(list.textColumn()) {}

int WorkbenchSegmentModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A filter holding no rows shows an empty list, unlike no filter, which shows the whole file.
  const std::size_t rows = m_filter ? m_filter->size() : m_list.rowCount();
  // Qt counts rows in an int, so a longer file is cut off at 2,147,483,647.
  return static_cast<int>(std::min<std::size_t>(rows, std::size_t(INT32_MAX)));
}

int WorkbenchSegmentModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

std::size_t WorkbenchSegmentModel::fileRow(int modelRow) const {
  if (modelRow < 0) return 0;
  const auto at = static_cast<std::size_t>(modelRow);
  if (m_filter) return at < m_filter->size() ? (*m_filter)[at] : 0;
  return at + 1;
}

int WorkbenchSegmentModel::modelRow(std::size_t fileRow) const {
  if (fileRow < 1 || fileRow > m_list.rowCount()) return -1;
  if (!m_filter) return static_cast<int>(fileRow - 1);
  // A binary search, which is why setFilter() needs ascending rows. With 3, 8 and 20 kept, file
  // row 8 gives 1, and 9 gives -1.
  const auto found = std::lower_bound(m_filter->begin(), m_filter->end(), fileRow);
  if (found == m_filter->end() || *found != fileRow) return -1;
  return static_cast<int>(found - m_filter->begin());
}

QVariant WorkbenchSegmentModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::size_t row = fileRow(index.row());
  if (row == 0) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return toQString(m_list.cell(row, column));
    case Qt::BackgroundRole:
      return m_list.inError(row) ? QVariant(QBrush(QColor(0xFF, 0xD6, 0xD6))) : QVariant();
    case Qt::ForegroundRole:
      return m_list.inError(row) ? QVariant(QBrush(QColor(0x80, 0x00, 0x10))) : QVariant();
    case kMatchRole:
      if (column == m_textColumn && row == m_matchRow && m_matchLength > 0) {
        // The match is counted in bytes; the delegate marks characters of the shown text.
        const std::string text = m_list.cell(row, column);
        const qsizetype from = positionOfByte(text, m_matchOffset);
        const qsizetype to = positionOfByte(text, m_matchOffset + m_matchLength);
        return QPoint(static_cast<int>(from), static_cast<int>(to - from));
      }
      return {};
    default:
      return {};
  }
}

QVariant WorkbenchSegmentModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= columnCount()) return {};
  return toQString(m_headers[static_cast<std::size_t>(section)]);
}

void WorkbenchSegmentModel::setFilter(std::optional<std::vector<std::size_t>> rows) {
  beginResetModel();
  m_filter = std::move(rows);
  endResetModel();
}

void WorkbenchSegmentModel::setMatch(std::size_t fileRow, std::size_t offset, std::size_t length) {
  const std::size_t before = m_matchRow;
  m_matchRow = fileRow;
  m_matchOffset = offset;
  m_matchLength = length;
  // Repaints the row that loses its mark as well as the one that gains it; a row that is 0 or
  // hidden gives -1 and is skipped.
  for (std::size_t row : {before, fileRow}) {
    const int at = modelRow(row);
    if (at >= 0) emit dataChanged(index(at, m_textColumn), index(at, m_textColumn));
  }
}

void WorkbenchSegmentModel::clearMatch() {
  setMatch(0, 0, 0);
}

void WorkbenchSegmentModel::marksChanged() {
  // Only colours and notes changed, so the view keeps its current line and selection, which a
  // reset would drop. An empty model has no last index to name.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace vellumar::ui::qt
