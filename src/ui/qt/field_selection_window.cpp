/*
 * Puts a presenter's two lists in a dialog and turns button clicks into presenter calls. A table
 * pairs each caption with a function; a click goes through press(), which hands over the current
 * rows of both lists, runs the function, and then either closes the dialog or redraws. The
 * presenter learns of a changed row only at such a click. It is held by reference and must outlive
 * the window.
 */
#include "ui/qt/field_selection_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/model_rows.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {
namespace {

using app::FieldSelectionPresenter;
using output::FieldPrintKind;

// One button: its text and what a click does. A lambda without captures converts to a plain
// function pointer, so the table can be constexpr.
struct Action {
  const char* caption;
  void (*work)(FieldSelectionPresenter&);
};

constexpr Action kActions[] = {
    {"Exit", [](FieldSelectionPresenter& p) { p.exit(); }},
    {"Add", [](FieldSelectionPresenter& p) { p.add(); }},
    {"Remove", [](FieldSelectionPresenter& p) { p.remove(); }},
    {"Print", [](FieldSelectionPresenter& p) { p.print(FieldPrintKind::Print); }},
    {"Totals", [](FieldSelectionPresenter& p) { p.print(FieldPrintKind::Totals); }},
    {"Fields", [](FieldSelectionPresenter& p) { p.print(FieldPrintKind::Fields); }},
    {"Generate Map", [](FieldSelectionPresenter& p) { p.generateMap(); }},
    {"Save", [](FieldSelectionPresenter& p) { p.save(); }},
};

// Clearing drops the current row too, so it is set again from the presenter's index. With no lines
// that index is not used.
void fill(QListWidget* list, const std::vector<std::string>& lines, std::size_t current) {
  list->clear();
  for (const std::string& line : lines) list->addItem(toQString(line));
  if (!lines.empty()) list->setCurrentRow(rowOfIndex(current));
}

}  // namespace

FieldSelectionWindow::FieldSelectionWindow(FieldSelectionPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
  setWindowTitle(toQString(FieldSelectionPresenter::kTitle));
  setFont(dialogFont(DialogFont::Bold1));
  m_available = new QListWidget(this);
  m_available->setObjectName(QStringLiteral("available"));
  m_fields = new QListWidget(this);
  m_fields->setObjectName(QStringLiteral("fields"));

  auto* lists = new QGridLayout;
  lists->addWidget(makeListHeading(toQString(FieldSelectionPresenter::kAvailableHeader), this), 0,
                   0);
  lists->addWidget(makeListHeading(toQString(FieldSelectionPresenter::kPrintHeader), this), 0, 1);
  lists->addWidget(m_available, 1, 0);
  lists->addWidget(m_fields, 1, 1);

  // One row of buttons where the screen is wide enough, else as many rows as it takes.
  std::vector<QPushButton*> made;
  int widest = 0;
  for (const Action& action : kActions) {
    QPushButton* button = makeButton(QString::fromLatin1(action.caption), this);
    made.push_back(button);
    widest = std::max(widest, button->sizeHint().width());
    // The function pointer is copied into the lambda because the loop variable is gone by the time
    // of a click.
    connect(button, &QPushButton::clicked, this, [this, work = action.work] { press(work); });
  }
  auto* buttons = new QGridLayout;
  const int perRow = buttonsPerRow(widest, this);
  for (std::size_t k = 0; k < made.size(); ++k) {
    // Fills row by row: with three buttons to a row, k = 7 lands in row 2, column 1. perRow is a
    // divisor and must not be zero.
    buttons->addWidget(made[k], static_cast<int>(k) / perRow, static_cast<int>(k) % perRow);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addLayout(buttons);
  refresh();
  resize(fitToScreen(QSize(1100, 400), this));
}

void FieldSelectionWindow::press(void (*work)(FieldSelectionPresenter&)) {
  // currentRow() is -1 while a list has no current row, which is no index to hand over.
  if (m_available->currentRow() >= 0) {
    m_presenter.setAvailableSelection(indexOfRow(m_available->currentRow()));
  }
  if (m_fields->currentRow() >= 0) {
    m_presenter.setPrintSelection(indexOfRow(m_fields->currentRow()));
  }
  work(m_presenter);
  // The work may have closed the presenter; the lists are then left as they are.
  if (m_presenter.closed()) {
    accept();
    return;
  }
  refresh();
}

void FieldSelectionWindow::refresh() {
  fill(m_available, m_presenter.availableLines(), m_presenter.availableSelection());
  fill(m_fields, m_presenter.printLines(), m_presenter.printSelection());
}

}  // namespace vellumar::ui::qt
