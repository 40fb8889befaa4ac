#pragma once
// CTL394GOTO: a one-field number prompt (the go-to dialog: button "Go To").

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vellumar::ui::qt {

class NumberPromptDialog final : public QDialog {
  Q_OBJECT

 public:
  NumberPromptDialog(const QString& title, long long initial, QWidget* parent = nullptr);

  // The number when "Go To" was pressed, nothing when the prompt was closed.
  std::optional<long long> number() const;
  QLineEdit* field() const { return m_field; }
  QPushButton* goToButton() const { return m_goTo; }

 private:
  QLineEdit* m_field;
  QPushButton* m_goTo;
};

}  // namespace vellumar::ui::qt
