/*
 * Puts two groups of controls into one box layout and flips that layout between a row and a column
 * as the width changes. Each resize or show ends in fit(), which compares the bar's width with
 * what both groups need side by side. The layout's direction is the only record of the fold:
 * folded() reads it, and minimumSizeHint() adds the heights or takes the larger one accordingly.
 */
#include "ui/qt/workbench/folding_row.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <algorithm>

namespace vellumar::ui::qt {

FoldingRow::FoldingRow(QWidget* parent) : QWidget(parent) {
  m_rows = new QBoxLayout(QBoxLayout::LeftToRight, this);
  m_rows->setContentsMargins(0, 0, 0, 0);
  // The bar's own hint stands for its least width, not the layout's side-by-side one.
  m_rows->setSizeConstraint(QLayout::SetNoConstraint);
  m_firstGroup = new QWidget(this);
  m_secondGroup = new QWidget(this);
  m_first = new QHBoxLayout(m_firstGroup);
  m_second = new QHBoxLayout(m_secondGroup);
  m_first->setContentsMargins(0, 0, 0, 0);
  m_second->setContentsMargins(0, 0, 0, 0);
  m_rows->addWidget(m_firstGroup, 1);
  m_rows->addWidget(m_secondGroup);
}

bool FoldingRow::folded() const {
  return m_rows->direction() == QBoxLayout::TopToBottom;
}

QSize FoldingRow::minimumSizeHint() const {
  const QSize first = m_firstGroup->minimumSizeHint();
  const QSize second = m_secondGroup->minimumSizeHint();
  const int height = folded() ? first.height() + m_rows->spacing() + second.height()
                              : std::max(first.height(), second.height());
  return {std::max(first.width(), second.width()), height};
}

void FoldingRow::fit() {
  const int sideBySide = m_firstGroup->minimumSizeHint().width() + m_rows->spacing() +
                         m_secondGroup->minimumSizeHint().width();
  // With groups of 300 and 200 pixels and a spacing of 6, a width of 506 stays in one row and 505
  // folds.
  const auto direction = width() >= sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  // Without this exit each resize would call updateGeometry(), which can itself bring on another
  // resize.
  if (m_rows->direction() == direction) return;
  m_rows->setDirection(direction);
  // The bar's height changes with it: the layout it stands in asks again.
  updateGeometry();
}

void FoldingRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit();
}

void FoldingRow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fit();
}

}  // namespace vellumar::ui::qt
