#pragma once
// QXSPLASH: the closing screen that shows the product briefly and then ends the program by closing
// the main window.

#include <QDialog>
#include <chrono>

namespace vellumar::ui::qt {

class ClosingScreen final : public QDialog {
  Q_OBJECT

 public:
  explicit ClosingScreen(QWidget* parent = nullptr);
};

// QXSPLASH: shows the closing screen over the main window and starts its two timers, one closing
// the screen, the other the main window. Returns at once; the screen deletes itself when closed.
ClosingScreen* startClosingScreen(QWidget& mainWindow,
                                  std::chrono::milliseconds delay = std::chrono::seconds(1));

}  // namespace vellumar::ui::qt
