/*
 * Shows one element read-only: its caption and value, and below them the guide's name and meaning
 * when there are any. The constructor does all the work, taking the texts from the presenter once,
 * so later changes there do not reach the labels. Exit closes the dialog through accept().
 */
#include "ui/qt/element_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {

ElementWindow::ElementWindow(const app::ElementPresenter& presenter, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(toQString(presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));

  QLabel* caption = makeLabel(toQString(app::ElementPresenter::caption()), this);
  m_value = makeLabel(toQString(presenter.value()), this);
  m_value->setObjectName(QStringLiteral("value"));
  m_value->setWordWrap(true);
  // What the segment's guide calls the element, and what its value means.
  const std::string name = presenter.elementName();
  const std::string meaning = presenter.valueMeaning();
  QLabel* guide = makeLabel(toQString(name + (meaning.empty() ? "" : "\n" + meaning)), this);
  guide->setObjectName(QStringLiteral("guide"));
  guide->setWordWrap(true);
  // With neither a name nor a meaning the label is hidden, and the layout then gives it no space.
  guide->setVisible(!name.empty() || !meaning.empty());
  QPushButton* exitButton = makeButton(QStringLiteral("Exit"), this);
  // As the default button it is also pressed by Enter.
  exitButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(exitButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(m_value);
  layout->addWidget(guide);
  layout->addStretch();
  layout->addLayout(buttons);

  connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(fitToScreen(QSize(600, 180), this));
}

}  // namespace vellumar::ui::qt
