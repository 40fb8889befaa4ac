/*
 * Builds a dialog around one lines presenter and keeps the widgets in step with it. Buttons,
 * shortcuts and the list's select request go through run(), which clears the old status, performs
 * the action and then either closes the dialog or has refresh() reread the presenter. Moving
 * through the list takes a shorter path: the new line goes straight to the presenter and only the
 * status text follows. The list's model fetches its lines from the presenter through callbacks, so
 * the presenter must outlive the window.
 */
#include "ui/qt/lines_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"
#include "ui/qt/model_rows.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"

namespace vellumar::ui::qt {
namespace {

// Joins the rows with line breaks and turns each CR LF inside a row into a single break: "a\r\nb"
// and "c" give three lines. No rows give an empty string.
QString joined(const std::vector<std::string>& rows) {
  QStringList texts;
  for (const std::string& row : rows) {
    QString text = toQString(row);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texts << text;
  }
  return texts.join(QLatin1Char('\n'));
}

}  // namespace

// The revision is taken at the start so that the first refresh() does not treat the lines just
// loaded as changed.
LinesWindow::LinesWindow(app::LinesPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter), m_revision(presenter.revision()) {
  showTitle();
  setFont(dialogFont(DialogFont::Bold1));
  setSizeGripEnabled(true);

  m_above = makeLabel(joined(m_presenter.textAbove()), this);
  m_above->setObjectName(QStringLiteral("header"));
  m_above->setVisible(!m_presenter.textAbove().empty());

  m_list = new LineListView(this);
  m_widest = m_presenter.widestLine();
  m_model = new LineListModel([this] { return m_presenter.lineCount(); },
                              [this](std::size_t k) { return m_presenter.line(k); },
                              dialogFont(DialogFont::Bold1), m_widest, this);
  m_model->setToolTipSource([this](std::size_t k) { return m_presenter.lineToolTip(k); });
  if (!m_presenter.lineNote(1).empty()) {
    // Short lists only carry notes (an element list): their widest note is found by reading all.
    std::size_t widestNote = 0;
    for (std::size_t k = 1; k <= m_presenter.lineCount(); ++k) {
      widestNote = std::max(widestNote, m_presenter.lineNote(k).size());
    }
    // The column starts 2 past the widest line: with a widest line of 40 the offset passed is 42.
    m_model->setNoteSource([this](std::size_t k) { return m_presenter.lineNote(k); }, m_widest + 2,
                           widestNote);
  }
  m_list->setLineModel(m_model);

  m_below = makeLabel(joined(m_presenter.textBelow()), this);
  m_below->setObjectName(QStringLiteral("summary"));
  m_status = makeLabel(QString(), this);
  m_status->setObjectName(QStringLiteral("status"));

  auto* layout = new QVBoxLayout;
  layout->addWidget(m_above);
  if (!m_presenter.buttonsBeside()) layout->addLayout(makeButtonRow(m_presenter.buttonsAbove()));
  QLabel* heading = makeListHeading(toQString(m_presenter.listHeader()), this);
  // Moves the heading in by the list's own margin so that its columns stand over those of the
  // lines.
  heading->setIndent(m_list->textIndent());
  layout->addWidget(heading);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_below);
  if (auto below = m_presenter.buttonsBelow(); !below.empty()) {
    layout->addLayout(makeButtonRow(std::move(below)));
  }
  if (!m_presenter.actions().empty()) layout->addLayout(makeButtonRow(m_presenter.actions()));
  layout->addWidget(m_status);
  if (m_presenter.buttonsBeside()) {
    // Created with the window as parent, this outer layout becomes the dialog's own and takes in
    // the vertical one. In the other branch the vertical layout is installed itself, as a widget
    // has one top layout.
    auto* beside = new QHBoxLayout(this);
    beside->addLayout(layout, 1);
    beside->addLayout(makeButtonColumn(m_presenter.buttonsAbove()));
  } else {
    setLayout(layout);
  }

  connect(m_list, &LineListView::selectRequested, this, [this] {
    run([this] {
      // The line is handed over again before activate() acts on it, since no change signal comes
      // when the current line stayed the same. 0 means there is no current line.
      if (m_list->currentLine() > 0) m_presenter.setCurrentLine(m_list->currentLine());
      m_presenter.activate();
    });
  });
  connect(m_list, &LineListView::currentLineChanged, this, [this](std::size_t k) {
    m_presenter.setCurrentLine(k);
    // A status message of the presenter takes precedence over the text of the line.
    if (m_presenter.status().empty()) m_status->setText(toQString(m_presenter.lineStatus(k)));
  });

  resize(fitToScreen(QSize(960, 620), this));
  // Comes after the connections, so this first move also fills the status label. The window is
  // still hidden, so the list remembers the scroll and repeats it once shown.
  m_list->showLine(m_presenter.currentLine());
  m_list->setFocus();
}

void LinesWindow::keyPressEvent(QKeyEvent* event) {
  // Keys the list leaves unhandled come here: find next and back, search, print.
  if (event->key() == Qt::Key_F3) {
    const auto direction = event->modifiers().testFlag(Qt::ShiftModifier)
                               ? app::SearchDirection::Backward
                               : app::SearchDirection::Forward;
    run([this, direction] { m_presenter.findNext(direction); });
    return;
  }
  // Spelled out: not every platform theme binds the standard Find and Print keys.
  const bool control = event->modifiers() == Qt::ControlModifier;
  // The modifiers must be exactly Ctrl; Ctrl+Shift+F passes on to the dialog.
  if (control && event->key() == Qt::Key_F) {
    if (QPushButton* search = button(QStringLiteral("Search"))) {
      // Clicking the button runs the same action as the mouse does, and does nothing while the
      // button is disabled.
      search->click();
    } else {
      run([this] { m_presenter.findNext(app::SearchDirection::Forward); });
    }
    return;
  }
  if (control && event->key() == Qt::Key_P) {
    run([this] { m_presenter.printCurrent(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

// Reuses the row and turns its direction; the stretch at the end then pushes the buttons to the
// top.
QBoxLayout* LinesWindow::makeButtonColumn(std::vector<app::Button> buttons) {
  QBoxLayout* column = makeButtonRow(std::move(buttons));
  column->setDirection(QBoxLayout::TopToBottom);
  return column;
}

// The buttons belong to the window, but the returned layout has no parent until the caller adds it
// to another layout.
QBoxLayout* LinesWindow::makeButtonRow(std::vector<app::Button> buttons) {
  auto* row = new QHBoxLayout;
  for (app::Button& entry : buttons) {
    QPushButton* button = makeButton(toQString(entry.caption), this);
    // Enter belongs to the list (its line's Select); buttons never take it over.
    button->setAutoDefault(false);
    // The vector was passed by value, so moving the action out empties only this function's copy.
    connect(button, &QPushButton::clicked, this,
            [this, press = std::move(entry.press)] { run(press); });
    row->addWidget(button);
  }
  row->addStretch();
  return row;
}

// Searches by object name, not by the text shown, and returns null when no button matches.
QPushButton* LinesWindow::button(const QString& caption) const {
  return findChild<QPushButton*>(caption);
}

// The status is cleared first, so a message seen afterwards comes from this action. Whether the
// presenter has closed is checked before refreshing: a closed one ends the dialog, accepted only
// if something was chosen. Otherwise the focus returns to the list, so that the arrow keys work
// again after a button was clicked.
void LinesWindow::run(const std::function<void()>& action) {
  m_presenter.clearStatus();
  action();
  if (m_presenter.closed()) {
    done(m_presenter.chosen() ? QDialog::Accepted : QDialog::Rejected);
    return;
  }
  refresh();
  m_list->setFocus();
}

void LinesWindow::setDocumentName(const QString& name) {
  // Kept because refresh() builds the title anew from the presenter each time.
  m_documentName = name;
  showTitle();
}

void LinesWindow::showTitle() {
  const QString title = toQString(m_presenter.title());
  setWindowTitle(m_documentName.isEmpty() ? title : title + kDocumentSeparator + m_documentName);
}

void LinesWindow::refresh() {
  showTitle();
  m_above->setText(joined(m_presenter.textAbove()));
  m_above->setVisible(!m_presenter.textAbove().empty());
  m_below->setText(joined(m_presenter.textBelow()));
  m_status->setText(toQString(m_presenter.status().empty()
                                  ? m_presenter.lineStatus(m_presenter.currentLine())
                                  : m_presenter.status()));
  if (m_presenter.revision() != m_revision) {
    m_revision = m_presenter.revision();
    // With m_widest at 80, the same number of lines with a widest of 75 is updated in place and
    // m_widest stays 80; a widest of 90 or another line count replaces the lines.
    const std::size_t widest = m_presenter.widestLine();
    // Lines changed in place keep the list where it is; others start it afresh.
    if (m_model->rowCount() == rowCountOf(m_presenter.lineCount()) && widest <= m_widest) {
      m_model->linesChanged();
    } else {
      m_widest = widest;
      m_model->linesReplaced(widest);
    }
  }
  // Done last, when the model already has its new row count, because showLine() ignores lines
  // beyond the end.
  m_list->showLine(m_presenter.currentLine());
}

}  // namespace vellumar::ui::qt
