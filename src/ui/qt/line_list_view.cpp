#include "ui/qt/line_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/line_list_model.h"

namespace vellumar::ui::qt {

LineListView::LineListView(QWidget* parent) : QListView(parent) {
  setFont(dialogFont(DialogFont::Bold1));
  // With every row the same size the view never asks for more than the rows on screen.
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setAlternatingRowColors(false);
}

void LineListView::setLineModel(LineListModel* model) {
  setModel(model);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid())
              emit currentLineChanged(static_cast<std::size_t>(current.row()) + 1);
          });
}

std::size_t LineListView::currentLine() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? static_cast<std::size_t>(current.row()) + 1 : 0;
}

void LineListView::showLine(std::size_t line) {
  if (model() == nullptr || line < 1 || line > static_cast<std::size_t>(model()->rowCount())) {
    return;
  }
  const QModelIndex index = model()->index(static_cast<int>(line - 1), 0);
  setCurrentIndex(index);
  scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LineListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (currentIndex().isValid()) emit selectRequested();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void LineListView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    setCurrentIndex(index);
    emit selectRequested();
    event->accept();
    return;
  }
  QListView::mouseDoubleClickEvent(event);
}

}  // namespace vellumar::ui::qt
