// The desktop put together: the main window drives a load through the load flow to the window
// of the file's set, records the file in the recent-files store, and leaves nothing open.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "corpus_file.h"
#include "scripted_person.h"
#include "ui/qt/desktop.h"
#include "ui/qt/line_list_model.h"
#include "ui/qt/line_list_view.h"
#include "ui/qt/lines_window.h"
#include "ui/qt/main_window.h"
#include "ui/qt/workbench/open_in_workbench.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar;
using namespace vellumar::ui::qt;
using namespace vellumar::ui::qt::testing;

namespace {

// A claim status request (276): a set type without a viewer of its own.
std::string statusRequest(const char* controlNumber) {
  // The interchange header has fixed widths, and its control number fills the nine characters from
  // offset 90. The number passed in must therefore be nine characters long, or everything after it
  // would shift. The same number closes the interchange in IEA.
  std::string isa = kIsa;
  isa.replace(90, 9, controlNumber);
  return isa + "GS*HR*S*R*20230101*1200*1*X*005010X212~ST*276*0001*005010X212~" +
         "BHT*0010*13*ABC*20230101*1200~HL*1**20*1~NM1*PR*2*PAYER*****PI*12345~SE*5*0001~"
         "GE*1*1~IEA*1*" +
         controlNumber + "~";
}

// Plays the file-open dialog: chooses `path`.
ScriptedPerson::Step chooseFile(const QString& path) {
  // The path is captured by value because the step is played later, when the argument of
  // chooseFile may be gone. A dialog of another kind gives -1.
  return [path](QDialog& dialog) {
    auto* files = as<QFileDialog>(dialog);
    if (files == nullptr) return -1;
    // The folder is set first because the file is then selected by its bare name.
    files->setDirectory(QFileInfo(path).absolutePath());
    files->selectFile(QFileInfo(path).fileName());
    // QFileDialog makes accept() protected, while it is public in QDialog. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(files)->accept();
    return files->result();
  };
}

}  // namespace

// Each test makes its own Desktop over a fresh temporary folder and gives its port a
// ScriptedPerson, whose queued steps play the modal dialogs in the order they open. Steps must be
// queued before the action that opens the dialogs, because that action returns only after they
// have closed. QVERIFY and QCOMPARE leave the function without a value, so they cannot stand in a
// step that returns an int. Steps therefore store what they saw in locals, and the test checks
// those afterwards.
class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once, before the first test. The paths must be set before any Desktop is
  // made, since they apply to settings objects created later.
  void initTestCase() {
    // Settings of this run only: other tests run beside it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
  }
  void init();
  void cleanup();

  void viewX12FileOpensTheSegmentViewerAndRecordsTheFile();
  void fileNamedAtStartOpensOnceShown();
  void twoInterchangesOfferTheSelectionUntilExit();
  void claimsOpenTheClaimsListingAndItsDetail();
  void responsesOpenInWords();
  void theKeyboardAloneOpensSearchesAndQuits();
  void programWindowsOpenTheirFileInTheWorkbench();
  void theWorkbenchOpensTheSegmentViewerAtItsRowAndPreviewsItsPages();

 private:
  QString writeFile(const QString& name, const std::string& text);

  // Replaced before each test, so files and the recent-files store never carry over from one test
  // to the next.
  std::unique_ptr<QTemporaryDir> m_dir;
  // Lives as long as the test object, because the settings paths set in initTestCase point into it
  // for the whole run.
  QTemporaryDir m_settings;
};

void DesktopTest::init() {
  // Assigning the new folder destroys the previous one, which removes its files from disk.
  m_dir = std::make_unique<QTemporaryDir>();
  QVERIFY(m_dir->isValid());
}

// Runs after each test function has returned, when its Desktop is already destroyed. A window
// still visible here has outlived its test, and the failure lists it by name.
void DesktopTest::cleanup() {
  const QStringList open = visibleTopLevelWindows();
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

// Writes the bytes as they are, with no line-end translation, and gives an empty path when the
// file cannot be opened. The file is closed when the function returns, so the content is on disk
// before anyone reads the path.
QString DesktopTest::writeFile(const QString& name, const std::string& text) {
  const QString path = m_dir->filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text.data(), qint64(text.size()));
  return path;
}

void DesktopTest::viewX12FileOpensTheSegmentViewerAndRecordsTheFile() {
  const QString path = writeFile("status.x12", statusRequest("000000001"));
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  // The empty name means that no file is opened at start.
  desktop.show(std::string());
  QVERIFY(QTest::qWaitForWindowExposed(&desktop.mainWindow()));

  // Filled in by the viewer's step, because the dialog is no longer there to ask once the click
  // below has returned.
  int rows = 0;
  QString firstLine;
  person.then(chooseFile(path));
  person.then([&](QDialog& dialog) {
    auto* viewer = as<LinesWindow>(dialog);
    if (viewer == nullptr) return -1;
    rows = viewer->model()->rowCount();
    // Model rows count from 0, so this is the third row: ISA and GS come first, then ST.
    firstLine = viewer->model()->data(viewer->model()->index(2)).toString();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  // A real mouse event inside the button, not a call to click(), so the button must be on screen.
  // The call comes back after the file dialog and the viewer have both been closed.
  QTest::mouseClick(desktop.mainWindow().toolButton(QStringLiteral("View X12 File")),
                    Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  // One row for each segment of the request: ISA, GS, ST, BHT, HL, NM1, SE, GE and IEA.
  QCOMPARE(rows, 9);
  // ST is the third row of the window but carries the number 1.
  QCOMPARE(firstLine, QStringLiteral("     1> - ST*276*0001*005010X212"));

  // Recorded in the toolbar's store beside the settings, in the start directory.
  QVERIFY(QFile::exists(m_dir->filePath("QXEV0417.mru")));
  // A second store object over the same folder reads back what the desktop wrote. Position 1 holds
  // the file just opened.
  shell::ToolbarRecentFiles stored("QXEV0417", m_dir->path().toStdString());
  QCOMPARE(stored.storedPath(1), path.toStdString());
  desktop.mainWindow().close();
}

void DesktopTest::fileNamedAtStartOpensOnceShown() {
  const QString path = writeFile("status.x12", statusRequest("000000001"));
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  bool mainWindowShown = false;
  // The step is queued before show(), since the file is opened from there on without any further
  // action by the test.
  person.then([&](QDialog& dialog) {
    mainWindowShown = desktop.mainWindow().isVisible();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  desktop.show(path.toStdString());
  // The file is opened from the event loop, not inside show(), so the test has to keep events
  // running until the step has been played, for at most five seconds.
  QVERIFY(QTest::qWaitFor([&] { return person.finished(); }, 5000));
  QVERIFY(mainWindowShown);
  // The design's title, then the file the window shows.
  QCOMPARE(person.seen, QStringList({QStringLiteral("LinesWindow: View X12  \u2014 status.x12")}));
  QVERIFY(desktop.mainWindow().isVisible());  // closing the view leaves the main window open
  desktop.mainWindow().close();
}

void DesktopTest::twoInterchangesOfferTheSelectionUntilExit() {
  // Two complete interchanges one after the other, told apart by their control numbers, make a
  // file with a choice to offer.
  const QString path =
      writeFile("two.x12", statusRequest("000000001") + statusRequest("000000002"));
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  desktop.show(std::string());

  person.then([](QDialog& dialog) {  // pick the second interchange
    auto* selection = as<LinesWindow>(dialog);
    if (selection == nullptr) return -1;
    // The first interchange is current when the list opens, so one step down reaches the second,
    // and Enter takes it.
    QTest::keyClick(selection->list(), Qt::Key_Down);
    QTest::keyClick(selection->list(), Qt::Key_Return);
    return dialog.result();
  });
  person.then([](QDialog& dialog) {  // its segment viewer
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  // After the viewer closes, the selection opens once more. Without this third step nobody would
  // answer it; Escape here ends the round.
  person.then([](QDialog& dialog) {  // offered again: leave
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  // Hands over the path directly, so no file dialog opens and no chooseFile step is queued. The
  // call returns when the selection has been left.
  desktop.mainWindow().selectX12File(path.toStdString());
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(person.seen, QStringList({
                            QStringLiteral("LinesWindow: Select Interchange Control Batch (ISA) "
                                           "\u2014 two.x12"),
                            QStringLiteral("LinesWindow: View X12  \u2014 two.x12"),
                            QStringLiteral("LinesWindow: Select Interchange Control Batch (ISA) "
                                           "\u2014 two.x12"),
                        }));
  desktop.mainWindow().close();
}

void DesktopTest::claimsOpenTheClaimsListingAndItsDetail() {
  const QString path = corpusFile(QStringLiteral("837P/pyx12__simple_837p.txt"));
  // The sample comes from a corpus that may be absent, and the test is then skipped, not failed.
  if (path.isEmpty()) QSKIP("the shared corpus is not here");
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  desktop.show(std::string());
  int claimLines = 0;
  int detailLines = 0;
  person.then([&](QDialog& dialog) {
    auto* listing = as<LinesWindow>(dialog);
    if (listing == nullptr) return -1;
    claimLines = listing->model()->rowCount();
    // Enter opens the detail on top of the listing, and the next queued step plays it inside this
    // key press. When the call returns the detail is closed, and Escape then leaves the listing.
    QTest::keyClick(listing->list(), Qt::Key_Return);
    QTest::keyClick(listing->list(), Qt::Key_Escape);
    return dialog.result();
  });
  person.then([&](QDialog& dialog) {
    auto* detail = as<LinesWindow>(dialog);
    if (detail == nullptr) return -1;
    detailLines = detail->model()->rowCount();
    QTest::keyClick(detail->list(), Qt::Key_Escape);
    return dialog.result();
  });
  desktop.mainWindow().selectX12File(path.toStdString());
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  // Each entry of seen is the window's class name and its title, in the order the windows opened.
  QVERIFY(person.seen.first().startsWith(QStringLiteral("LinesWindow: View X12 837")));
  QCOMPARE(person.seen.last(),
           QStringLiteral("LinesWindow:  Claim Data  \u2014 pyx12__simple_837p.txt"));
  QVERIFY(claimLines >= 1);
  QVERIFY(detailLines > 5);
  desktop.mainWindow().close();
}

// A 277CA opens its claim listing and, with Enter, the claim's detail; a TA1 opens in words.
void DesktopTest::responsesOpenInWords() {
  const QString acknowledgement =
      corpusFile(QStringLiteral("277/imsweb-x12__x12_277CA_accepted.txt"));
  const QString ta1 =
      corpusFile(QStringLiteral("TA1/X12Parser__TechnicalAcknowledgment_Sample1.txt"));
  // Both samples are needed, and this is decided before a desktop is made, so a skipped test
  // leaves no window for cleanup to find.
  if (acknowledgement.isEmpty() || ta1.isEmpty()) QSKIP("the shared corpus is not here");
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  desktop.show(std::string());
  QString claimLine;
  int withWorkbench = 0;  // windows offering Open in Workbench
  // Finds the button by its object name, which is the caption itself, and counts the windows that
  // have one.
  const auto offersWorkbench = [&withWorkbench](QDialog& dialog) {
    if (dialog.findChild<QPushButton*>(kOpenInWorkbenchCaption) != nullptr) ++withWorkbench;
  };
  int detailLines = 0;
  int ta1Lines = 0;
  person.then([&](QDialog& dialog) {
    auto* listing = as<LinesWindow>(dialog);
    if (listing == nullptr) return -1;
    claimLine = listing->model()->data(listing->model()->index(0)).toString();
    offersWorkbench(dialog);
    QTest::keyClick(listing->list(), Qt::Key_Return);
    QTest::keyClick(listing->list(), Qt::Key_Escape);
    return dialog.result();
  });
  person.then([&](QDialog& dialog) {
    auto* detail = as<LinesWindow>(dialog);
    if (detail == nullptr) return -1;
    detailLines = detail->model()->rowCount();
    offersWorkbench(dialog);
    QTest::keyClick(detail->list(), Qt::Key_Escape);
    return dialog.result();
  });
  desktop.mainWindow().selectX12File(acknowledgement.toStdString());
  // Queued after the first file is finished: the call above has returned with its two windows
  // closed, so this step can only meet the window of the TA1.
  person.then([&](QDialog& dialog) {
    auto* view = as<LinesWindow>(dialog);
    if (view == nullptr) return -1;
    ta1Lines = view->model()->rowCount();
    offersWorkbench(dialog);
    QTest::keyClick(view->list(), Qt::Key_Escape);
    return dialog.result();
  });
  desktop.mainWindow().selectX12File(ta1.toStdString());
  // Covers both files, since the same person has played all three steps.
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(person.seen,
           QStringList({
               QStringLiteral("LinesWindow: View X12 277 Claim Acknowledgement \u2014 "
                              "imsweb-x12__x12_277CA_accepted.txt"),
               QStringLiteral("LinesWindow:  Claim Acknowledgement Data  \u2014 "
                              "imsweb-x12__x12_277CA_accepted.txt"),
               QStringLiteral("LinesWindow: View X12 TA1 Interchange Acknowledgement \u2014 "
                              "X12Parser__TechnicalAcknowledgment_Sample1.txt"),
           }));
  QVERIFY2(claimLine.contains(QStringLiteral("A2:20 Accepted for processing.")),
           qPrintable(claimLine));
  QVERIFY(detailLines > 20);
  QCOMPARE(ta1Lines, 11);
  // The listing, its detail and the TA1's window each offer their file to the workbench.
  QCOMPARE(withWorkbench, 3);
  desktop.mainWindow().close();
}

void DesktopTest::theKeyboardAloneOpensSearchesAndQuits() {
  const QString path = writeFile("status.x12", statusRequest("000000001"));
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  desktop.show(std::string());
  QVERIFY(QTest::qWaitForWindowExposed(&desktop.mainWindow()));

  std::size_t found = 0;
  QString notFound;
  person.then(chooseFile(path));  // Ctrl+O
  // This step stays active while two more dialogs open on top of it. Enter opens the element list
  // and F3 the search prompt, each played by its own queued step inside the key press. The steps
  // are therefore queued in the order viewer, element list, prompt, although the viewer is the
  // last of the three to close.
  person.then([&](QDialog& dialog) {
    auto* viewer = as<LinesWindow>(dialog);
    if (viewer == nullptr) return -1;
    QTest::keyClick(viewer->list(), Qt::Key_Return);  // Enter: the first row's elements
    QTest::keyClick(&dialog, Qt::Key_F3);             // no text yet: F3 asks for one
    // By now the prompt has been answered with SE* and the search has moved the current line.
    found = viewer->list()->currentLine();
    // The text is remembered, so this F3 opens no prompt, and no step is queued for one. The
    // search goes on below the SE row and does not start again from the top.
    QTest::keyClick(&dialog, Qt::Key_F3);  // nothing further down
    notFound = viewer->statusLabel()->text();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  person.then([](QDialog& dialog) {  // the element list of the ISA: leave it with Escape
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  person.then([](QDialog& dialog) {  // the search prompt
    // The prompt is recognised by its text field; a dialog without one gives -1.
    auto* field = dialog.findChild<QLineEdit*>();
    if (field == nullptr) return -1;
    QTest::keyClicks(field, QStringLiteral("SE*"));
    QTest::keyClick(field, Qt::Key_Return);
    return dialog.result();
  });
  QTest::keyClick(&desktop.mainWindow(), Qt::Key_O, Qt::ControlModifier);
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(found, std::size_t(7));  // the SE row
  QCOMPARE(notFound, QStringLiteral("Not found"));

  // The main window has to be active again after the dialogs, or there would be no focus widget in
  // it to receive Ctrl+Q.
  desktop.mainWindow().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&desktop.mainWindow()));
  // Keys go to the widget that has the focus, as they would for a person, or to the window itself
  // when none has it.
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused != nullptr ? focused : &desktop.mainWindow(), Qt::Key_Q,
                  Qt::ControlModifier);
  // Takes the place of the close() call that ends the other tests: if Ctrl+Q does not hide the
  // window, the wait runs out after five seconds.
  QVERIFY(QTest::qWaitFor([&] { return !desktop.mainWindow().isVisible(); }, 5000));
}

void DesktopTest::programWindowsOpenTheirFileInTheWorkbench() {
  const QString path = writeFile("status.x12", statusRequest("000000001"));
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  desktop.show(std::string());
  QVERIFY(QTest::qWaitForWindowExposed(&desktop.mainWindow()));

  QStringList row;
  int tabsBeforeSecondPress = 0;
  int tabsAfterSecondPress = 0;
  QString status;
  person.then(chooseFile(path));
  person.then([&](QDialog& dialog) {
    auto* viewer = as<LinesWindow>(dialog);
    auto* open = dialog.findChild<QPushButton*>(kOpenInWorkbenchCaption);
    if (viewer == nullptr || open == nullptr) return -1;
    // It stands in the row of the window's own buttons, after them.
    dialog.layout()->activate();
    // Visible buttons at the same height count as one row. Their object names are gathered so that
    // a failure can print them, and the check at the end wants at least two, with the workbench
    // button last.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->isVisible() && button->y() == open->y()) row.append(button->objectName());
    }
    // A keyboard shortcut works only in the active window, so the step waits for that before
    // pressing Ctrl+Alt+W.
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) return -1;
    QTest::keyClick(viewer->list(), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    // If the shortcut opened no workbench, -1 is stored, which fails the comparison with 1 later
    // on.
    tabsBeforeSecondPress = desktop.workbench() != nullptr ? desktop.workbench()->tabCount() : -1;
    // Asked again, the file's tab is made current rather than opened twice.
    open->click();
    tabsAfterSecondPress = desktop.workbench()->tabCount();
    status = viewer->statusLabel()->text();
    QTest::keyClick(viewer->list(), Qt::Key_Escape);
    return dialog.result();
  });
  desktop.mainWindow().toolButton(QStringLiteral("View X12 File"))->click();
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QVERIFY2(row.size() > 1 && row.last() == kOpenInWorkbenchCaption, qPrintable(row.join(", ")));
  QCOMPARE(tabsBeforeSecondPress, 1);
  QCOMPARE(tabsAfterSecondPress, 1);
  QVERIFY(!status.isEmpty());
  // The viewer that opened it is closed by now, yet the workbench must still be there with its
  // tab: it is a window of its own and not part of the dialog.
  WorkbenchWindow* workbench = desktop.workbench();
  QVERIFY(workbench->isVisible());
  QCOMPARE(workbench->currentTab()->path(), QFileInfo(path).absoluteFilePath());
  // The tab loads its file in the background, so the test lets events run until it reports done,
  // for at most twenty seconds.
  QVERIFY(QTest::qWaitFor([&] { return workbench->currentTab()->loaded(); }, 20000));
  // The workbench must be closed as well as the main window, or cleanup would find it still
  // visible.
  workbench->close();
  desktop.mainWindow().close();
}

namespace {

// Looks through the actions attached to the window itself and compares the full text, so callers
// must write the & that marks the shortcut letter. Gives null when none matches, which the callers
// check before triggering.
QAction* workbenchAction(const QWidget& window, const QString& text) {
  for (QAction* action : window.actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

}  // namespace

void DesktopTest::theWorkbenchOpensTheSegmentViewerAtItsRowAndPreviewsItsPages() {
  const QString path = writeFile("status.x12", statusRequest("000000001"));
  Desktop desktop(m_dir->path().toStdString());
  ScriptedPerson person;
  desktop.port().setModalRunner(person.runner());
  desktop.port().setStrictWindows(true);
  desktop.show(std::string());
  QVERIFY(QTest::qWaitForWindowExposed(&desktop.mainWindow()));
  desktop.openInWorkbench({path.toStdString()});
  WorkbenchWindow* workbench = desktop.workbench();
  WorkbenchTab* tab = workbench->currentTab();
  // The row can be set only once the file is loaded, so the wait has to come before goToRow.
  QVERIFY(QTest::qWaitFor([tab] { return tab->loaded(); }, 20000));
  // Row 5 is the HL segment, away from the first row, so a viewer that merely opened at the top
  // would be noticed.
  tab->goToRow(5);

  QVERIFY(QTest::qWaitForWindowActive(workbench));

  std::size_t shownLine = 0;
  QString title;
  // Kept only to compare addresses: the dialog's parent is read while the dialog is open and
  // checked after it has closed.
  QWidget* over = nullptr;
  person.then([&](QDialog& dialog) {
    auto* viewer = as<LinesWindow>(dialog);
    if (viewer == nullptr) return -1;
    shownLine = viewer->list()->currentLine();
    title = dialog.windowTitle();
    over = dialog.parentWidget();
    QTest::keyClick(viewer->list(), Qt::Key_Escape);
    return dialog.result();
  });
  QAction* segmentViewer = workbenchAction(*workbench, QStringLiteral("Se&gment Viewer"));
  QVERIFY(segmentViewer != nullptr);
  // Returns after the viewer has been opened, played and closed, so the values stored by the step
  // are ready below.
  segmentViewer->trigger();
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  QCOMPARE(shownLine, std::size_t(5));
  // It stood over the workbench; the program's other windows go over the main window again.
  QCOMPARE(over, static_cast<QWidget*>(workbench));
  QCOMPARE(desktop.port().parentWindow(), static_cast<QWidget*>(&desktop.mainWindow()));
  QVERIFY(title.endsWith(QStringLiteral("status.x12")));

  // The pages go to a preview first; nothing asks where they go.
  int pages = 0;
  person.then([&](QDialog& dialog) {
    auto* preview = as<QPrintPreviewDialog>(dialog);
    if (preview == nullptr) return -1;
    // The pages are counted in the preview widget inside the dialog, while the dialog still
    // exists.
    pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    // Leaves the preview without printing, so the test needs no printer dialog and no step for
    // one.
    dialog.reject();
    return dialog.result();
  });
  QAction* printPreview = workbenchAction(*workbench, QStringLiteral("Print Previe&w..."));
  QVERIFY(printPreview != nullptr);
  printPreview->trigger();
  QVERIFY2(person.finished(), qPrintable(person.seen.join(" | ")));
  // The nine segments of the request fit on a single page.
  QCOMPARE(pages, 1);
  workbench->close();
  desktop.mainWindow().close();
}

// Supplies main() with a QApplication and runs the private slots as tests. The class is declared
// in a .cpp file, so the moc output has to be included below it for Q_OBJECT to link.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
