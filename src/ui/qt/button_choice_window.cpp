#include "ui/qt/button_choice_window.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {

ButtonChoiceWindow::ButtonChoiceWindow(app::ButtonChoicePresenter& presenter, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(toQString(presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));
  auto* layout = new QVBoxLayout(this);
  for (std::size_t k = 0; k < presenter.captions().size(); ++k) {
    QPushButton* button = makeButton(toQString(presenter.captions()[k]), this);
    layout->addWidget(button, 0, Qt::AlignLeft);
    // k is captured by value because the loop variable is gone when a click comes; the presenter
    // is captured by reference and must outlive the window.
    connect(button, &QPushButton::clicked, this, [this, &presenter, k] {
      presenter.press(k);
      accept();
    });
  }
  layout->addStretch();
}

void ButtonChoiceWindow::showEvent(QShowEvent* event) {
  // The buttons alone would make the window narrower than its title, which may have been
  // lengthened with the document's name since it was made.
  setMinimumWidth(widthForTitle(windowTitle(), this));
  QDialog::showEvent(event);
}

}  // namespace vellumar::ui::qt
