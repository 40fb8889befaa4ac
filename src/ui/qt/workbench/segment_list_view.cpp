/*
 * Draws a table of equally high lines by row arithmetic: the vertical scroll bar's value is the
 * first line shown, and a QHeaderView holds the column widths and the horizontal offset. Painting,
 * hit testing, selection and scrolling all build on firstLine() and lineHeight(), so they agree on
 * where a line stands. updateGeometries() places the header and sets both scroll ranges; it runs
 * again after a model reset, a column resize or a resize of the view.
 */
#include "ui/qt/workbench/segment_list_view.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace vellumar::ui::qt {

SegmentListView::SegmentListView(QWidget* parent)
    : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this)) {
  setSelectionBehavior(SelectRows);
  setSelectionMode(ExtendedSelection);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerItem);
  m_header->setSectionsClickable(false);
  m_header->setHighlightSections(false);
  connect(m_header, &QHeaderView::sectionResized, this, [this] {
    updateGeometries();
    viewport()->update();
  });
}

void SegmentListView::setModel(QAbstractItemModel* model) {
  QAbstractItemView::setModel(model);
  m_header->setModel(model);
  // Of the model's signals only a reset is tied to a new scroll range here, so a model whose row
  // count changes should announce it as WorkbenchSegmentModel::setFilter() does.
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    updateGeometries();
    viewport()->update();
  });
  updateGeometries();
}

void SegmentListView::setColumnWidth(int column, int width) {
  m_header->resizeSection(column, width);
}

int SegmentListView::lineCount() const {
  return model() != nullptr ? model()->rowCount() : 0;
}

// Must not depend on the row: positions, hit tests and the scroll range all multiply or divide by
// it.
int SegmentListView::lineHeight() const {
  return fontMetrics().height() + 4;
}

int SegmentListView::fullLines() const {
  // A line cut by the bottom edge is not counted: 105 pixels at 20 a line give 5. At least 1, so
  // that paging still moves in a very low viewport.
  return std::max(1, viewport()->height() / lineHeight());
}

int SegmentListView::firstLine() const {
  return verticalScrollBar()->value();
}

int SegmentListView::lineAt(int y) const {
  return firstLine() + y / lineHeight();
}

QRect SegmentListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  // In 64 bits, since at 20 pixels a line a row 200,000,000 lines down lies at 4,000,000,000, more
  // than an int holds.
  const qint64 y = qint64(index.row() - firstLine()) * lineHeight();
  if (y < -lineHeight() || y > viewport()->height() + lineHeight()) {
    return {};  // far off screen: no pixel position that could overflow
  }
  return {m_header->sectionViewportPosition(index.column()), int(y),
          m_header->sectionSize(index.column()), lineHeight()};
}

// Hints other than top and center, PositionAtBottom included, move the list only as far as needed
// to show the row.
void SegmentListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  const int row = index.row();
  const int first = firstLine();
  const int shown = fullLines();
  if (hint == PositionAtTop) {
    verticalScrollBar()->setValue(row);
  } else if (hint == PositionAtCenter) {
    // The scroll bar clamps the value: row 3 with 10 lines shown asks for -2 and gets 0.
    verticalScrollBar()->setValue(row - shown / 2);
  } else if (row < first) {
    verticalScrollBar()->setValue(row);
  } else if (row >= first + shown) {
    // Makes the row the last full line: with 10 lines shown, row 12 sets 3, which shows 3 to 12.
    verticalScrollBar()->setValue(row - shown + 1);
  }
}

QModelIndex SegmentListView::indexAt(const QPoint& point) const {
  if (model() == nullptr) return {};
  const int row = lineAt(point.y());
  const int column = m_header->logicalIndexAt(point.x());
  if (row < 0 || row >= lineCount() || column < 0) return {};
  return model()->index(row, column);
}

QModelIndex SegmentListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  if (model() == nullptr || lineCount() == 0) return {};
  const QModelIndex current = currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  const int column = current.isValid() ? current.column() : 0;
  int next = row;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      next = row - 1;
      break;
    case MoveDown:
    case MoveNext:
      next = row + 1;
      break;
    case MovePageUp:
      next = row - fullLines();
      break;
    case MovePageDown:
      next = row + fullLines();
      break;
    case MoveHome:
      next = 0;
      break;
    case MoveEnd:
      next = lineCount() - 1;
      break;
    // Left and right keep the line, since whole rows are selected.
    default:
      break;
  }
  // Paging past an end stops at that end. The upper bound is at least 0 here because an empty list
  // returned above.
  next = std::clamp(next, 0, lineCount() - 1);
  return model()->index(next, column);
}

int SegmentListView::horizontalOffset() const {
  return horizontalScrollBar()->value();
}

// Rows are placed relative to firstLine() already, so no pixel offset is left to report.
int SegmentListView::verticalOffset() const {
  return 0;
}

void SegmentListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (selectionModel() == nullptr || model() == nullptr || lineCount() == 0) return;
  // A drag upwards can give a rectangle of negative height; from here top is above bottom.
  const QRect normal = rect.normalized();
  const int top = std::clamp(lineAt(normal.top()), 0, lineCount() - 1);
  const int bottom = std::clamp(lineAt(normal.bottom()), 0, lineCount() - 1);
  const int lastColumn = model()->columnCount() - 1;
  selectionModel()->select(
      QItemSelection(model()->index(top, 0), model()->index(bottom, lastColumn)), command);
}

QRegion SegmentListView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const int first = firstLine();
  // Reaches past the last full line to take in one cut by the bottom edge. Cutting each range to
  // the screen also keeps a selection of the whole list from overflowing the pixel arithmetic.
  const int last = first + fullLines() + 1;
  for (const QItemSelectionRange& range : selection) {
    const int top = std::max(range.top(), first);
    const int bottom = std::min(range.bottom(), last);
    if (top > bottom) continue;
    region += QRect(0, (top - first) * lineHeight(), viewport()->width(),
                    (bottom - top + 1) * lineHeight());
  }
  return region;
}

void SegmentListView::updateGeometries() {
  const int headerHeight = m_header->sizeHint().height();
  setViewportMargins(0, headerHeight, 0, 0);
  // Read after the margin is set, which moves the viewport down and frees the strip the header
  // goes into.
  const QRect area = viewport()->geometry();
  m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
  // Counted in lines: 100 lines with 20 shown give 0 to 80, and 80 shows the last 20.
  verticalScrollBar()->setRange(0, std::max(0, lineCount() - fullLines()));
  verticalScrollBar()->setPageStep(fullLines());
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(0, std::max(0, m_header->length() - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(20);
  QAbstractItemView::updateGeometries();
}

void SegmentListView::scrollContentsBy(int dx, int) {
  // visualRect() and indexAt() ask the header where columns are, so it must follow the bar before
  // the repaint.
  m_header->setOffset(horizontalScrollBar()->value());
  (void)dx;
  viewport()->update();
}

void SegmentListView::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  updateGeometries();
}

void SegmentListView::paintEvent(QPaintEvent* event) {
  if (model() == nullptr) return;
  QPainter painter(viewport());
  const int first = firstLine();
  const int count = lineCount();
  const int height = lineHeight();
  const QModelIndex current = currentIndex();
  // Visits only the lines the damaged area touches, so the cost does not grow with the list. At 20
  // pixels a line, an area from 45 to 90 paints first + 2 to first + 4.
  for (int row = first + event->rect().top() / height;
       row < count && (row - first) * height <= event->rect().bottom(); ++row) {
    for (int column = 0; column < model()->columnCount(); ++column) {
      const QModelIndex index = model()->index(row, column);
      QStyleOptionViewItem option;
      initViewItemOption(&option);
      option.rect = visualRect(index);
      if (!option.rect.intersects(event->rect())) continue;
      if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
        option.state |= QStyle::State_Selected;
      }
      if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
      itemDelegateForIndex(index)->paint(&painter, option, index);
    }
  }
}

}  // namespace vellumar::ui::qt
