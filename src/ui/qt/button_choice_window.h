#pragma once
// The window of a dialog that is a stack of buttons ("Select Format", "Select Transaction Type").

#include <QDialog>

#include "app/button_choice_presenter.h"

namespace vellumar::ui::qt {

class ButtonChoiceWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit ButtonChoiceWindow(app::ButtonChoicePresenter& presenter, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace vellumar::ui::qt
