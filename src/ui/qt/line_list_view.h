#pragma once
// The one-column list every window shows its lines in: one current line, arrows, Home/End and
// PageUp/PageDown move it, Enter or a double click on a line asks for Select.

#include <QAbstractItemView>
#include <cstddef>

namespace vellumar::ui::qt {

class LineListModel;

// Every line has the same height, so a line's place is a multiplication: the view never lays
// out the lines it does not show, and opens at once on tens of millions of them. The vertical
// scroll bar counts lines, not pixels, so no pixel offset overflows however long the list is.
class LineListView final : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit LineListView(QWidget* parent = nullptr);

  void setLineModel(LineListModel* model);
  // The current line, from 1 (0 when the list is empty).
  std::size_t currentLine() const;
  // Makes `line` (from 1) current and scrolls it into view; lines outside the list are ignored.
  void showLine(std::size_t line);
  // Every line is as high as every other; the view relies on it.
  bool uniformItemSizes() const { return true; }
  // How far from the list's left edge its text begins (the frame and the item's text margin), so
  // that a heading above the list starts its columns where the lines start theirs.
  int textIndent() const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  // Type-ahead would read every line looking for a match and freeze a list of millions of lines;
  // the windows' Search button does that job with its own dialog.
  void keyboardSearch(const QString&) override {}

 signals:
  void currentLineChanged(std::size_t line);
  void selectRequested();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 protected slots:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;

 private:
  int lineCount() const;
  int lineHeight() const;
  // How wide the lines are drawn: the widest line, or the viewport when that is wider.
  int lineWidth() const;
  // Lines wholly inside the viewport (at least one).
  int fullLines() const;
  int firstLine() const;
  // The line under viewport height y, not clamped to the list (may be negative or past the end).
  qint64 lineAtY(int y) const;
  void scrollToLine(int line, ScrollHint hint);

  LineListModel* m_lineModel = nullptr;
  // A scroll asked for before the view had its final size: repeated once it is shown.
  int m_pendingLine = -1;
  ScrollHint m_pendingHint = EnsureVisible;
};

}  // namespace vellumar::ui::qt
