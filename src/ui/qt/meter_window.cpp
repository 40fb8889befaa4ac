#include "ui/qt/meter_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "ui/qt/dialog_fonts.h"
#include "ui/qt/focus_return.h"
#include "ui/qt/text_conversion.h"

namespace vellumar::ui::qt {

namespace {

// Long paths have no blanks to wrap at; let them break after each directory separator.
QString wrappable(QString text) {
  text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
  return text;
}

}  // namespace

MeterWindow::MeterWindow(QWidget* parent) : QDialog(parent) {
  setFont(dialogFont(DialogFont::Bold1));
  setMinimumSize(426, 120);
  // Input elsewhere would start new work inside the running loop; the meter stays non-blocking
  // for its caller but is the only window that takes clicks while it is open.
  setWindowModality(Qt::ApplicationModal);

  m_bar = new QProgressBar(this);
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_bar->setTextVisible(false);
  m_bar->setFixedSize(134, 11);

  auto* percent = new QLabel(QStringLiteral("Percent\nComplete"), this);
  percent->setTextFormat(Qt::PlainText);

  m_title = new QLabel(this);
  m_title->setTextFormat(Qt::PlainText);
  m_title->setWordWrap(true);
  m_message = new QLabel(this);
  m_message->setTextFormat(Qt::PlainText);
  m_message->setWordWrap(true);

  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &MeterWindow::requestCancel);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setHorizontalSpacing(12);
  layout->addWidget(m_bar, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(percent, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(m_cancel, 0, 2, Qt::AlignRight | Qt::AlignTop);
  layout->addWidget(m_title, 1, 0, 1, 3);
  layout->addWidget(m_message, 2, 0, 1, 3);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(2, 1);
  resize(426, sizeHint().height());
}

void MeterWindow::open(std::string_view title, std::string_view caption) {
  setWindowTitle(toQString(caption));
  m_title->setText(wrappable(toQString(title)));
  m_message->clear();
  m_bar->setValue(0);
  m_cancelRequested = false;
  m_cancel->setEnabled(true);
  QWidget* active = QApplication::activeWindow();
  if (active != this) m_returnTo = active;
  show();
  raise();
  keepPainted();
}

void MeterWindow::setPercent(int percent) {
  const int shown = std::clamp(percent, 0, 100);
  if (shown == m_bar->value()) return;
  m_bar->setValue(shown);
  keepPainted();
}

void MeterWindow::setMessage(std::string_view text) {
  const QString message = wrappable(toQString(text));
  if (message == m_message->text()) return;
  m_message->setText(message);
  keepPainted();
}

void MeterWindow::close() {
  hide();
  // A meter without a parent leaves no window active when it hides.
  returnFocusTo(m_returnTo.data(), this);
  m_returnTo.clear();
}

bool MeterWindow::cancelRequested() const {
  constexpr qint64 kEventsEveryMilliseconds = 100;
  if (isVisible() &&
      (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventsEveryMilliseconds)) {
    m_sinceEvents.start();
    QCoreApplication::processEvents();
  }
  return m_cancelRequested;
}

void MeterWindow::keepPainted() {
  if (!isVisible()) return;
  // Input and layout first; then paint at once, because a scheduled repaint waits for a timer
  // that the caller's loop may not give the event loop a chance to see.
  QCoreApplication::processEvents();
  m_sinceEvents.start();
  if (isVisible()) repaint();
}

void MeterWindow::requestCancel() {
  m_cancelRequested = true;
  m_cancel->setEnabled(false);
}

void MeterWindow::closeEvent(QCloseEvent* event) {
  // Closing the meter (its title bar, or the application quitting) asks the work to stop; the
  // work sees that at its next percentage and ends.
  requestCancel();
  QDialog::closeEvent(event);
}

void MeterWindow::reject() {
  requestCancel();
}

}  // namespace vellumar::ui::qt
