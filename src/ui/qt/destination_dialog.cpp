/*
 * Offers four buttons, each bound to one Destination value. A click stores that value and ends the
 * dialog, after which the caller reads destination().
 */
#include "ui/qt/destination_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"

namespace vellumar::ui::qt {

DestinationDialog::DestinationDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Send to:"));
  setFixedSize(213, 267);
  setFont(dialogFont(DialogFont::Bold1));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->setSpacing(14);
  auto addButton = [this, layout](const QString& text, Destination destination) {
    auto* button = new QPushButton(text, this);
    // Without this, QDialog would let Enter press whichever button has the focus.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(button, &QPushButton::clicked, this, [this, destination] { choose(destination); });
    layout->addWidget(button);
    return button;
  };
  m_printer = addButton(QStringLiteral("Printer"), Destination::Printer);
  m_file = addButton(QStringLiteral("File"), Destination::File);
  m_clipboard = addButton(QStringLiteral("Clipboard"), Destination::Clipboard);
  m_cancel = addButton(QStringLiteral("Cancel"), Destination::Cancelled);
  m_printer->setFocus();
}

// Closed stands for no choice and has no button, so it gives nullptr.
QPushButton* DestinationDialog::button(Destination destination) const {
  switch (destination) {
    case Destination::Printer:
      return m_printer;
    case Destination::File:
      return m_file;
    case Destination::Clipboard:
      return m_clipboard;
    case Destination::Cancelled:
      return m_cancel;
    case Destination::Closed:
      break;
  }
  return nullptr;
}

// Cancel goes through here too and also ends with accept(), so the dialog's result code can't tell
// it from a real choice; callers have to look at destination(). The value is stored first, so it
// is in place when the dialog finishes.
void DestinationDialog::choose(Destination destination) {
  m_destination = destination;
  accept();
}

}  // namespace vellumar::ui::qt
