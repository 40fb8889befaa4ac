#pragma once
// A one-column list model over a presenter's numbered lines: texts are fetched only for the rows
// on screen, and every row has the same size so a list of millions of lines opens at once.

#include <QAbstractListModel>
#include <QFont>
#include <QSize>
#include <cstddef>
#include <functional>
#include <string>

namespace vellumar::ui::qt {

class LineListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  using CountSource = std::function<std::size_t()>;
  using LineSource = std::function<std::string(std::size_t line)>;  // line from 1

  // widestLine: the most characters a line can have (an upper bound is enough); it sets the
  // width every row reports, so the list can scroll sideways to the end of the longest line.
  LineListModel(CountSource count, LineSource line, const QFont& font, std::size_t widestLine,
                QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The presenter's lines changed in place (another view); the number of lines is the same.
  void linesChanged();
  // The presenter's lines were replaced, possibly by a different number of them.
  void linesReplaced(std::size_t widestLine);

  QSize lineSize() const { return m_lineSize; }
  // A line's tooltip; none without a source or for an empty text.
  void setToolTipSource(LineSource toolTip) { m_toolTip = std::move(toolTip); }
  // A second column: a note the view draws beside every line (kNoteRole), `column` characters
  // from the left; `widestNote` characters at most. No source or an empty note: nothing.
  void setNoteSource(LineSource note, std::size_t column, std::size_t widestNote);
  static constexpr int kNoteRole = Qt::UserRole + 1;
  // Where the notes begin, in pixels from a line's left.
  int noteOffset() const;

 private:
  QSize sizeFor(std::size_t widestLine) const;

  CountSource m_count;
  LineSource m_line;
  LineSource m_toolTip;
  LineSource m_note;
  std::size_t m_noteColumn = 0;
  std::size_t m_widestLine = 0;
  QFont m_font;
  QSize m_lineSize;
  int m_rows = 0;
};

}  // namespace vellumar::ui::qt
