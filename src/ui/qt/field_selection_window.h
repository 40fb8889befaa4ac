#pragma once
// The "Print Field Select" window: the available fields beside the field list, with the dialog's
// buttons; every press goes to the presenter and both lists are drawn again from it.

#include <QDialog>

#include "app/field_selection_presenter.h"

class QListWidget;

namespace vellumar::ui::qt {

class FieldSelectionWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit FieldSelectionWindow(app::FieldSelectionPresenter& presenter, QWidget* parent = nullptr);

 private:
  void refresh();
  // Runs a button's work with the lists' selections handed over first; closes when it asks to.
  void press(void (*work)(app::FieldSelectionPresenter&));

  app::FieldSelectionPresenter& m_presenter;
  QListWidget* m_available;
  QListWidget* m_fields;
};

}  // namespace vellumar::ui::qt
