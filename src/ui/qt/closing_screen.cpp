/*
 * Builds a small fixed-size dialog with the product's bitmap and texts, and starts the timed end
 * of the program's main window. The start function returns while the timers are pending, so the
 * event loop must keep running for either to fire.
 */
#include "ui/qt/closing_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/product.h"
#include "ui/qt/program_bitmaps.h"

namespace vellumar::ui::qt {

ClosingScreen::ClosingScreen(QWidget* parent) : QDialog(parent) {
  setWindowTitle(windowTitleFor(kProductCode));
  setFont(dialogFont(DialogFont::Bold1));

  auto* bitmap = new QLabel(this);
  bitmap->setPixmap(programBitmap(ProgramBitmap::Product));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto addLine = [this, texts](const QString& text, DialogFont font) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(dialogFont(font));
    label->setText(text);
    texts->addWidget(label);
  };
  for (const QString& line : displayTitleLines(kProductCode)) addLine(line, DialogFont::Bold1);
  texts->addSpacing(8);
  addLine(QStringLiteral("Model : ") + kProductCode, DialogFont::Label2);
  addLine(QStringLiteral("Version:") + kVersion, DialogFont::Label2);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(24, 20, 32, 20);
  layout->setSpacing(20);
  layout->addWidget(bitmap, 0, Qt::AlignTop);
  layout->addLayout(texts);
  // Taken last, when all the labels are in the layout and the size hint covers them.
  setFixedSize(sizeHint());
}

ClosingScreen* startClosingScreen(QWidget& mainWindow, std::chrono::milliseconds delay) {
  auto* screen = new ClosingScreen(&mainWindow);
  screen->setAttribute(Qt::WA_DeleteOnClose);
  // Nothing else may start in the last second of the program.
  screen->setWindowModality(Qt::ApplicationModal);
  // Shown only after the modality is set, since changing it on a visible window has no effect
  // until it is shown again.
  screen->show();
  QTimer::singleShot(delay, screen, &QWidget::close);
  // Tied to the main window, so it still fires if the user closes the screen early.
  QTimer::singleShot(delay, &mainWindow, &QWidget::close);
  return screen;
}

}  // namespace vellumar::ui::qt
