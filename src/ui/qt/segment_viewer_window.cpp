/*
 * Shows a segment table as a scrolling list with command buttons and leaves the work to the
 * presenter. The list model fetches its row count and lines from the presenter through callbacks,
 * so the window keeps no copy of them. Moving in the list reports the row to the presenter;
 * commands go the other way, with the presenter acting first and the window then reading back its
 * current row. The presenter is held by reference and must outlive the window.
 */
#include "ui/qt/segment_viewer_window.h"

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

// Besides the segment text a display line holds at most the error markers, the number, the loop
// label, the level hyphens and an error suffix; notes of views 3 and 4 are shorter than that.
constexpr std::size_t kLineDecoration = 48;

// Rows count from 1 to rowCount() inclusive. A longest segment text of 80 bytes gives 80 + 48 =
// 128, and an empty table gives 48. The constructor measures once, and the allowance covers the
// decoration of the other views, so changing the view needs no new measurement.
std::size_t widestDisplayLine(const x12::SegmentTable& table) {
  std::size_t widest = 0;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    widest = std::max(widest, table.text(row).size());
  }
  return widest + kLineDecoration;
}

// The summary's two lines are separated by CR LF.
QString summaryText(const std::string& summary) {
  QString text = toQString(summary);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

SegmentViewerWindow::SegmentViewerWindow(x12::SegmentViewerPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(x12::SegmentViewerPresenter::title()));
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  m_header = makeLabel(toQString(m_presenter.header()), this);
  m_header->setObjectName(QStringLiteral("header"));

  QPushButton* changeViewButton = makeButton(QStringLiteral("Change View"), this);
  QPushButton* goToButton = makeButton(QStringLiteral("Go To"), this);
  QPushButton* searchButton = makeButton(QStringLiteral("Search"), this);
  QPushButton* selectButton = makeButton(QStringLiteral("Select"), this);
  QPushButton* printButton = makeButton(QStringLiteral("Print"), this);
  QPushButton* exitButton = makeButton(QStringLiteral("Exit"), this);
  selectButton->setDefault(true);

  m_list = new LineListView(this);
  // Both callbacks capture this; the model is a child of the window, so it is destroyed along with
  // it.
  m_model = new LineListModel([this] { return m_presenter.rowCount(); },
                              [this](std::size_t row) { return m_presenter.line(row); },
                              dialogFont(DialogFont::Bold1), widestDisplayLine(m_presenter.table()),
                              this);
  m_list->setLineModel(m_model);

  m_summary = makeLabel(summaryText(m_presenter.summary()), this);
  m_summary->setObjectName(QStringLiteral("summary"));

  auto* commands = new QHBoxLayout;
  // The order here is the order on screen, and the stretch after the loop keeps the buttons to the
  // left.
  for (QPushButton* button : {changeViewButton, goToButton, searchButton, selectButton}) {
    commands->addWidget(button);
  }
  commands->addStretch();

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_summary, 1, Qt::AlignTop);
  bottom->addWidget(printButton, 0, Qt::AlignBottom);
  bottom->addWidget(exitButton, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_header);
  layout->addLayout(commands);
  layout->addSpacing(4);
  layout->addWidget(makeListHeading(toQString(x12::SegmentViewerPresenter::listHeader()), this));
  layout->addWidget(m_list, 1);
  layout->addLayout(bottom);

  connect(changeViewButton, &QPushButton::clicked, this, &SegmentViewerWindow::changeView);
  connect(goToButton, &QPushButton::clicked, this, &SegmentViewerWindow::goTo);
  connect(searchButton, &QPushButton::clicked, this, &SegmentViewerWindow::search);
  connect(selectButton, &QPushButton::clicked, this, &SegmentViewerWindow::select);
  connect(printButton, &QPushButton::clicked, this, &SegmentViewerWindow::print);
  connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &LineListView::selectRequested, this, &SegmentViewerWindow::select);
  // Keeps the presenter's row in step with the list, so that commands start from the line the
  // person is on.
  connect(m_list, &LineListView::currentLineChanged, this,
          [this](std::size_t row) { m_presenter.setCurrentRow(row); });

  resize(fitToScreen(QSize(960, 620), this));
  // Opens on the row the presenter already holds, which need not be the first.
  showCurrentRow();
  m_list->setFocus();
}

// Searches by object name, not by visible text, so it relies on makeButton() naming each button
// after its caption. The result is null when no name matches.
QPushButton* SegmentViewerWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

void SegmentViewerWindow::showCurrentRow() {
  m_list->showLine(m_presenter.currentRow());
}

// The presenter switches first because the header, lines and row are all read back from it. The
// model is told before the row is shown, so the list positions itself among the new view's lines.
// The summary keeps its text from the constructor.
void SegmentViewerWindow::changeView() {
  m_presenter.changeView();
  m_header->setText(toQString(m_presenter.header()));
  m_model->linesChanged();
  showCurrentRow();
}

// Only the position is refreshed here and in search(); the model is not told of any change to the
// lines.
void SegmentViewerWindow::goTo() {
  m_presenter.goTo();
  showCurrentRow();
}

void SegmentViewerWindow::search() {
  m_presenter.search();
  showCurrentRow();
}

void SegmentViewerWindow::select() {
  // Takes the row straight from the list, so the selection acts on the line shown as current
  // whether it came from the button or from the list.
  m_presenter.setCurrentRow(m_list->currentLine());
  m_presenter.select();
  // Returns the keyboard to the list, since clicking the button may have taken the focus.
  m_list->setFocus();
}

void SegmentViewerWindow::print() {
  m_presenter.print();
}

}  // namespace vellumar::ui::qt
