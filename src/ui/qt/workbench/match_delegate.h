#pragma once
// Draws a list cell with the part a search found marked, rather than the whole row.

#include <QStyledItemDelegate>

namespace vellumar::ui::qt {

class MatchDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace vellumar::ui::qt
