// The desktop port: each dialog is played by a modal runner that looks, clicks and returns, so no
// test waits in a nested event loop.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <stdexcept>

#include "output/text_pdf_document.h"
#include "shell/trace.h"
#include "ui/qt/destination_dialog.h"
#include "ui/qt/focus_return.h"
#include "ui/qt/meter_window.h"
#include "ui/qt/number_prompt_dialog.h"
#include "ui/qt/page_painter.h"
#include "ui/qt/printer_page_sink.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/text_prompt_dialog.h"

using namespace vellumar::ui;
using namespace vellumar::ui::qt;

namespace {

// Receives the URLs the port hands to the desktop instead of starting a program.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Kept in order of arrival, so a test can match each URL to the call that sent it.
  QList<QUrl> urls;

 public slots:
  // QDesktopServices calls this by name through the meta-object, so it must stay a slot taking one
  // QUrl, and renaming it means changing the "open" strings in the setUrlHandler calls.
  void open(const QUrl& url) { urls.append(url); }
};

// Counts paint events of whatever object it is installed on. Returning false passes each event on,
// so the watched widget still paints itself as usual.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The count is raised by the window factory in showBuildsTheRegisteredWindow, which proves that
// the factory received this very presenter and ran once.
struct TestPresenter : Presenter {
  int windowsMade = 0;
};
// No test registers a window for this type, which is what sends show() down its path for a
// presenter without a window.
struct UnknownPresenter : Presenter {};

// A file that cannot be opened reads as empty, so a missing PDF shows up in the callers as a wrong
// page count or a missing header.
QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Qt writes one "/Type /Page" object per page besides the "/Type /Pages" tree.
int pdfPageCount(const QByteArray& pdf) {
  // The shorter text is also the start of the longer one, so the first count includes the page
  // tree. With 300 pages and one tree that is 301 - 1 = 300.
  return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

}  // namespace

// Each test builds its own QtPort, so runner, parent window and meter start fresh. The runner
// stands in for the dialog's own loop, and what it returns is the result the port works from.
// Checks on what a runner saw stand outside the lambdas, because QCOMPARE leaves by a bare return,
// which a lambda returning an int does not allow.
class QtPortTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void destinationChooserGivesEachButtonsLetter_data();
  void destinationChooserGivesEachButtonsLetter();
  void destinationChooserClosedOtherwise();
  void yesNoBoxHasTheDefaultButton_data();
  void yesNoBoxHasTheDefaultButton();
  void timedMessageClosesItself();
  void textPromptFindsWithMaxLength();
  void textPromptClosedGivesNothing();
  void numberPromptGoesTo();
  void fileDialogsUseTitleMaskAndDefaultName();
  void nameFiltersForMasks_data();
  void nameFiltersForMasks();

  void meterRepaintsInsideTheCallersLoop();
  void meterCancelIsHeardInsideTheLoop();

  void pageGeometryFollowsTheGrid_data();
  void pageGeometryFollowsTheGrid();
  void printJobPreviewShowsTheRecordedPages();
  void printWithoutPreviewSendsEachPageAsItIsDrawn();
  void abandonedPrintWithoutPreviewLeavesNoFile();
  void printWithoutPreviewNeedsAChosenPrinter();
  void meterCancelIsHeardBetweenPercentages();
  void focusReturnsToTheWindowThatOpenedADialog();
  void theMeterGivesTheKeyboardBackWhenItCloses();
  void pdfDocumentWritesPages();

  void clipboardTakesTheText();
  void showBuildsTheRegisteredWindow();
  void showWithoutAWindowWritesTheTrace();
  void documentsAndPagesGoToTheDesktop();
  void textEditorFallsBackToTheDesktop();
  void aFileNoProgramOpensIsSaidInABox();
};

// Runs after each test function and each data row. It lists the class names of the windows still
// visible, so the failure says what was left open and not just that something was.
void QtPortTest::cleanup() {
  QStringList open;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) open.append(widget->metaObject()->className());
  }
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

// The enum values travel as plain ints, which Qt Test can store without registering the type. The
// row names have a second use: they are the captions expected on the buttons.
void QtPortTest::destinationChooserGivesEachButtonsLetter_data() {
  QTest::addColumn<int>("destination");
  QTest::addColumn<char>("letter");
  QTest::newRow("Printer") << int(Destination::Printer) << 'A';
  QTest::newRow("File") << int(Destination::File) << 'B';
  QTest::newRow("Clipboard") << int(Destination::Clipboard) << 'C';
  QTest::newRow("Cancel") << int(Destination::Cancelled) << 'Z';
}

void QtPortTest::destinationChooserGivesEachButtonsLetter() {
  QFETCH(int, destination);
  QFETCH(char, letter);
  QtPort port;
  QString title, caption;
  port.setModalRunner([&](QDialog& dialog) {
    auto* chooser = qobject_cast<DestinationDialog*>(&dialog);
    // A dialog of another class ends the run here with title and caption still empty, so the
    // comparisons after the call fail and the null pointer is not used.
    if (chooser == nullptr) return -1;
    title = chooser->windowTitle();
    chooser->show();
    QPushButton* button = chooser->button(static_cast<Destination>(destination));
    caption = button->text();
    QTest::mouseClick(button, Qt::LeftButton);
    return chooser->result();
  });
  QCOMPARE(destinationLetter(port.chooseDestination()), letter);
  QCOMPARE(title, QStringLiteral("Send to:"));
  QCOMPARE(caption, QString::fromLatin1(QTest::currentDataTag()));
}

// Closing the chooser by Escape or by its frame is a different answer from its Cancel button: the
// button gives Cancelled with the letter Z, these two give Closed with a null character.
void QtPortTest::destinationChooserClosedOtherwise() {
  for (const bool byEscape : {false, true}) {
    QtPort port;
    port.setModalRunner([byEscape](QDialog& dialog) {
      dialog.show();
      if (byEscape) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
      } else {
        dialog.close();
      }
      return dialog.result();
    });
    QCOMPARE(port.chooseDestination(), Destination::Closed);
    QCOMPARE(destinationLetter(Destination::Closed), '\0');
  }
}

void QtPortTest::yesNoBoxHasTheDefaultButton_data() {
  QTest::addColumn<int>("defaultButton");
  QTest::addColumn<int>("answerOnEnter");
  QTest::newRow("yes/no") << int(DefaultButton::Yes) << int(Answer::Yes);
  QTest::newRow("no/yes") << int(DefaultButton::No) << int(Answer::No);
}

void QtPortTest::yesNoBoxHasTheDefaultButton() {
  QFETCH(int, defaultButton);
  QFETCH(int, answerOnEnter);
  QtPort port;
  QString title, text;
  port.setModalRunner([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    title = box->windowTitle();
    text = box->text();
    box->show();
    // The key goes to the box without a button being picked first, so the answer depends on which
    // button is the default: Yes in the first row, No in the second.
    QTest::keyClick(box, Qt::Key_Return);
    return box->result();
  });
  const Answer answer = port.askYesNo(" WARNING : ", "Do you wish to continue ?",
                                      static_cast<DefaultButton>(defaultButton));
  QCOMPARE(int(answer), answerOnEnter);
  QCOMPARE(title, QStringLiteral(" WARNING : "));
  QCOMPARE(text, QStringLiteral("Do you wish to continue ?"));

  port.setModalRunner([](QDialog& dialog) {
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  // Escape must mean No in both rows, also where Yes is the default button, so that backing out
  // does not count as consent.
  QCOMPARE(port.askYesNo("t", "q", static_cast<DefaultButton>(defaultButton)), Answer::No);
}

void QtPortTest::timedMessageClosesItself() {
  QtPort port;
  bool closedByItself = false;
  QString text;
  port.setModalRunner([&](QDialog& dialog) {
    text = qobject_cast<QMessageBox*>(&dialog)->text();
    dialog.show();
    // qWaitFor keeps the event loop turning, without which the box's timer could not fire. The box
    // is due after 20 ms; the 5000 ms are only the limit after which the test gives up and reports
    // false.
    closedByItself = QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 5000);
    return dialog.result();
  });
  port.showTimedMessage("Print X12 File....", "Printing X12 File ....",
                        std::chrono::milliseconds(20));
  QVERIFY(closedByItself);
  QCOMPARE(text, QStringLiteral("Printing X12 File ...."));
}

void QtPortTest::textPromptFindsWithMaxLength() {
  QtPort port;
  int maxLength = 0;
  QString initial, title, button;
  port.setModalRunner([&](QDialog& dialog) {
    auto* prompt = qobject_cast<TextPromptDialog*>(&dialog);
    title = prompt->windowTitle();
    initial = prompt->field()->text();
    maxLength = prompt->field()->maxLength();
    prompt->show();
    // The field starts with the suggested text. Emptying it first makes the result exactly what is
    // typed, wherever the cursor or a selection stood.
    prompt->field()->clear();
    QTest::keyClicks(prompt->field(), "nm1*85");
    button = prompt->findButton()->text();
    QTest::mouseClick(prompt->findButton(), Qt::LeftButton);
    return prompt->result();
  });
  QCOMPARE(port.promptText(Question::SearchText, "Search", "CLM", 40),
           std::optional<std::string>("nm1*85"));
  QCOMPARE(title, QStringLiteral("Search"));
  QCOMPARE(initial, QStringLiteral("CLM"));
  QCOMPARE(maxLength, 40);
  QCOMPARE(button, QStringLiteral("Find"));

  // Any other prompt is a question: titled with its text, shown again under the field, Continue.
  const QString question = QStringLiteral("Number of Service Lines (1-50)?");
  QString note;
  port.setModalRunner([&](QDialog& dialog) {
    auto* prompt = qobject_cast<TextPromptDialog*>(&dialog);
    title = prompt->windowTitle();
    button = prompt->findButton()->text();
    // Each label overwrites the one before, so note ends up with the text of the last label found.
    // A label added after the question would change what this compares.
    for (QLabel* label : prompt->findChildren<QLabel*>()) note = label->text();
    prompt->show();
    QTest::mouseClick(prompt->findButton(), Qt::LeftButton);
    return prompt->result();
  });
  // Nothing is typed in this run, so the suggested "10" must come back as the answer.
  QCOMPARE(port.promptText(question.toStdString(), "10", 3), std::optional<std::string>("10"));
  QCOMPARE(title, question);
  QCOMPARE(note, question);
  QCOMPARE(button, QStringLiteral("Continue"));
}

// A closed prompt gives no value at all, which callers can tell from a text or number that was
// entered. One runner serves both prompts because it uses nothing beyond QDialog.
void QtPortTest::textPromptClosedGivesNothing() {
  QtPort port;
  port.setModalRunner([](QDialog& dialog) {
    dialog.show();
    dialog.close();
    return dialog.result();
  });
  QCOMPARE(port.promptText(Question::SearchText, "Search", "CLM", 40), std::nullopt);
  QCOMPARE(port.promptNumber("Go To Segement", 3), std::nullopt);
}

void QtPortTest::numberPromptGoesTo() {
  QtPort port;
  QString initial, title, button;
  bool emptyDisablesGoTo = false;
  port.setModalRunner([&](QDialog& dialog) {
    auto* prompt = qobject_cast<NumberPromptDialog*>(&dialog);
    title = prompt->windowTitle();
    initial = prompt->field()->text();
    prompt->show();
    prompt->field()->clear();
    // Read between the clearing and the typing, the only moment in this run when the field is
    // empty.
    emptyDisablesGoTo = !prompt->goToButton()->isEnabled();
    QTest::keyClicks(prompt->field(), "12x7");  // the letter is refused
    button = prompt->goToButton()->text();
    QTest::mouseClick(prompt->goToButton(), Qt::LeftButton);
    return prompt->result();
  });
  // The keys were 1, 2, x and 7. With the x refused the digits close up to 127, which also shows
  // that typing goes on after a refused key.
  QCOMPARE(port.promptNumber("Go To Segement", 5), std::optional<long long>(127));
  QCOMPARE(title, QStringLiteral("Go To Segement"));
  QCOMPARE(initial, QStringLiteral("5"));
  QVERIFY(emptyDisablesGoTo);
  QCOMPARE(button, QStringLiteral("Go To"));
}

void QtPortTest::fileDialogsUseTitleMaskAndDefaultName() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString existing = dir.filePath("claims.x12");
  {
    // The inner block closes the file, so its contents are on the disk before the dialog looks for
    // it.
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ISA*00~");
  }
  QtPort port;
  QString title;
  QStringList filters;
  QStringList preselected;
  port.setModalRunner([&](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    title = files->windowTitle();
    filters = files->nameFilters();
    preselected = files->selectedFiles();
    // Only the open dialog is given a file here. The save dialog is accepted as it stands, so the
    // name it returns must be the default name the port put in.
    if (files->acceptMode() == QFileDialog::AcceptOpen) files->selectFile(existing);
    files->show();
    // QFileDialog makes accept() protected, so the call goes through the public one in QDialog. It
    // is virtual, so the file dialog's own version still runs and does its checks.
    static_cast<QDialog*>(files)->accept();
    return files->result();
  });

  FileDialog open{"Select X12 File", "*.X12", dir.path().toStdString(), ""};
  QCOMPARE(port.chooseFileToOpen(open), std::optional<std::string>(existing.toStdString()));
  QCOMPARE(title, QStringLiteral("Select X12 File"));
  // The outer parentheses are for the macro, which would otherwise take the comma between the
  // filters as the start of another argument.
  QCOMPARE(filters, (QStringList{"*.X12", "All files (*)"}));

  FileDialog save{"Destination File", "*.*", dir.path().toStdString(), "x12data.txt"};
  QCOMPARE(port.chooseFileToSave(save),
           std::optional<std::string>(dir.filePath("x12data.txt").toStdString()));
  QCOMPARE(title, QStringLiteral("Destination File"));
  QCOMPARE(filters, QStringList{"All files (*)"});

  port.setModalRunner([](QDialog& dialog) {
    dialog.show();
    dialog.close();
    return dialog.result();
  });
  QCOMPARE(port.chooseFileToOpen(open), std::nullopt);
}

void QtPortTest::nameFiltersForMasks_data() {
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QStringList>("filters");
  QTest::newRow("every file") << "*.*" << QStringList{"All files (*)"};
  QTest::newRow("empty") << "" << QStringList{"All files (*)"};
  QTest::newRow("one extension") << "*.X12" << QStringList{"*.X12", "All files (*)"};
  // Masks split by a semicolon become one filter split by a space, the form Qt reads as "either of
  // these". The entry for all files follows it once, and a mask that is empty or already means
  // every file gives that entry alone.
  QTest::newRow("two extensions") << "*.X12;*.TXT" << QStringList{"*.X12 *.TXT", "All files (*)"};
}

void QtPortTest::nameFiltersForMasks() {
  QFETCH(QString, mask);
  QFETCH(QStringList, filters);
  QCOMPARE(nameFiltersForMask(mask), filters);
}

void QtPortTest::meterRepaintsInsideTheCallersLoop() {
  QtPort port;
  MeterWindow& meter = port.meterWindow();
  // Both accessors must lead to the same object. The cast matters because the ProgressMeter part
  // of a window may lie at another address than the window itself.
  QCOMPARE(&port.meter(), static_cast<ProgressMeter*>(&meter));
  PaintCounter counter;
  meter.bar()->installEventFilter(&counter);

  meter.open("Loading File /data/claims.x12", "Please Wait..");
  // A window that is not yet exposed gets no paint events, so the counts below mean something only
  // after this wait.
  QVERIFY(QTest::qWaitForWindowExposed(&meter));
  QCOMPARE(meter.windowTitle(), QStringLiteral("Please Wait.."));
  QVERIFY(meter.titleLine()->text().startsWith("Loading File /"));
  // The meter is modal while it is open, so the rest of the program takes no input during the work
  // it reports on.
  QCOMPARE(QApplication::activeModalWidget(), &meter);

  // From here on nothing but the meter itself returns to the event loop, like a loading loop.
  for (const int percent : {1, 37, 99}) {
    // The count is taken just before the call and compared right after it, so the repaint must
    // happen inside setPercent() itself. A repaint that was merely queued would come too late.
    const int before = counter.paints;
    meter.setPercent(percent);
    QCOMPARE(meter.bar()->value(), percent);
    QVERIFY2(counter.paints > before, "the bar was not repainted");
  }
  // A percentage above the range is held at the end of the bar: 250 shows as 100.
  meter.setPercent(250);
  QCOMPARE(meter.bar()->value(), 100);
  meter.setMessage("Segment 12 of 40");
  QCOMPARE(meter.messageLine()->text(), QStringLiteral("Segment 12 of 40"));
  QVERIFY(!meter.cancelRequested());

  meter.close();
  QVERIFY(!meter.isVisible());
}

void QtPortTest::meterCancelIsHeardInsideTheLoop() {
  QtPort port;
  ProgressMeter& meter = port.meter();
  MeterWindow& window = port.meterWindow();
  meter.open("Loading File x.x12", "Please Stand By..");
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // A zero timer fires only when events are handled. The loop below does not handle any itself, so
  // the click can arrive only if the meter lets events through while it is being used.
  QTimer::singleShot(0, &window,
                     [&window] { QTest::mouseClick(window.cancelButton(), Qt::LeftButton); });
  int reached = 0;
  for (int percent = 1; percent <= 100 && !meter.cancelRequested(); ++percent) {
    meter.setPercent(percent);
    reached = percent;
  }
  QVERIFY(meter.cancelRequested());
  // Had the click gone unheard, the loop would have run on to 100. Stopping short shows that the
  // caller can break off in the middle of its work.
  QVERIFY(reached < 100);
  meter.close();

  // The next piece of work starts afresh.
  meter.open("Loading File y.x12", "Please Wait..");
  QVERIFY(!meter.cancelRequested());
  QCOMPARE(window.bar()->value(), 0);
  meter.close();
  QVERIFY(!window.isVisible());
}

void QtPortTest::pageGeometryFollowsTheGrid_data() {
  QTest::addColumn<int>("dpi");
  QTest::addColumn<int>("lines");
  QTest::addColumn<int>("columns");
  QTest::addColumn<int>("fontLines");
  QTest::addColumn<double>("lineHeight");
  QTest::addColumn<double>("columnWidth");
  QTest::addColumn<int>("fontHeight");
  // The page is 8 by 11 inches, here 4800 by 6600 dots. Line height is 6600 / 66 = 100, column
  // width 4800 / 80 = 60 and font height 6600 / 60 = 110. The font has its own line count, so it
  // can be taller than the line step.
  QTest::newRow("portrait 600") << 600 << 66 << 80 << 60 << 100.0 << 60.0 << 110;
  // The same 4800 by 6600 dots under a finer grid: 6600 / 92 is about 71.7 and stays a fraction,
  // 4800 / 120 = 40, and the font's 6600 / 90 = 73.3 becomes the whole number 73.
  QTest::newRow("landscape 600") << 600 << 92 << 120 << 90 << 6600.0 / 92 << 40.0 << 73;
  QTest::newRow("portrait 300") << 300 << 66 << 80 << 60 << 50.0 << 30.0 << 55;
}

void QtPortTest::pageGeometryFollowsTheGrid() {
  QFETCH(int, dpi);
  QFETCH(int, lines);
  QFETCH(int, columns);
  QFETCH(int, fontLines);
  QFETCH(double, lineHeight);
  QFETCH(double, columnWidth);
  QFETCH(int, fontHeight);
  const PageGeometry geometry = PageGeometry::forResolution(dpi, dpi, {lines, columns, fontLines});
  QCOMPARE(geometry.pageWidth, dpi * 8.0);
  QCOMPARE(geometry.pageHeight, dpi * 11.0);
  QCOMPARE(geometry.lineHeight, lineHeight);
  QCOMPARE(geometry.columnWidth, columnWidth);
  QCOMPARE(geometry.fontPixelHeight, fontHeight);
  // The cell is asked for as line, then column, while the point is x, then y, so the two change
  // places. In the first row cell (59, 60) lies at x = 3600, y = 5900.
  QCOMPARE(geometry.cellTopLeft(59, 60), QPointF(60 * columnWidth, 59 * lineHeight));
}

void QtPortTest::printJobPreviewShowsTheRecordedPages() {
  QtPort port;
  // Stays at -1 if the runner is not called or finds no preview widget, which keeps that case
  // apart from a preview with no pages.
  int previewPages = -1;
  QString previewTitle;
  port.setModalRunner([&](QDialog& dialog) {
    previewTitle = dialog.windowTitle();
    dialog.show();
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    if (preview != nullptr) {
      // Makes the widget draw the pages now, so that pageCount() does not depend on paint events
      // that have yet to arrive.
      preview->updatePreview();
      previewPages = preview->pageCount();
    }
    dialog.close();
    return dialog.result();
  });
  std::unique_ptr<PageSink> sink =
      port.beginPrintJob("Preview X12 File.", Orientation::Portrait, PageGrid{});
  QVERIFY(sink != nullptr);
  for (int page = 1; page <= 3; ++page) {
    sink->beginPage();
    sink->drawText(2, 2, "ANSI X12 837 File Printing (80 column segment dump)");
    sink->drawText(59, 50, "Continued on next page.");
    sink->endPage();
  }
  sink->finish();
  QCOMPARE(previewTitle, QStringLiteral("Preview X12 File."));
  QCOMPARE(previewPages, 3);
}

namespace {

// A runner that answers the print dialog with a PDF file, and remembers every dialog it saw.
ModalRunner printToPdf(const QString& path, QStringList& seen) {
  // The path is copied into the runner, but seen is held by reference, so the list must outlive
  // the runner. The tests declare it before the port for that reason of lifetime.
  return [&seen, path](QDialog& dialog) {
    seen.append(QString::fromLatin1(dialog.metaObject()->className()) + QLatin1Char(' ') +
                dialog.windowTitle());
    auto* print = qobject_cast<QPrintDialog*>(&dialog);
    // Any other dialog is turned away but already noted in seen, so a preview that comes up
    // unasked shows in the test's comparison.
    if (print == nullptr) return int(QDialog::Rejected);
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(path);
    return int(QDialog::Accepted);
  };
}

void drawPage(PageSink& sink, int page) {
  sink.beginPage();
  sink.drawText(2, 2, "Page " + std::to_string(page) + " of a long remittance batch");
  for (int line = 5; line <= 56; ++line) {
    sink.drawText(line, 2, "CLP*" + std::to_string(page * 100 + line) + "*1*20*10*PAYER CLAIM");
  }
  sink.endPage();
}

}  // namespace

void QtPortTest::printWithoutPreviewSendsEachPageAsItIsDrawn() {
  QTemporaryDir dir;
  const QString path = dir.filePath("batch.pdf");
  QStringList seen;
  QtPort port;
  port.setModalRunner(printToPdf(path, seen));
  std::unique_ptr<PageSink> sink =
      port.beginPrintJob("Preview EOB.", Orientation::Portrait, PageGrid{});
  // A new job is set to preview. printWithoutPreview() asks for the printer at once and, when one
  // is chosen, switches the job over, so it is called before the first page is drawn.
  QVERIFY(sink->previews());
  QVERIFY(sink->printWithoutPreview());
  QVERIFY(!sink->previews());
  // The cast is unchecked and holds only as long as beginPrintJob() hands out a PrinterPageSink.
  auto& printer = static_cast<PrinterPageSink&>(*sink);
  constexpr int kPages = 300;
  qint64 sizeAfterFirstPages = 0;
  for (int page = 1; page <= kPages; ++page) {
    drawPage(*sink, page);
    QCOMPARE(printer.printedPages(), page);
    QVERIFY2(printer.pages().empty(), "no page is kept once it is printed");
    if (page == kPages / 3) sizeAfterFirstPages = QFileInfo(path).size();
  }
  // The pages have left the program as they came, not all at the end.
  QVERIFY(sizeAfterFirstPages > 0);
  // Taken before finish(), so it counts only what has been written along the way. The first look
  // came at page 100 of 300, which would put the size now near three times that; asking for twice
  // leaves room for data still buffered.
  QVERIFY(QFileInfo(path).size() > sizeAfterFirstPages * 2);
  sink->finish();
  // A single entry shows that the print dialog came up once and no preview followed. Its title is
  // made from the job's: "Preview EOB." turns into "Print EOB".
  QCOMPARE(seen, QStringList{QStringLiteral("QPrintDialog Print EOB")});
  QCOMPARE(pdfPageCount(readAll(path)), kPages);
}

void QtPortTest::abandonedPrintWithoutPreviewLeavesNoFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("part.pdf");
  QStringList seen;
  QtPort port;
  port.setModalRunner(printToPdf(path, seen));
  std::unique_ptr<PageSink> sink =
      port.beginPrintJob("Preview EOB.", Orientation::Landscape, PageGrid{92, 120, 90});
  QVERIFY(sink->printWithoutPreview());
  for (int page = 1; page <= 5; ++page) drawPage(*sink, page);
  // abandon() takes the place of finish() here and must remove what the five pages have already
  // written.
  sink->abandon();
  QVERIFY2(!QFileInfo::exists(path), "a PDF of part of the job would pass for the whole");
  QCOMPARE(seen, QStringList{QStringLiteral("QPrintDialog Print EOB")});

  // Printed through a link, the file it names is what goes.
  const QString named = dir.filePath("named.pdf");
  const QString link = dir.filePath("link.pdf");
  // The link is made while its target does not exist yet. Printing to the link is what creates
  // named.pdf.
  QVERIFY(QFile::link(named, link));
  port.setModalRunner(printToPdf(link, seen));
  sink = port.beginPrintJob("Preview EOB.", Orientation::Landscape, PageGrid{92, 120, 90});
  QVERIFY(sink->printWithoutPreview());
  drawPage(*sink, 1);
  sink->abandon();
  // The check is on the target, because removing only the link would leave the partial PDF behind
  // under its real name.
  QVERIFY2(!QFileInfo::exists(named), "the part written through the link stayed");
}

// Turning the print dialog down is not an error: the call gives false and the job stays in preview
// mode, so the caller can still go on with it.
void QtPortTest::printWithoutPreviewNeedsAChosenPrinter() {
  QtPort port;
  port.setModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  std::unique_ptr<PageSink> sink =
      port.beginPrintJob("Preview EOB.", Orientation::Portrait, PageGrid{});
  QVERIFY(!sink->printWithoutPreview());
  QVERIFY(sink->previews());
}

// In meterCancelIsHeardInsideTheLoop the click can come in through setPercent(). Here the loop
// calls nothing but cancelRequested(), so that call itself has to let events through now and then.
void QtPortTest::meterCancelIsHeardBetweenPercentages() {
  QtPort port;
  ProgressMeter& meter = port.meter();
  MeterWindow& window = port.meterWindow();
  meter.open("Printing EOB", "Please Stand By..");
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTimer::singleShot(0, &window,
                     [&window] { QTest::mouseClick(window.cancelButton(), Qt::LeftButton); });
  // A page of a two-million-page job moves no whole percentage: the loop only asks.
  long long asked = 0;
  while (!meter.cancelRequested() && asked < 4'000'000'000LL) ++asked;
  // The loop also ends at its upper bound of four thousand million questions, so this check tells
  // a click that was heard from a loop that ran out.
  QVERIFY(meter.cancelRequested());
  meter.close();
}

void QtPortTest::focusReturnsToTheWindowThatOpenedADialog() {
  QWidget opener;
  auto* field = new QLineEdit(&opener);
  auto* other = new QLineEdit(&opener);
  Q_UNUSED(other);
  opener.show();
  opener.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&opener));
  field->setFocus();
  QDialog dialog(&opener);
  {
    // Made while the field still has the focus, and destroyed at the end of this block. The meter
    // is declared later and so is gone before it, which leaves the keyboard free to hand back.
    const FocusReturn focusReturn(dialog);
    // A window without a parent (the meter) takes the keyboard while the dialog runs.
    QWidget meter;
    meter.show();
    meter.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&meter));
    meter.hide();
  }
  // The window system changes the active window in its own time, so the test waits for it before
  // it asks which widget has the focus.
  QVERIFY(QTest::qWaitForWindowActive(&opener));
  // The opener has two fields, so it is not enough that its window is active again: the focus must
  // be back in the one that had it.
  QCOMPARE(QApplication::focusWidget(), field);
}

void QtPortTest::theMeterGivesTheKeyboardBackWhenItCloses() {
  QWidget opener;
  opener.show();
  opener.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&opener));
  QtPort port;
  MeterWindow& meter = port.meterWindow();
  meter.open("Parsing File claims.837", "Please Wait..");
  QVERIFY(QTest::qWaitForWindowActive(&meter));
  // Nothing after this line activates the opener, so it can become active again only through the
  // closing of the meter.
  meter.close();
  QVERIFY(QTest::qWaitForWindowActive(&opener));
}

void QtPortTest::pdfDocumentWritesPages() {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.pdf");
  QtPort port;
  std::unique_ptr<PdfDocument> document = port.beginPdf(path.toStdString());
  QVERIFY(document != nullptr);
  document->newPage("LETTER", 'P', 6);
  document->textAt(750, 20, "ISA*00*          *00*", "B");
  document->newPage("LETTER", 'L', 6);
  document->textAt(738, 20, "IEA*1*000000001", "");
  // The file is read only after close(), since a PDF is complete once its closing tables are
  // written. The result is checked because a write can fail as late as this.
  QVERIFY(document->close());
  const QByteArray pdf = readAll(path);
  QVERIFY(pdf.startsWith("%PDF"));
  // Two newPage() calls must give exactly two pages, so the first call may not leave an empty page
  // in front of it.
  QCOMPARE(pdfPageCount(pdf), 2);
}

void QtPortTest::clipboardTakesTheText() {
  QtPort port;
  port.setClipboardText("Line 1\r\nLine 2\r\n");
  // The carriage returns must come through unchanged, as the text may be pasted where lines end
  // that way.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Line 1\r\nLine 2\r\n"));
}

void QtPortTest::showBuildsTheRegisteredWindow() {
  QtPort port;
  QWidget parent;
  port.setParentWindow(&parent);
  // The factory is registered under the presenter's type and gets the presenter back as that type,
  // with the window set by setParentWindow() as owner. It runs when show() is called, not here.
  port.registerWindow<TestPresenter>([](TestPresenter& presenter, QWidget* owner) {
    ++presenter.windowsMade;
    auto window = std::make_unique<QDialog>(owner);
    window->setWindowTitle(QStringLiteral("View X12 "));
    return window;
  });
  QString shownTitle;
  QWidget* shownParent = nullptr;
  port.setModalRunner([&](QDialog& dialog) {
    shownTitle = dialog.windowTitle();
    shownParent = dialog.parentWidget();
    dialog.show();
    dialog.accept();
    return dialog.result();
  });
  TestPresenter presenter;
  QVERIFY(port.windows().hasWindowFor(presenter));
  port.show(presenter);
  QCOMPARE(presenter.windowsMade, 1);
  QCOMPARE(shownTitle, QStringLiteral("View X12 "));
  // Only the address is compared. The dialog is not touched again, as it need not exist once
  // show() has returned.
  QCOMPARE(shownParent, &parent);
}

void QtPortTest::showWithoutAWindowWritesTheTrace() {
  QtPort port;
  QStringList shown;
  port.setModalRunner([&shown](QDialog& dialog) {
    shown.append(dialog.windowTitle());
    return 0;
  });
  // The sink is not handed to the port. It has to exist before show() is called to receive the
  // line written there.
  vellumar::shell::CapturingTraceSink trace;
  UnknownPresenter presenter;
  port.show(presenter);
  QCOMPARE(shown, QStringList{QStringLiteral("Vellumar")});  // the person is told, not left waiting
  QCOMPARE(trace.lines().size(), std::size_t{1});
  QVERIFY(trace.lines().front().starts_with("No window shows "));

  // Tests run strict: a presenter without a window fails them.
  port.setStrictWindows(true);
  // With strict windows on, the same presenter raises an exception where it was merely reported
  // before, so a forgotten registration cannot go unnoticed in a test.
  QVERIFY_THROWS_EXCEPTION(std::logic_error, port.show(presenter));
}

void QtPortTest::documentsAndPagesGoToTheDesktop() {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  QtPort port;
  // The space in the name checks that the path is turned into a proper file URL and not pasted
  // into one as text.
  QVERIFY(port.openDocument("/tmp/report one.rtf"));
  QVERIFY(port.openInBrowser("/tmp/help/index.html"));
  // An address with a scheme goes out as it is, while the plain path in the call before becomes a
  // file URL. Hence handlers for both schemes are set.
  QVERIFY(port.openInBrowser("https://example.org/manual"));
  QDesktopServices::unsetUrlHandler("file");
  QDesktopServices::unsetUrlHandler("https");
  QCOMPARE(catcher.urls.size(), 3);
  QCOMPARE(catcher.urls[0], QUrl::fromLocalFile("/tmp/report one.rtf"));
  QCOMPARE(catcher.urls[1], QUrl::fromLocalFile("/tmp/help/index.html"));
  QCOMPARE(catcher.urls[2], QUrl("https://example.org/manual"));
}

void QtPortTest::textEditorFallsBackToTheDesktop() {
#ifdef Q_OS_WIN
  QSKIP("Windows always starts notepad.exe");
#else
  // The environment belongs to the whole process, so both values are kept here and put back before
  // the checks, where a failure would leave the function early.
  const QByteArray visual = qgetenv("VISUAL");
  const QByteArray editor = qgetenv("EDITOR");
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  // Names a program that does not exist, with an argument after it as such settings often have.
  // With EDITOR removed as well, only the desktop is left to open the file.
  qputenv("VISUAL", "/no/such/editor --wait");
  qunsetenv("EDITOR");
  QtPort port;
  const bool opened = port.openInTextEditor("/tmp/x12data.txt");
  QDesktopServices::unsetUrlHandler("file");
  // A null array means the variable was not set, which is not the same as set to nothing, so it is
  // removed again and not left behind empty.
  visual.isNull() ? qunsetenv("VISUAL") : qputenv("VISUAL", visual);
  editor.isNull() ? qunsetenv("EDITOR") : qputenv("EDITOR", editor);
  QVERIFY(opened);
  QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile("/tmp/x12data.txt")});
#endif
}

void QtPortTest::aFileNoProgramOpensIsSaidInABox() {
  // A handler that takes nothing stands for a desktop with no program for the file.
  UrlCatcher refusing;
  // The name matches no slot of the catcher, so Qt's call to the handler fails and no program is
  // started.
  QDesktopServices::setUrlHandler("file", &refusing, "no such slot");
  QStringList boxes;
  QtPort port;
  port.setModalRunner([&boxes](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      // Title and text are joined with a bar, so one comparison covers both and the list also
      // shows how many boxes came up.
      boxes.append(box->windowTitle() + QLatin1Char('|') + box->text());
    }
    return int(QDialog::Accepted);
  });
  const bool opened = port.openDocument("/tmp/report.rtf");
  QDesktopServices::unsetUrlHandler("file");
  // Whether a refused handler counts as failure is up to Qt and the desktop, so a success here
  // skips the test: there would be no box to look at.
  if (opened) QSKIP("this desktop opens files even without a handler");
  QCOMPARE(boxes, QStringList{QStringLiteral(
                      "Open File|No program was found to show /tmp/report.rtf. It is there to "
                      "open with a program of your choice.")});
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the classes marked Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(QtPortTest)
#include "qt_port_test.moc"
