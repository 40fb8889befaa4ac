#pragma once
// CTLD39402's window: "Current Value:" and one element's value, with Exit.

#include <QDialog>

#include "app/element_presenters.h"

class QLabel;

namespace vellumar::ui::qt {

class ElementWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ElementWindow(const app::ElementPresenter& presenter, QWidget* parent = nullptr);

  QLabel* valueLabel() const { return m_value; }

 private:
  QLabel* m_value;
};

}  // namespace vellumar::ui::qt
