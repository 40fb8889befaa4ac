#pragma once
// CTL394PRTR: the "Send to:" chooser of every print command (printer, file, clipboard or cancel).

#include <QDialog>

#include "ui/port.h"

class QPushButton;

namespace vellumar::ui::qt {

class DestinationDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit DestinationDialog(QWidget* parent = nullptr);

  // Closed until a button is pressed; closing the window any other way leaves it so.
  Destination destination() const { return m_destination; }
  QPushButton* button(Destination destination) const;

 private:
  void choose(Destination destination);

  Destination m_destination = Destination::Closed;
  QPushButton* m_printer;
  QPushButton* m_file;
  QPushButton* m_clipboard;
  QPushButton* m_cancel;
};

}  // namespace vellumar::ui::qt
