#pragma once
// CTL394SEEK: a one-field text prompt (the search dialog: title "Search", button "Find"); with
// a note, CTL394MAPB: the question's text under the field and the button "Continue".

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vellumar::ui::qt {

class TextPromptDialog final : public QDialog {
  Q_OBJECT

 public:
  TextPromptDialog(const QString& title, const QString& initial, int maxLength,
                   QWidget* parent = nullptr, const QString& note = QString());

  // The text when the button was pressed, nothing when the prompt was closed.
  std::optional<QString> text() const;
  QLineEdit* field() const { return m_field; }
  QPushButton* findButton() const { return m_find; }

 private:
  QLineEdit* m_field;
  QPushButton* m_find;
};

}  // namespace vellumar::ui::qt
