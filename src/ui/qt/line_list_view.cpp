/*
 * Shows a long list of equally high lines by arithmetic alone: the vertical scroll bar's value is
 * the first row shown, and painting, hit testing, selection and cursor moves derive their
 * positions from it and from lineHeight(). Rows count from 0 inside the view, while currentLine(),
 * showLine() and currentLineChanged() speak of lines from 1. The row count is read from the model
 * when needed, but the scroll ranges are stored in the scroll bars, so updateGeometries() has to
 * run after the model, its rows or the viewport size change. A scroll asked for while the view is
 * hidden is kept and repeated by the resize and show handlers.
 */
#include "ui/qt/line_list_view.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <limits>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/model_rows.h"

namespace vellumar::ui::qt {

namespace {

// Pixel positions are multiplied in 64 bits and narrowed here. Row 30,000,000 at 80 pixels would
// lie at 2,400,000,000, which becomes 2,147,483,647 instead of wrapping to a negative place.
int clampedToInt(qint64 value) {
  return static_cast<int>(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

LineListView::LineListView(QWidget* parent) : QAbstractItemView(parent) {
  setFont(dialogFont(DialogFont::Bold1));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // firstLine() reads the scroll bar value as a row number, which matches scrolling by item.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setTextElideMode(Qt::ElideNone);
  setAlternatingRowColors(false);
}

void LineListView::setLineModel(LineListModel* model) {
  // The lambda connected below is removed by cutting the previous model's signals to this view as
  // a whole; otherwise a model no longer shown would go on triggering geometry updates.
  if (m_lineModel != nullptr) disconnect(m_lineModel, nullptr, this, nullptr);
  m_lineModel = model;
  setModel(model);
  if (model != nullptr) {
    // rowsAboutToBeRemoved() runs while the old rows still count, so the range is recomputed on
    // rowsRemoved, when rowCount() has already dropped. Insertions are handled in rowsInserted().
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
      updateGeometries();
      viewport()->update();
    });
  }
  // This runs for a null model too: lineCount() is then 0 and the vertical range shrinks to 0.
  updateGeometries();
}

std::size_t LineListView::currentLine() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? lineOfRow(current.row()) : 0;
}

void LineListView::showLine(std::size_t line) {
  if (model() == nullptr || line < 1 || rowOfLine(line) >= lineCount()) return;
  const QModelIndex index = model()->index(rowOfLine(line), 0, rootIndex());
  // Changing the current index can scroll by itself, by the least distance, so the centring comes
  // second and decides the final position.
  setCurrentIndex(index);
  scrollTo(index, QAbstractItemView::PositionAtCenter);
}

int LineListView::lineCount() const {
  return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int LineListView::textIndent() const {
  return frameWidth() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

// The model's measured height wins; without one the font height plus 2 pixels is used. The result
// is above 0 either way, which fullLines() and lineAtY() need because they divide by it.
int LineListView::lineHeight() const {
  if (m_lineModel != nullptr && m_lineModel->lineSize().height() > 0) {
    return m_lineModel->lineSize().height();
  }
  return fontMetrics().height() + 2;
}

// With a widest line of 300 pixels in a viewport of 800 the result is 800, so the highlight and
// the clickable area reach the right edge.
int LineListView::lineWidth() const {
  const int widest = m_lineModel != nullptr ? m_lineModel->lineSize().width() : 0;
  return std::max(widest, viewport()->width());
}

// A viewport 500 pixels high with lines of 18 gives 27; the 14 pixels left over hold a partly
// shown line that is not counted. The minimum of 1 keeps the page step and the page keys moving in
// a very low window.
int LineListView::fullLines() const {
  return std::max(1, viewport()->height() / lineHeight());
}

int LineListView::firstLine() const {
  return verticalScrollBar()->value();
}

qint64 LineListView::lineAtY(int y) const {
  const int height = lineHeight();
  // Rounds towards minus infinity so a point just above the viewport is the line before it.
  const qint64 offset = y >= 0 ? y / height : -((-static_cast<qint64>(y) + height - 1) / height);
  return firstLine() + offset;
}

QRect LineListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      index.column() != 0) {
    return {};
  }
  const qint64 top = static_cast<qint64>(index.row() - firstLine()) * lineHeight();
  return QRect(-horizontalOffset(), clampedToInt(top), lineWidth(), lineHeight());
}

void LineListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) return;
  scrollToLine(index.row(), hint);
  // The viewport of a hidden view may still change its height, which would put a centred or bottom
  // line in the wrong place. The latest target is therefore remembered, besides being applied at
  // once.
  if (!isVisible()) {
    m_pendingLine = index.row();
    m_pendingHint = hint;
  }
}

// Takes a row from 0 and turns the hint into the row that should come first. With rows 10 to 14
// shown, EnsureVisible leaves row 12 alone, moves to 11 for row 15 and to 7 for row 7. Centring
// row 50 among 5 lines makes 48 the first; among 4 lines it is 49, so the spare line falls below.
void LineListView::scrollToLine(int line, ScrollHint hint) {
  const int first = firstLine();
  const int shown = fullLines();
  int wanted = first;
  switch (hint) {
    case EnsureVisible:
      if (line < first) {
        wanted = line;
      } else if (line >= first + shown) {
        wanted = line - shown + 1;
      }
      break;
    case PositionAtTop:
      wanted = line;
      break;
    case PositionAtBottom:
      wanted = line - shown + 1;
      break;
    case PositionAtCenter:
      wanted = line - (shown - 1) / 2;
      break;
  }
  verticalScrollBar()->setValue(wanted);  // the scroll bar keeps it inside the list
}

QModelIndex LineListView::indexAt(const QPoint& point) const {
  const qint64 line = lineAtY(point.y());
  if (line < 0 || line >= lineCount() || point.x() < -horizontalOffset() ||
      point.x() >= lineWidth() - horizontalOffset()) {
    return {};
  }
  return model()->index(static_cast<int>(line), 0, rootIndex());
}

// Only works out the target index; the caller makes it current. With no current line yet, every
// key leads to the first row.
QModelIndex LineListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = lineCount();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model()->index(0, 0, rootIndex());
  const int line = current.row();
  int next = line;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      next = line - 1;
      break;
    case MoveDown:
    case MoveNext:
      next = line + 1;
      break;
    case MoveHome:
      next = 0;
      break;
    case MoveEnd:
      next = count - 1;
      break;
    case MovePageUp:
      next = line - fullLines();
      break;
    case MovePageDown:
      // Near the end the sum overshoots and the clamp below pulls it back: row 95 of 100 with 20
      // lines shown gives 115, then 99. It is widened first so that it cannot overflow.
      next = clampedToInt(static_cast<qint64>(line) + fullLines());
      break;
    case MoveLeft:
    case MoveRight:
      break;
  }
  return model()->index(std::clamp(next, 0, count - 1), 0, rootIndex());
}

int LineListView::horizontalOffset() const {
  return horizontalScrollBar()->value();
}

// The base class expects pixels here while the scroll bar holds lines, hence the multiplication.
// On very long lists the value stops at the int limit.
int LineListView::verticalOffset() const {
  return clampedToInt(static_cast<qint64>(firstLine()) * lineHeight());
}

bool LineListView::isIndexHidden(const QModelIndex&) const {
  return false;
}

// Turns a rectangle in viewport coordinates into a run of rows, ignoring its horizontal extent.
// Its ends are cut to the list: rows -2 to 3 become 0 to 3, and a rectangle wholly outside selects
// nothing.
void LineListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (selectionModel() == nullptr) return;
  const QRect area = rect.normalized();
  const qint64 top = lineAtY(area.top());
  const qint64 bottom = lineAtY(area.bottom());
  const int count = lineCount();
  QItemSelection selection;
  if (count > 0 && bottom >= 0 && top < count) {
    selection.select(
        model()->index(static_cast<int>(std::max<qint64>(top, 0)), 0, rootIndex()),
        model()->index(static_cast<int>(std::min<qint64>(bottom, count - 1)), 0, rootIndex()));
  }
  // An empty selection is passed on as well, so that a clearing flag in the command still takes
  // effect.
  selectionModel()->select(selection, command);
}

// Each range is cut to the rows on screen before anything is multiplied: with row 100 first and 20
// full lines, a range of 0 to 5,000,000 becomes one rectangle of 21 lines.
QRegion LineListView::visualRegionForSelection(const QItemSelection& selection) const {
  const int first = firstLine();
  const int last = first + fullLines();  // one past the last line wholly shown: it may peek in
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (range.parent() != rootIndex()) continue;
    const int top = std::max(range.top(), first);
    const int bottom = std::min(range.bottom(), last);
    if (top > bottom) continue;
    const QRect topRect = visualRect(model()->index(top, 0, rootIndex()));
    region +=
        QRect(topRect.left(), topRect.top(), topRect.width(), (bottom - top + 1) * lineHeight());
  }
  return region;
}

void LineListView::updateGeometries() {
  const int count = lineCount();
  const int shown = fullLines();
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setPageStep(shown);
  // The largest value puts the last line at the bottom: 100 lines with 20 shown give 0 to 80, and
  // 80 shows rows 80 to 99. A list that fits gets the range 0 to 0.
  verticalScrollBar()->setRange(0, std::max(0, count - shown));

  const int widest = m_lineModel != nullptr ? m_lineModel->lineSize().width() : 0;
  horizontalScrollBar()->setSingleStep(
      std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, widest - viewport()->width()));
  QAbstractItemView::updateGeometries();
}

// The vertical distance arrives in scroll bar units, which are lines here, so it cannot serve to
// shift pixels; the viewport is repainted instead.
void LineListView::scrollContentsBy(int, int) {
  viewport()->update();
}

void LineListView::paintEvent(QPaintEvent*) {
  const int count = lineCount();
  if (count == 0) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QStyle::State baseState = option.state;
  const bool enabled = (baseState & QStyle::State_Enabled) != 0;
  const QModelIndex current = currentIndex();
  const bool focused = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const int first = firstLine();
  const int last = std::min(count - 1, first + fullLines());  // a partly shown line at the bottom
  for (int line = first; line <= last; ++line) {
    const QModelIndex index = model()->index(line, 0, rootIndex());
    option.rect = visualRect(index);
    // One option object serves all rows, so its state starts afresh each time; otherwise a
    // selected row would mark the rows after it.
    option.state = baseState;
    if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
      option.state |= QStyle::State_Selected;
    }
    if (enabled) {
      option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    }
    if (focused && index == current) option.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(index)->paint(&painter, option, index);
    if (m_lineModel != nullptr) {
      // The second column, when the lines have one: drawn beside the line in the line's colours.
      const QString note = index.data(LineListModel::kNoteRole).toString();
      if (!note.isEmpty()) {
        QRect noteRect = option.rect;
        // The note's offset counts from the scrolled left edge of the line, so both columns move
        // together sideways.
        noteRect.setLeft(option.rect.left() + m_lineModel->noteOffset());
        // Saving and restoring keeps the note's font and pen out of the next row's delegate.
        painter.save();
        painter.setFont(index.data(Qt::FontRole).value<QFont>());
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter.setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(noteRect, Qt::AlignLeft | Qt::AlignVCenter, note);
        painter.restore();
      }
    }
  }
}

void LineListView::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  // The pending line is not cleared here, because more than one resize may come before the view is
  // shown.
  if (m_pendingLine >= 0 && m_pendingLine < lineCount()) {
    scrollToLine(m_pendingLine, m_pendingHint);
  }
}

void LineListView::showEvent(QShowEvent* event) {
  QAbstractItemView::showEvent(event);
  // The ranges must be current before the pending scroll, since the scroll bar cuts the wanted
  // value to its range.
  updateGeometries();
  if (m_pendingLine >= 0 && m_pendingLine < lineCount()) {
    scrollToLine(m_pendingLine, m_pendingHint);
  }
  // Forgotten once shown, so that a later resize does not undo the user's own scrolling.
  m_pendingLine = -1;
}

void LineListView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The key is accepted even with no current line, so it does not travel on to the parent
      // dialog.
      if (currentIndex().isValid()) emit selectRequested();
      event->accept();
      return;
    case Qt::Key_Left:
      // Lines are wider than the window: sideways keys scroll a character at a time.
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      event->accept();
      return;
    case Qt::Key_Right:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      event->accept();
      return;
    default:
      QAbstractItemView::keyPressEvent(event);
  }
}

// The clicked line becomes current before the signal goes out, because the receiver asks
// currentLine() which line is meant. A double click beside or below the lines goes to the base
// class.
void LineListView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    setCurrentIndex(index);
    emit selectRequested();
    event->accept();
    return;
  }
  QAbstractItemView::mouseDoubleClickEvent(event);
}

void LineListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  if (current.isValid()) emit currentLineChanged(lineOfRow(current.row()));
}

void LineListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  updateGeometries();
  viewport()->update();
}

}  // namespace vellumar::ui::qt
