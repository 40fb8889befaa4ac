/*
 * Carries out the core's port calls with Qt dialogs. A request builds its dialog under m_parent,
 * hands it to m_runner, which can stand in for exec(), and then reads the answer from the dialog
 * and converts it to the core's types. Presenters go through show(), which finds a window in
 * m_windows, adds the name kept by setDocument() and lets the decorators add to it before it runs.
 * Texts are converted with toQString and file names with pathToQString, because the two may use
 * different encodings.
 */
#include "ui/qt/qt_port.h"

#include <stdexcept>

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <typeinfo>

#include "app/lines_presenter.h"
#include "output/text_pdf_document.h"
#include "shell/trace.h"
#include "ui/qt/destination_dialog.h"
#include "ui/qt/external_programs.h"
#include "ui/qt/lines_window.h"
#include "ui/qt/meter_window.h"
#include "ui/qt/number_prompt_dialog.h"
#include "ui/qt/printer_page_sink.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/text_prompt_dialog.h"

namespace vellumar::ui::qt {

QStringList nameFiltersForMask(const QString& mask) {
  QStringList patterns;
  for (const QString& part :
       mask.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
    // "*.*" means every file, also those without an extension.
    patterns.append(part == QLatin1String("*.*") ? QStringLiteral("*") : part);
  }
  // An empty mask, or one catch-all among the patterns, makes the others pointless: "*.X12;*.*"
  // gives just "All files (*)".
  if (patterns.isEmpty() || patterns.contains(QStringLiteral("*"))) {
    return {QStringLiteral("All files (*)")};
  }
  return {patterns.join(QLatin1Char(' ')), QStringLiteral("All files (*)")};
}

QtPort::QtPort(QWidget* parentWindow) : m_parent(parentWindow) {}

QtPort::~QtPort() = default;

// Made on first use and kept, so later calls return the same meter.
MeterWindow& QtPort::meterWindow() {
  // Without a Qt parent the port alone owns the meter, and it centres itself on the screen.
  if (!m_meter) m_meter = std::make_unique<MeterWindow>();
  return *m_meter;
}

ProgressMeter& QtPort::meter() {
  return meterWindow();
}

Answer QtPort::askYesNo(Question, std::string_view title, std::string_view text,
                        DefaultButton defaultButton) {
  QMessageBox box(QMessageBox::Question, toQString(title), toQString(text),
                  QMessageBox::Yes | QMessageBox::No, m_parent.data());
  box.setDefaultButton(defaultButton == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No);
  // Escape or closing the box counts as No, whatever the default button is.
  box.setEscapeButton(QMessageBox::No);
  m_runner(box);
  // The answer comes from the clicked button and not from the runner's result; a box left without
  // a click has a null clickedButton() and so answers No.
  return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

void QtPort::showMessage(std::string_view title, std::string_view text) {
  QMessageBox box(QMessageBox::Information, toQString(title), toQString(text), QMessageBox::Ok,
                  m_parent.data());
  m_runner(box);
}

void QtPort::showTimedMessage(std::string_view title, std::string_view text,
                              std::chrono::milliseconds duration) {
  // A zero or negative duration shows no box at all.
  if (duration.count() <= 0) return;
  QMessageBox box(QMessageBox::Information, toQString(title), toQString(text), QMessageBox::Ok,
                  m_parent.data());
  // Started before the runner, which blocks until the box closes. The box is also the timer's
  // context object, so when the person closes it early its destruction cancels the pending call,
  // which would otherwise reach a dead box.
  QTimer::singleShot(duration, &box, [&box] { box.done(QMessageBox::Ok); });
  m_runner(box);
}

// Shared by opening and saving; a cancelled dialog and an empty selection both come back as
// nullopt.
std::optional<std::string> QtPort::runFileDialog(const FileDialog& request, bool save) {
  QFileDialog dialog(m_parent.data(), toQString(request.title),
                     pathToQString(request.initialDirectory));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // AnyFile accepts a name that does not exist yet, which saving needs; opening insists on an
  // existing file.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(nameFiltersForMask(toQString(request.mask)));
  if (!request.defaultName.empty()) dialog.selectFile(pathToQString(request.defaultName));
  if (m_runner(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return pathFromQString(chosen.first());
}

std::optional<std::string> QtPort::chooseFileToOpen(const FileDialog& dialog) {
  return runFileDialog(dialog, false);
}

std::optional<std::string> QtPort::chooseFileToSave(const FileDialog& dialog) {
  return runFileDialog(dialog, true);
}

Destination QtPort::chooseDestination() {
  DestinationDialog dialog(m_parent.data());
  m_runner(dialog);
  return dialog.destination();
}

std::optional<std::string> QtPort::promptText(ui::Question question, std::string_view title,
                                              std::string_view initial, int maxLength) {
  // The lists' search prompt has a Find button; every other prompt is a question titled with its
  // own text, which it also shows under the field.
  const QString caption = toQString(title);
  const bool search = question == ui::Question::SearchText;
  TextPromptDialog dialog(caption, toQString(initial), maxLength, m_parent.data(),
                          search ? QString() : caption);
  m_runner(dialog);
  // Nothing means the prompt was closed; an empty text is still an answer and is passed on as an
  // empty string.
  const std::optional<QString> text = dialog.text();
  if (!text) return std::nullopt;
  return toStdString(*text);
}

std::optional<long long> QtPort::promptNumber(std::string_view title, long long initial) {
  NumberPromptDialog dialog(toQString(title), initial, m_parent.data());
  m_runner(dialog);
  return dialog.number();
}

void QtPort::setClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(toQString(text));
}

// The sink receives its own copy of m_runner, so a setModalRunner() call made during a job does
// not change the dialogs of that job.
std::unique_ptr<PageSink> QtPort::beginPrintJob(std::string_view title, Orientation orientation,
                                                const PageGrid& grid) {
  return std::make_unique<PrinterPageSink>(toQString(title), orientation, grid, m_parent.data(),
                                           m_runner);
}

std::unique_ptr<PdfDocument> QtPort::beginPdf(const std::string& path) {
  return output::makeTextPdfDocument(path);
}

bool QtPort::saidUnlessOpened(bool opened, const std::string& path) {
  // Without this the desktop's only word would be a line on stderr.
  if (!opened) showMessage(kOpenFailedTitle, openFailedText(path));
  return opened;
}

bool QtPort::openInTextEditor(const std::string& path) {
  return saidUnlessOpened(startTextEditor(pathToQString(path)), path);
}

bool QtPort::openInBrowser(const std::string& url) {
  // The qt:: prefix selects the free function; the bare name would find this member instead.
  return saidUnlessOpened(qt::openInBrowser(pathToQString(url)), url);
}

bool QtPort::openDocument(const std::string& path) {
  return saidUnlessOpened(openWithDefaultApplication(pathToQString(path)), path);
}

std::string openFailedText(std::string_view path) {
  return "No program was found to show " + std::string(path) +
         ". It is there to open with a program of your choice.";
}

// The trace gets the text whether or not a status sink is set.
void QtPort::showStatus(std::string_view text) {
  shell::trace(text);
  if (m_statusSink) m_statusSink(toQString(text));
}

// The steps depend on their order: the lines decorator must run before the window is built from
// the presenter, and the window decorator after the title is complete. The window is destroyed
// when the runner returns, while the presenter stays with the caller.
void QtPort::show(Presenter& presenter) {
  if (m_decorateLines) {
    if (auto* lines = dynamic_cast<app::LinesPresenter*>(&presenter)) m_decorateLines(*lines);
  }
  std::unique_ptr<QDialog> window = m_windows.makeWindow(presenter, m_parent.data());
  if (!window) {
    // The registry matches the exact dynamic type, whereas this cast also accepts classes derived
    // from LinesPresenter, so a listing needs no registration of its own. A registered window
    // still takes precedence.
    if (auto* lines = dynamic_cast<app::LinesPresenter*>(&presenter)) {
      window = std::make_unique<LinesWindow>(*lines, m_parent.data());
    }
  }
  if (!window) {
    const std::string missing = std::string("No window shows ") + typeid(presenter).name();
    shell::trace(missing);
    // A presenter without a window is a programming error that tests must see.
    if (m_strictWindows) throw std::logic_error(missing);
    showMessage("Vellumar", "This window is not available in this version.");
    return;
  }
  if (!m_document.isEmpty()) {
    // A LinesWindow is given the name itself; other windows get it appended once, so "Element"
    // with the file a.x12 reads "Element — a.x12".
    if (auto* lines = qobject_cast<LinesWindow*>(window.get())) {
      lines->setDocumentName(m_document);
    } else {
      window->setWindowTitle(window->windowTitle() + kDocumentSeparator + m_document);
    }
  }
  if (m_decorateWindow) m_decorateWindow(*window);
  m_runner(*window);
}

// For "/data/a.x12" the titles use "a.x12" while documentPath() keeps the whole text. An empty
// path clears both. Windows read the name when show() builds them, so one already open keeps its
// title.
void QtPort::setDocument(std::string_view path) {
  m_documentPath = std::string(path);
  m_document = path.empty() ? QString() : QFileInfo(pathToQString(std::string(path))).fileName();
}

}  // namespace vellumar::ui::qt
