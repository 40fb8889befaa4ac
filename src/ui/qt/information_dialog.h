#pragma once
// QXINFO: the information window with the product's identity, version and the directories in use.

#include <QDialog>

class QPushButton;

namespace vellumar::ui::qt {

class InformationDialog final : public QDialog {
  Q_OBJECT

 public:
  // startDirectory: the current directory when the program started.
  explicit InformationDialog(const QString& startDirectory, QWidget* parent = nullptr);

  QPushButton* continueButton() const { return m_continue; }

 private:
  QPushButton* m_continue;
};

}  // namespace vellumar::ui::qt
