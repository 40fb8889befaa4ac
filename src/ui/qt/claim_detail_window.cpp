/*
 * Shows the text lines of a claim detail presenter in a list with a row of buttons under it. The
 * model fetches lines from the presenter on demand, so the window holds no copy of the text and
 * the presenter must outlive it. A change of view swaps the presenter's lines first, then the
 * model is told, then the list is placed on the presenter's current line.
 */
#include "ui/qt/claim_detail_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {

namespace {

// Counts bytes, not displayed characters; no lines give 0.
std::size_t widestLine(const std::vector<std::string>& lines) {
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  return widest;
}

}  // namespace

ClaimDetailWindow::ClaimDetailWindow(claims837::ClaimDetailPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  using Presenter = claims837::ClaimDetailPresenter;
  setWindowTitle(toQString(Presenter::title()));
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  m_list = new LineListView(this);
  m_model = new LineListModel([this] { return m_presenter.lines().size(); },
                              [this](std::size_t k) { return m_presenter.lines()[k - 1]; },
                              dialogFont(DialogFont::Bold1), widestLine(m_presenter.lines()), this);
  m_list->setLineModel(m_model);

  QPushButton* changeView = makeButton(toQString(Presenter::changeViewButton()), this);
  QPushButton* print = makeButton(toQString(Presenter::printButton()), this);
  QPushButton* exit = makeButton(toQString(Presenter::exitButton()), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {changeView, print, exit}) buttons->addWidget(button);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeListHeading(toQString(Presenter::listHeader()), this));
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);

  connect(changeView, &QPushButton::clicked, this, [this] {
    m_presenter.changeView();
    // The width is measured anew because the other view's lines can be longer or shorter. The
    // model must know of the new lines before the list is asked to show one of them.
    m_model->linesReplaced(widestLine(m_presenter.lines()));
    m_list->showLine(m_presenter.currentLine());
  });
  connect(print, &QPushButton::clicked, this, [this] { m_presenter.print(); });
  // reject is virtual, so this base-class pointer still reaches the override below and the
  // presenter is told of the exit.
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &LineListView::currentLineChanged, this,
          [this](std::size_t k) { m_presenter.setCurrentLine(k); });

  resize(fitToScreen(QSize(900, 620), this));
  m_list->showLine(m_presenter.currentLine());
  m_list->setFocus();
}

// Null when no child button has this object name.
QPushButton* ClaimDetailWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

void ClaimDetailWindow::reject() {
  m_presenter.exit();
  QDialog::reject();
}

}  // namespace vellumar::ui::qt
