#pragma once
// The workbench's segment list: a table whose lines all have one height, so a line's place is a
// multiplication. Nothing is kept per line, the vertical scroll bar counts lines rather than
// pixels, and a list of hundreds of millions of segments opens at once.

#include <QAbstractItemView>

class QHeaderView;

namespace vellumar::ui::qt {

class SegmentListView final : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit SegmentListView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  QHeaderView* horizontalHeader() const { return m_header; }
  void setColumnWidth(int column, int width);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  // Type-ahead would read every line of a long list; the find bar does that job.
  void keyboardSearch(const QString&) override {}
  // The first line shown, from 0.
  int firstLine() const;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int lineCount() const;
  int lineHeight() const;
  int fullLines() const;
  int lineAt(int y) const;  // may lie outside the list

  QHeaderView* m_header;
};

}  // namespace vellumar::ui::qt
