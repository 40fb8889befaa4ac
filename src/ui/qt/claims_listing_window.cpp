/*
 * Shows the claims listing as one list with a summary label under it and passes button clicks to
 * the presenter. The presenter owns the lines, the summary and the current line; the model asks
 * for lines by number through callbacks, so the presenter must outlive the window. Selecting
 * leaves this window open, so the user can go on to another claim. Only loading an acknowledgement
 * rebuilds the model's lines and the summary.
 */
#include "ui/qt/claims_listing_window.h"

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

// Asks for each line in turn, counting from 1 to lineCount() inclusive, so the cost grows with the
// listing. An empty listing gives 0.
std::size_t widestLine(const claims837::ClaimsListingPresenter& presenter) {
  std::size_t widest = 0;
  for (std::size_t k = 1; k <= presenter.lineCount(); ++k) {
    widest = std::max(widest, presenter.displayLine(k).size());
  }
  return widest;
}

}  // namespace

ClaimsListingWindow::ClaimsListingWindow(claims837::ClaimsListingPresenter& presenter,
                                         QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(m_presenter.title()));
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  QPushButton* viewData = makeButton(QStringLiteral("View Data"), this);
  QPushButton* print = makeButton(QStringLiteral("Print"), this);
  QPushButton* select = makeButton(QStringLiteral("Select"), this);
  QPushButton* exit = makeButton(QStringLiteral("Exit"), this);
  QPushButton* search = makeButton(QStringLiteral("Search"), this);
  QPushButton* acknowledgement = makeButton(QStringLiteral("Load 997/999"), this);
  select->setDefault(true);

  m_list = new LineListView(this);
  m_model = new LineListModel([this] { return m_presenter.lineCount(); },
                              [this](std::size_t k) { return m_presenter.displayLine(k); },
                              dialogFont(DialogFont::Bold1), widestLine(m_presenter), this);
  m_list->setLineModel(m_model);
  m_summary = makeLabel(toQString(m_presenter.summary()), this);
  m_summary->setObjectName(QStringLiteral("summary"));

  auto* top = new QHBoxLayout;
  for (QPushButton* button : {viewData, print, select, exit}) top->addWidget(button);
  top->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(search);
  bottom->addWidget(acknowledgement);
  bottom->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(
      makeListHeading(toQString(claims837::ClaimsListingPresenter::listHeader()), this));
  layout->addWidget(m_list, 1);
  layout->addWidget(m_summary);
  layout->addLayout(bottom);

  // Captures only the window pointer and is copied into the handlers, so it stays usable after the
  // constructor returns.
  auto keepFocus = [this] { m_list->setFocus(); };
  connect(viewData, &QPushButton::clicked, this, [this, keepFocus] {
    m_presenter.viewData();
    keepFocus();
  });
  connect(print, &QPushButton::clicked, this, [this] { m_presenter.print(); });
  // The click is forwarded as the list's own signal, so the button and the list's own request
  // share the one handler below.
  connect(select, &QPushButton::clicked, m_list, &LineListView::selectRequested);
  connect(m_list, &LineListView::selectRequested, this, [this, keepFocus] {
    // A current line of 0 means the list has none; the presenter's line then stays as it was.
    if (m_list->currentLine() > 0) m_presenter.setCurrentLine(m_list->currentLine());
    m_presenter.select();
    keepFocus();
  });
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  connect(search, &QPushButton::clicked, this, [this] {
    m_presenter.search();
    // The search may have moved the presenter's current line, and the list follows it. The lines
    // themselves are not reloaded here.
    m_list->showLine(m_presenter.currentLine());
  });
  connect(acknowledgement, &QPushButton::clicked, this, [this] {
    m_presenter.loadAcknowledgement();
    refresh();
  });
  connect(m_list, &LineListView::currentLineChanged, this,
          [this](std::size_t k) { m_presenter.setCurrentLine(k); });

  resize(fitToScreen(QSize(960, 620), this));
  m_list->showLine(m_presenter.currentLine());
  m_list->setFocus();
}

// The caption is compared with object names; null comes back when none matches.
QPushButton* ClaimsListingWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

// The model goes first, so that the list is placed on a line of the new contents and not of the
// old. The width is measured again because the replaced lines may differ in length.
void ClaimsListingWindow::refresh() {
  m_model->linesReplaced(widestLine(m_presenter));
  m_summary->setText(toQString(m_presenter.summary()));
  m_list->showLine(m_presenter.currentLine());
}

}  // namespace vellumar::ui::qt
