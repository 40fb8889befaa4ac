#include "ui/qt/workbench/open_in_workbench.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QKeySequence>
#include <QPushButton>

#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {

namespace {

// The box layout, at any depth under `layout`, that holds `widget` directly.
QBoxLayout* boxHolding(QLayout* layout, const QWidget* widget) {
  if (layout == nullptr) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == widget) return qobject_cast<QBoxLayout*>(layout);
    if (QBoxLayout* inner = boxHolding(item->layout(), widget)) return inner;
  }
  return nullptr;
}

// Where a new button joins the window's buttons: after the last button of the row (or column)
// that holds its first one; -1 when it has none in a box.
int placeAfterLastButton(const QBoxLayout& row) {
  int place = -1;
  for (int i = 0; i < row.count(); ++i) {
    if (qobject_cast<QPushButton*>(row.itemAt(i)->widget()) != nullptr) place = i + 1;
  }
  return place;
}

}  // namespace

QKeySequence openInWorkbenchKeys() {
  return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W);
}

QPushButton* offerOpenInWorkbench(QDialog& window, std::function<void()> open) {
  auto* button = makeButton(kOpenInWorkbenchCaption, &window);
  button->setText(QStringLiteral("Open in &Workbench"));
  button->setAutoDefault(false);
  button->setToolTip(QStringLiteral("Open this file in the workbench (%1)")
                         .arg(openInWorkbenchKeys().toString(QKeySequence::NativeText)));
  QObject::connect(button, &QPushButton::clicked, &window, [open] { open(); });

  QBoxLayout* row = nullptr;
  for (QPushButton* own : window.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    if (own == button) continue;
    row = boxHolding(window.layout(), own);
    if (row != nullptr) break;
  }
  if (row != nullptr) {
    const int place = placeAfterLastButton(*row);
    // Tab reaches it right after the buttons it stands beside.
    QLayoutItem* beside = row->itemAt(place - 1);
    if (QWidget* before = beside->widget()) QWidget::setTabOrder(before, button);
    // Lined up as the button before it is (a row may hold its buttons at its top).
    row->insertWidget(place, button, 0, beside->alignment());
  } else if (auto* box = qobject_cast<QBoxLayout*>(window.layout())) {
    box->addWidget(button, 0, Qt::AlignLeft);
  }

  auto* action = new QAction(kOpenInWorkbenchCaption, &window);
  action->setShortcut(openInWorkbenchKeys());
  QObject::connect(action, &QAction::triggered, button, &QPushButton::click);
  window.addAction(action);
  return button;
}

}  // namespace vellumar::ui::qt
