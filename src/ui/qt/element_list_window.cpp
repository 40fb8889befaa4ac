/*
 * Shows the presenter's lines in a list and keeps the presenter's current line in step with the
 * one highlighted. The model fetches lines through callbacks instead of holding them, so the
 * presenter must outlive the window. The Select button and the list's own select request both end
 * in select(), which leaves this window open.
 */
#include "ui/qt/element_list_window.h"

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

ElementListWindow::ElementListWindow(x12::ElementListPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(m_presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  // The widest line is measured once, here, and handed to the model. Lines count from 1, hence n
  // <= lineCount(); with no lines the width stays 0.
  std::size_t widest = 0;
  for (std::size_t n = 1; n <= m_presenter.lineCount(); ++n) {
    widest = std::max(widest, m_presenter.line(n).size());
  }
  m_list = new LineListView(this);
  m_model = new LineListModel([this] { return m_presenter.lineCount(); },
                              [this](std::size_t n) { return m_presenter.line(n); },
                              dialogFont(DialogFont::Bold1), widest, this);
  m_list->setLineModel(m_model);

  QPushButton* exitButton = makeButton(QStringLiteral("Exit"), this);
  QPushButton* selectButton = makeButton(QStringLiteral("Select"), this);
  selectButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(exitButton);
  buttons->addWidget(selectButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(makeListHeading(toQString(x12::ElementListPresenter::listHeader()), this));
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);

  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(selectButton, &QPushButton::clicked, this, &ElementListWindow::select);
  connect(m_list, &LineListView::selectRequested, this, &ElementListWindow::select);
  connect(m_list, &LineListView::currentLineChanged, this,
          [this](std::size_t n) { m_presenter.setCurrentLine(n); });

  resize(fitToScreen(QSize(640, 360), this));
  m_list->showLine(m_presenter.currentLine());
  m_list->setFocus();
}

// Searches by object name, not by button text, so it depends on makeButton naming each button
// after its caption. It gives nullptr when no name matches.
QPushButton* ElementListWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

// A current line of 0 means the list has none, and the presenter then keeps the line it already
// had. The focus goes back to the list so that the keyboard can move on to another line.
void ElementListWindow::select() {
  if (m_list->currentLine() > 0) m_presenter.setCurrentLine(m_list->currentLine());
  m_presenter.select();
  m_list->setFocus();
}

}  // namespace vellumar::ui::qt
