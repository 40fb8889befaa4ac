/*
 * Shows a presenter's lines in a list beside a column of buttons and hands each user action back
 * to that presenter. The list model copies nothing at construction but asks the presenter through
 * callbacks, so the presenter must outlive the window. Moving in the list keeps the presenter's
 * current line in step, and the window closes either through select, which accepts, or through
 * reject.
 */
#include "ui/qt/batch_selection_window.h"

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
constexpr int kButtonWidth = 150;
}  // namespace

// The cast picks the other constructor; without it this one would delegate to itself. The delegate
// has finished before the body runs, so m_buttons already exists here.
BatchSelectionWindow::BatchSelectionWindow(x12::InterchangeSelectionPresenter& presenter,
                                           QWidget* parent)
    : BatchSelectionWindow(static_cast<x12::BatchSelectionPresenter&>(presenter), parent) {
  if (!presenter.listing) return;
  QPushButton* listing = makeButton(QStringLiteral("Listing"), this);
  listing->setMinimumWidth(kButtonWidth);
  // Index 3 puts the button after Exit, Select and View Data (0 to 2) and before the stretch, so
  // it stays in the stack at the top.
  m_buttons->insertWidget(3, listing);
  connect(listing, &QPushButton::clicked, this, [&presenter] {
    if (presenter.listing) presenter.listing();
  });
}

BatchSelectionWindow::BatchSelectionWindow(x12::BatchSelectionPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(m_presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  const std::vector<std::string>& lines = m_presenter.lines();
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  m_list = new LineListView(this);
  m_model = new LineListModel([this] { return m_presenter.lines().size(); },
                              [this](std::size_t n) { return m_presenter.lines()[n - 1]; },
                              dialogFont(DialogFont::Bold1), widest, this);
  m_list->setLineModel(m_model);

  m_buttons = new QVBoxLayout;
  QPushButton* exitButton = makeButton(QStringLiteral("Exit"), this);
  QPushButton* selectButton = makeButton(toQString(m_presenter.selectCaption()), this);
  QPushButton* viewDataButton = makeButton(QStringLiteral("View Data"), this);
  selectButton->setDefault(true);
  for (QPushButton* button : {exitButton, selectButton, viewDataButton}) {
    button->setMinimumWidth(kButtonWidth);
    m_buttons->addWidget(button);
  }
  m_buttons->addStretch();

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(makeListHeading(toQString(m_presenter.listHeader()), this));
  listColumn->addWidget(m_list, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listColumn, 1);
  layout->addLayout(m_buttons);

  connect(exitButton, &QPushButton::clicked, this, &BatchSelectionWindow::reject);
  connect(selectButton, &QPushButton::clicked, this, &BatchSelectionWindow::select);
  connect(viewDataButton, &QPushButton::clicked, this, [this] {
    m_presenter.viewData();
    m_list->setFocus();
  });
  connect(m_list, &LineListView::selectRequested, this, &BatchSelectionWindow::select);
  connect(m_list, &LineListView::currentLineChanged, this,
          [this](std::size_t n) { m_presenter.setCurrentLine(n); });

  resize(fitToScreen(QSize(680, 280), this));
  m_list->showLine(m_presenter.currentLine());
  m_list->setFocus();
}

// Searches by object name, not by the visible text; the result is null when no button has that
// name.
QPushButton* BatchSelectionWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

void BatchSelectionWindow::select() {
  // A current line of 0 means the list has none, and the presenter then keeps the line it had. The
  // line must be set before select() acts on it.
  if (m_list->currentLine() > 0) m_presenter.setCurrentLine(m_list->currentLine());
  m_presenter.select();
  accept();
}

// The presenter hears of the exit before the dialog closes with a rejected result. select() ends
// in accept() instead, so a selection does not also report an exit.
void BatchSelectionWindow::reject() {
  m_presenter.exit();
  QDialog::reject();
}

}  // namespace vellumar::ui::qt
