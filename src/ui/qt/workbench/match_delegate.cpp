/*
 * Paints a cell in the usual way and then, if the model reports a match for it, paints the matched
 * characters again on an amber box. The match arrives through kMatchRole as a QPoint: x is the
 * first character, y the number of characters. The box is placed by measuring the text before the
 * match in the cell's font.
 */
#include "ui/qt/workbench/match_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <QStyle>

#include "ui/qt/workbench/workbench_segment_model.h"

namespace vellumar::ui::qt {

void MatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QVariant match = index.data(WorkbenchSegmentModel::kMatchRole);
  if (!match.isValid()) return;
  const QPoint range = match.toPoint();
  const QString text = index.data(Qt::DisplayRole).toString();
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  // The style insets item text by this much; without it the box would sit left of its letters.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
  const QFontMetrics metrics(item.font);
  const int left = textRect.left() + margin + metrics.horizontalAdvance(text.left(range.x()));
  const int width = metrics.horizontalAdvance(text.mid(range.x(), range.y()));
  const QRect marked(left, textRect.top() + 1, width, textRect.height() - 2);
  painter->save();
  // Keeps a match that runs past the column's edge off the next cell.
  painter->setClipRect(textRect);
  painter->fillRect(marked, QColor(0xFF, 0xC8, 0x00));
  painter->setPen(Qt::black);
  painter->setFont(item.font);
  painter->drawText(marked, Qt::AlignLeft | Qt::AlignVCenter, text.mid(range.x(), range.y()));
  painter->restore();
}

}  // namespace vellumar::ui::qt
