/*
 * Serves numbered lines to a list view through callbacks, fetching a text only when data() is
 * asked for it. The row count and the common row size are worked out beforehand and kept, so
 * neither needs a pass over the lines. After the source changes, the owner calls linesChanged()
 * for the same number of lines or linesReplaced() for a new set.
 */
#include "ui/qt/line_list_model.h"

#include <QFontMetricsF>
#include <algorithm>

#include "ui/qt/model_rows.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

// Members are initialized in the order of their declaration: sizeFor() needs m_font and the row
// count needs m_count, so those must stay declared first.
LineListModel::LineListModel(CountSource count, LineSource line, const QFont& font,
                             std::size_t widestLine, QObject* parent)
    : QAbstractListModel(parent),
      m_count(std::move(count)),
      m_line(std::move(line)),
      m_widestLine(widestLine),
      m_font(font),
      m_lineSize(sizeFor(widestLine)),
      m_rows(rowCountOf(m_count())) {}

QSize LineListModel::sizeFor(std::size_t widestLine) const {
  const QFontMetricsF metrics(m_font);
  // A few characters of slack so the last one is never clipped by the item's margins.
  const double characters = static_cast<double>(std::min<std::size_t>(widestLine + 2, 100000));
  // The mean width of ten capital Ms. At 7.5 pixels, an 80-character line gives 82 * 7.5 + 8 = 623
  // pixels.
  const double advance = metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10.0;
  return QSize(static_cast<int>(characters * advance) + 8, static_cast<int>(metrics.height()) + 2);
}

int LineListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rows;
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
  // Turns away other models' indexes and rows past the end, so the sources are asked only for
  // existing lines.
  if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0 ||
      index.row() >= m_rows) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return toQString(m_line(lineOfRow(index.row())));
    case kNoteRole: {
      if (!m_note) return {};
      const std::string note = m_note(lineOfRow(index.row()));
      return note.empty() ? QVariant() : QVariant(toQString(note));
    }
    case Qt::ToolTipRole: {
      if (!m_toolTip) return {};
      const std::string tip = m_toolTip(lineOfRow(index.row()));
      return tip.empty() ? QVariant() : QVariant(toQString(tip));
    }
    case Qt::FontRole:
      return m_font;
    case Qt::SizeHintRole:
      return m_lineSize;
    default:
      return {};
  }
}

void LineListModel::setNoteSource(LineSource note, std::size_t column, std::size_t widestNote) {
  m_note = std::move(note);
  m_noteColumn = column;
  // With 60-character lines, notes at column 70 and 20 characters a note, rows are sized for 90.
  m_lineSize = sizeFor(std::max(m_widestLine, column) + widestNote);
}

int LineListModel::noteOffset() const {
  const QFontMetricsF metrics(m_font);
  const double advance = metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM")) / 10.0;
  return static_cast<int>(static_cast<double>(m_noteColumn) * advance) + 4;
}

void LineListModel::linesChanged() {
  // Without rows, index(m_rows - 1) would ask for row -1.
  if (m_rows == 0) return;
  emit dataChanged(index(0), index(m_rows - 1), {Qt::DisplayRole});
}

void LineListModel::linesReplaced(std::size_t widestLine) {
  beginResetModel();
  m_widestLine = widestLine;
  m_lineSize = sizeFor(widestLine);
  m_rows = rowCountOf(m_count());
  endResetModel();
}

}  // namespace vellumar::ui::qt
