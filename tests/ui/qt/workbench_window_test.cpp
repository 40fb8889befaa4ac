// The workbench window: its models checked by Qt's model tester, tabs opened, dropped and closed,
// and the keyboard flows a person uses: validate, jump to an error, find, copy.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "app/hl7_workbench_document.h"
#include "run_settings.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_element_model.h"
#include "ui/qt/workbench/workbench_segment_model.h"
#include "ui/qt/workbench/workbench_tab.h"
#include "ui/qt/workbench/workbench_tree_model.h"
#include "ui/qt/workbench/workbench_window.h"

using namespace vellumar::ui::qt;

namespace {

// Drives whole windows with key presses, drops and direct calls, then reads the result from the
// tab's models, the focus, the clipboard or the status bar. Loading, validating and searching
// leave the tab busy after the call returns, so the tests run the event loop until it is idle
// before they read what came of it. Document rows count from 1 and model indexes from 0. The
// choice of one window per file outlasts the window it was made in, so the test that turns it on
// also turns it off again.
QString fixture(const char* name) {
  return QStringLiteral(VELLUMAR_TEST_DATA_DIR "/claims837/") + QString::fromLatin1(name);
}

// True means only that the tab went idle within 20 seconds, not that the file was read: a failed
// load ends the same way, so loaded() is asked separately. It serves for the end of a validation
// too.
bool waitLoaded(WorkbenchTab* tab) {
  return QTest::qWaitFor([tab] { return !tab->busy(); }, 20000);
}

// The caller owns the returned data; drop() puts it in a unique_ptr.
QMimeData* filesData(const QStringList& files) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& file : files) urls.append(QUrl::fromLocalFile(file));
  data->setUrls(urls);
  return data;
}

// Delivers a drop of `files` as the window system would.
void drop(QWidget* target, const QStringList& files) {
  // The events hold only a plain pointer to the data, so it has to live until both have been
  // delivered.
  std::unique_ptr<QMimeData> data(filesData(files));
  const QPoint at = target->rect().center();
  // Qt gives a drop to the widget that accepted the drag when it entered, so the enter event goes
  // first. sendEvent returns once the event is handled, so callers can check the result right
  // after drop().
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
}

}  // namespace

// QTest runs the slots in the order they are declared, initTestCase before the others.
class WorkbenchWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Done before a window is made, since windows remember tabs and choices between runs.
    vellumar::ui::qt::testing::useSettingsOfThisRun();
  }
  void modelsPassTheModelTester();
  void opensDropsAndClosesTabs();
  void mainWindowDropOpensTheWorkbench();
  void saysWhyAFileDidNotOpen();
  void validatesAndJumpsToAnErrorByKeyboard();
  void saysWhatValidationCouldNotCheck();
  void findsWithARegularExpressionAndCopiesLines();
  void remembersItsTabs();
  void opensEachFileInAWindowOfItsOwnWhenChosen();
  void programWindowsGetTheTabsFileAndRow();
  void tabReachesEveryPaneAndFindControlInOrder();
  void everyActionHasAMnemonicAndAKey();
};

void WorkbenchWindowTest::modelsPassTheModelTester() {
  WorkbenchWindow window;
  window.openFiles({fixture("professional.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  QVERIFY(tab->loaded());
  // The testers check again at each signal of their model, so the moves and filter changes below
  // are tested as well as the first state. Declared after the window, they are destroyed before it
  // and its models.
  QAbstractItemModelTester treeTester(tab->treeModel(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester listTester(tab->segmentModel(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
  QAbstractItemModelTester elementTester(tab->elementModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
  // Going to a row deep in the file fetches the tree's nodes on the way, under the tester's eye.
  tab->goToRow(40);
  QCOMPARE(tab->currentRow(), std::size_t(40));
  const QModelIndex node = tab->treeView()->currentIndex();
  QVERIFY(node.isValid());
  // The tree has followed the list: its current node leads back to the same document row.
  QCOMPARE(tab->treeModel()->rowOf(node), std::size_t(40));
  QVERIFY(tab->elementModel()->rowCount() > 1);
  // And choosing a node in the tree moves the list.
  const QModelIndex first = tab->treeModel()->index(0, 0);
  tab->treeView()->setCurrentIndex(first);
  // The first node of the tree is the first row of the file, counted from 1.
  QCOMPARE(tab->currentRow(), std::size_t(1));
  // The filter is given as document rows: two of them named, two rows left in the model. Passing
  // nullopt afterwards takes the filter off, again with the tester watching.
  tab->segmentModel()->setFilter(std::vector<std::size_t>{2, 5});
  QCOMPARE(tab->segmentModel()->rowCount(), 2);
  tab->segmentModel()->setFilter(std::nullopt);
}

void WorkbenchWindowTest::opensDropsAndClosesTabs() {
  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles(
      {fixture("professional.837"), fixture("institutional.837"), fixture("dental.837")});
  // The tabs are there at once, before their files have been read.
  QCOMPARE(window.tabCount(), 3);
  for (int i = 0; i < 3; ++i) QVERIFY(waitLoaded(window.tab(i)));
  QCOMPARE(window.tabs()->tabText(2), QStringLiteral("dental.837"));
  // Each file opens on its first interchange's groups, shown or not when it finished loading.
  for (int i = 0; i < 3; ++i) {
    QTreeView* tree = window.tab(i)->treeView();
    // Retried, because the node may be expanded only after the tab has gone idle.
    QTRY_VERIFY(tree->isExpanded(tree->model()->index(0, 0)));
  }

  // Makes sure the drop below has a real file, so that a missing fixture is not mistaken for a
  // refused drop.
  QVERIFY(QFileInfo(fixture("professional.837")).isFile());
  drop(&window, {fixture("professional.837")});
  // The file is open in the first tab already; dropping it again still adds a fourth tab and makes
  // it current.
  QCOMPARE(window.tabCount(), 4);
  QCOMPARE(window.currentTab()->title(), QStringLiteral("professional.837"));
  QVERIFY(waitLoaded(window.currentTab()));
  drop(&window, {QDir::tempPath()});  // a folder is no file
  QCOMPARE(window.tabCount(), 4);

  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
  QCOMPARE(window.tabCount(), 3);
  // Ctrl+W took the dropped file at index 3, and the tab before it, index 2, became current.
  QCOMPARE(window.currentTab()->title(), QStringLiteral("dental.837"));
  window.closeTab(0);
  QCOMPARE(window.tabCount(), 2);
}

void WorkbenchWindowTest::mainWindowDropOpensTheWorkbench() {
  QtPort port;
  QStringList opened;
  MainWindowHooks hooks;
  // Takes the place of a workbench and only notes the paths, so the test sees what the main window
  // hands over.
  hooks.openInWorkbench = [&](const std::vector<std::string>& paths) {
    for (const std::string& path : paths) opened.append(QString::fromStdString(path));
  };
  MainWindow window(port, hooks, QDir::currentPath());
  QVERIFY(window.acceptDrops());
  drop(&window, {fixture("dental.837")});
  // Comparing the whole list also shows that the path came once and unchanged.
  QCOMPARE(opened, QStringList{fixture("dental.837")});
}

void WorkbenchWindowTest::saysWhyAFileDidNotOpen() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("notes.txt"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("nothing of X12 here");
  // Closed before the window opens it, so that the text is on disk and not still in the buffer.
  file.close();
  WorkbenchWindow window;
  window.openFiles({path});
  QVERIFY(waitLoaded(window.currentTab()));
  QVERIFY(!window.currentTab()->loaded());
  QVERIFY(!window.currentTab()->failure().isEmpty());
}

void WorkbenchWindowTest::validatesAndJumpsToAnErrorByKeyboard() {
  QTemporaryDir folder;
  QFile source(fixture("professional.837"));
  QVERIFY(source.open(QIODevice::ReadOnly));
  QByteArray text = source.readAll();
  const qsizetype at = text.indexOf("SE*");
  // Replaces from "SE*" up to the next star after it, which is the count alone: "SE*25*0001" would
  // become "SE*999*0001". The search for that star starts at at + 3, past the star of "SE*"
  // itself.
  text.replace(at, text.indexOf('*', at + 3) - at, "SE*999");
  const QString path = folder.filePath(QStringLiteral("bad.837"));
  QFile bad(path);
  QVERIFY(bad.open(QIODevice::WriteOnly));
  bad.write(text);
  bad.close();

  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles({path});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  QTest::keyClick(tab->listView(), Qt::Key_F7);
  // Both are waited for: the list has to be showing, and the tab done with its work, before
  // findings are counted.
  QVERIFY(QTest::qWaitFor([tab] { return tab->errorList()->isVisible() && !tab->busy(); }, 20000));
  QVERIFY(tab->errorList()->count() >= 1);
  QTest::keyClick(tab->listView(), Qt::Key_E, Qt::ControlModifier);
  QVERIFY(tab->errorList()->hasFocus());
  tab->errorList()->setCurrentRow(0);
  QTest::keyClick(tab->errorList(), Qt::Key_Return);
  const std::size_t row = tab->currentRow();
  QVERIFY(tab->document()->list().inError(row));
  // Return on an error goes to its row and also hands the focus to the elements, so the person can
  // go on from there by keyboard.
  QVERIFY(tab->elementView()->hasFocus());
  // The mark shows in both views: a background for the row in the list, and below a text colour
  // for its node in the tree.
  QVERIFY(tab->segmentModel()
              ->data(tab->segmentModel()->index(int(row) - 1, 0), Qt::BackgroundRole)
              .isValid());
  QVERIFY(tab->treeModel()->data(tab->treeView()->currentIndex(), Qt::ForegroundRole).isValid());
}

void WorkbenchWindowTest::saysWhatValidationCouldNotCheck() {
  // No guide serves a dental claim here: the set is checked for syntax and envelopes only, and
  // the status says so beside the count.
  WorkbenchWindow window;
  window.show();
  window.openFiles({fixture("dental.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  // Called directly and not by its key, so the window need not be the active one.
  tab->validate();
  QVERIFY(waitLoaded(tab));
  // Polled, since the status bar may get the message after the tab has gone idle.
  QTRY_COMPARE(window.statusBar()->currentMessage(),
               QStringLiteral("Validation found no errors in dental.837 (no implementation guide "
                              "for GS08 005010X224A2; syntax and envelopes checked)."));
}

void WorkbenchWindowTest::findsWithARegularExpressionAndCopiesLines() {
  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles({fixture("professional.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  QTest::keyClick(tab->listView(), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(tab->findField()->hasFocus());
  // The doubled backslash reaches the field as one, which makes the star a plain character of the
  // segment and not a repeat sign.
  QTest::keyClicks(tab->findField(), QStringLiteral("CLM\\*PCN[0-9]+"));
  // Over "Match case" and "Whole word" to "Regular expression", and back to the field.
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // The third Tab stopped on "Regular expression" and Space ticks it. The keys go to whichever
  // widget has the focus at that moment, so a changed tab order would tick another box and the
  // search would fail.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QVERIFY(tab->findField()->hasFocus());
  QTest::keyClick(tab->findField(), Qt::Key_Return);
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy(); }, 20000));
  const std::size_t found = tab->currentRow();
  // Row 1 is the interchange header and no claim, so ending there means the search found nothing;
  // the find bar's own words are then printed.
  QVERIFY2(found != 1, qPrintable(tab->findStatus()->text()));
  QVERIFY(tab->document()->table().text(found).substr(0, 4) == "CLM*");
  // Column 3 holds the segment's text. The match begins at 0 and covers 11 characters,
  // "CLM*PCN1001": four for "CLM*" and seven for the number.
  const QModelIndex text = tab->segmentModel()->index(int(found) - 1, 3);
  QCOMPARE(text.data(WorkbenchSegmentModel::kMatchRole).toPoint(), QPoint(0, 11));

  // Not found: the place stays.
  tab->findField()->setText(QStringLiteral("NO SUCH TEXT"));
  QTest::keyClick(tab->findField(), Qt::Key_Return);
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy(); }, 20000));
  QCOMPARE(tab->findStatus()->text(), QStringLiteral("Not found"));
  // The failed search left the current row alone, and the selection below starts from it.
  QCOMPARE(tab->currentRow(), found);

  // Each pane by its key.
  QTest::keyClick(tab->findField(), Qt::Key_1, Qt::ControlModifier);
  QVERIFY(tab->treeView()->hasFocus());
  QTest::keyClick(tab->treeView(), Qt::Key_3, Qt::ControlModifier);
  QVERIFY(tab->elementView()->hasFocus());
  // Ends on the list, which needs the focus for the selection that follows.
  QTest::keyClick(tab->elementView(), Qt::Key_2, Qt::ControlModifier);
  QVERIFY(tab->listView()->hasFocus());

  // Ten lines selected from the list and copied.
  for (int i = 0; i < 9; ++i) QTest::keyClick(tab->listView(), Qt::Key_Down, Qt::ShiftModifier);
  // Nine steps down with Shift, added to the row found, make the ten lines expected below.
  QTest::keyClick(tab->listView(), Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 10);
  // A copied line is the row number, a tab and further columns, the segment's text last. The text
  // ends without its "~", unlike the copy of a whole claim.
  QVERIFY(lines.front().startsWith(QString::number(found) + '\t'));
  QVERIFY(lines.front().endsWith(QStringLiteral("\tCLM*PCN1001*185***11:B:1*Y*A*Y*Y*P*AA:::IL")));
}

void WorkbenchWindowTest::remembersItsTabs() {
  {
    // The inner block closes and destroys this window before the next is made, so the second can
    // know the files only from what was remembered.
    WorkbenchWindow window;
    window.openFiles({fixture("dental.837"), fixture("institutional.837")});
    for (int i = 0; i < 2; ++i) QVERIFY(waitLoaded(window.tab(i)));
    window.close();
  }
  WorkbenchWindow again;
  again.reopenLastFiles();
  QCOMPARE(again.tabCount(), 2);
  // The tabs return in their old order: dental.837 at 0, institutional.837 at 1.
  QCOMPARE(again.tab(1)->title(), QStringLiteral("institutional.837"));
  for (int i = 0; i < 2; ++i) QVERIFY(waitLoaded(again.tab(i)));
}

namespace {

// Every action of a window by its text, menus first: what a person can do there.
QStringList actionTexts(const QWidget& window) {
  QStringList texts;
  // The order is kept, so comparing two windows' lists also compares how their actions are
  // arranged.
  for (const QAction* action : window.actions()) texts.append(action->text());
  return texts;
}

}  // namespace

void WorkbenchWindowTest::opensEachFileInAWindowOfItsOwnWhenChosen() {
  WorkbenchWindow window;
  window.show();
  // The test counts on starting with tabs; a choice left on by an earlier test would fail here.
  QVERIFY(!window.inWindowsAction()->isChecked());
  window.openFiles({fixture("professional.837"), fixture("institutional.837")});
  QCOMPARE(window.tabCount(), 2);
  for (int i = 0; i < 2; ++i) QVERIFY(waitLoaded(window.tab(i)));

  // Chosen with tabs open: the current file stays, the other one gets a window of its own.
  window.inWindowsAction()->trigger();
  // The choice is static: it holds for the windows together, not for the one whose action was
  // triggered.
  QVERIFY(WorkbenchWindow::documentsInWindows());
  // windows() counts the first window as well, so two files make two windows. The file opened last
  // was current and stays; the other one moves out.
  QCOMPARE(window.windows().size(), 2);
  QCOMPARE(window.tabCount(), 1);
  QCOMPARE(window.currentTab()->title(), QStringLiteral("institutional.837"));
  WorkbenchWindow* second = window.windows().at(1);
  QCOMPARE(second->currentTab()->title(), QStringLiteral("professional.837"));
  // Asked without a wait: the moved file is still loaded and has not gone back to loading.
  QVERIFY(second->currentTab()->loaded());
  QVERIFY(second->isVisible());
  QVERIFY(second->inWindowsAction()->isChecked());
  QVERIFY(second->windowTitle().startsWith(QStringLiteral("professional.837")));

  // A file opened now, or dropped on any of them, opens a window with the same actions.
  window.openFiles({fixture("dental.837")});
  // The first window keeps its file and the new one gets a third window; files are no longer added
  // as tabs.
  QCOMPARE(window.windows().size(), 3);
  WorkbenchWindow* third = window.windows().at(2);
  QCOMPARE(third->currentTab()->title(), QStringLiteral("dental.837"));
  QCOMPARE(actionTexts(*third), actionTexts(window));
  QVERIFY(waitLoaded(third->currentTab()));
  drop(second, {fixture("professional.837")});
  // The drop lands on the second window, which shows the same file, and still makes a fourth
  // window.
  QCOMPARE(window.windows().size(), 4);
  WorkbenchWindow* fourth = window.windows().at(3);
  QVERIFY(waitLoaded(fourth->currentTab()));

  // Ctrl+W closes the file, and its window with it.
  fourth->activateWindow();
  // Key presses reach a window's shortcuts only while it is active.
  QVERIFY(QTest::qWaitForWindowActive(fourth));
  QTest::keyClick(fourth, Qt::Key_W, Qt::ControlModifier);
  // Waited for, as the closed window may leave the list only once events have run.
  QVERIFY(QTest::qWaitFor([&] { return window.windows().size() == 3; }, 5000));

  // The first window closed takes its file with it; the others stay, and it comes back for the
  // next file.
  window.close();
  QCOMPARE(window.tabCount(), 0);
  QVERIFY(second->isVisible() && third->isVisible());
  // The count stays at three: the first window, though closed, remains in the list, empty and
  // hidden.
  QCOMPARE(window.windows().size(), 3);
  third->openFiles({fixture("institutional.837")});
  // Opened through the third window, the file goes to the hidden first one and shows it again, so
  // no fourth window is made.
  QVERIFY(window.isVisible());
  QCOMPARE(window.currentTab()->title(), QStringLiteral("institutional.837"));
  QVERIFY(waitLoaded(window.currentTab()));

  // Remembered: a workbench made now opens files in windows too.
  {
    // Kept in a block of its own, so that this window is gone before the count of windows is
    // checked again.
    WorkbenchWindow later;
    QVERIFY(later.inWindowsAction()->isChecked());
  }

  // Tabs again, chosen in any window: every file back in the first window.
  third->inWindowsAction()->trigger();
  QVERIFY(!WorkbenchWindow::documentsInWindows());
  // From here on the pointers second and third are not used: their windows have left the list.
  QVERIFY(QTest::qWaitFor([&] { return window.windows().size() == 1; }, 5000));
  QCOMPARE(window.tabCount(), 3);
  QVERIFY(!window.inWindowsAction()->isChecked());
  QStringList titles;
  for (int i = 0; i < window.tabCount(); ++i) titles.append(window.tab(i)->title());
  // The first window's own file leads, followed by those of the other windows in the order these
  // were opened.
  QCOMPARE(titles, (QStringList{"institutional.837", "professional.837", "dental.837"}));
  window.close();
}

void WorkbenchWindowTest::programWindowsGetTheTabsFileAndRow() {
  QStringList calls;
  WorkbenchHooks hooks;
  // Cuts the path to the file name, so the expected calls do not depend on where the fixtures lie.
  const auto named = [](vellumar::app::WorkbenchDocument& document) {
    return QFileInfo(QString::fromStdString(document.path())).fileName();
  };
  // The hooks write into calls by reference, so calls is declared before them and outlives the
  // window that runs them.
  hooks.openSegmentViewer = [&](vellumar::app::WorkbenchDocument& document, std::size_t row) {
    calls.append(QStringLiteral("segments %1 %2").arg(named(document)).arg(row));
  };
  // What this hook returns is shown to the person: the test finds the same words in the status
  // bar.
  hooks.writeReport = [&](vellumar::app::WorkbenchDocument& document) {
    calls.append(QStringLiteral("report ") + named(document));
    return std::string("Report written");
  };
  hooks.printPreview = [&](vellumar::app::WorkbenchDocument& document) {
    calls.append(QStringLiteral("preview ") + named(document));
  };
  // Given a path and not a document, so that the one hook serves X12 and HL7 files alike.
  hooks.deidentify = [&](const std::string& path) {
    calls.append(QStringLiteral("deidentify ") +
                 QFileInfo(QString::fromStdString(path)).fileName());
  };
  hooks.showFileInformation = [&](vellumar::app::WorkbenchDocument& document) {
    calls.append(QStringLiteral("information ") + named(document));
  };
  // HL7 documents are of another type than the X12 ones above and come through a hook of their
  // own.
  hooks.openHl7Viewer = [&](vellumar::app::Hl7WorkbenchDocument& document) {
    calls.append(QStringLiteral("hl7 viewer ") +
                 QFileInfo(QString::fromStdString(document.path())).fileName());
  };
  WorkbenchWindow window(hooks);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.openFiles({fixture("dental.837")});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  // Any row but the first will do, so that the 7 in the expected call shows the current row was
  // passed on.
  tab->goToRow(7);
  QTest::keyClick(tab->listView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(tab->listView(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(tab->listView(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(calls,
           (QStringList{"segments dental.837 7", "report dental.837", "preview dental.837"}));
  // The preview ran after the report but left its message standing.
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Report written"));

  // Both kinds of file are de-identified as they are; an HL7 file's viewer is the HL7 viewer, and
  // what only an X12 file has says so instead of doing nothing.
  QTemporaryDir folder;
  const QString hl7 = folder.filePath(QStringLiteral("one.hl7"));
  QFile file(hl7);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // HL7 segments end in a carriage return alone. The doubled backslash is one character in the
  // file, part of the separators that MSH names.
  file.write("MSH|^~\\&|LAB|CLINIC|||20240101||ORU^R01|1|P|2.5\rPID|1||42||DOE^JANE\r");
  file.close();
  calls.clear();
  // Pressed before the HL7 file is opened, since the action works on the current tab.
  QTest::keyClick(tab->listView(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  window.openFiles({hl7});
  WorkbenchTab* hl7Tab = window.currentTab();
  QVERIFY(waitLoaded(hl7Tab));
  QVERIFY(hl7Tab->hl7Document() != nullptr);
  QTest::keyClick(hl7Tab->listView(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(hl7Tab->listView(), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(hl7Tab->listView(), Qt::Key_I, Qt::ControlModifier);
  // No "information" entry: for an HL7 file that hook is not called, and the status bar explains
  // instead.
  QCOMPARE(calls,
           (QStringList{"deidentify dental.837", "deidentify one.hl7", "hl7 viewer one.hl7"}));
  QCOMPARE(window.statusBar()->currentMessage(),
           QStringLiteral("File Information is for X12 files; one.hl7 is an HL7 file."));
}

namespace {

// The letter after the "&" of a caption, upper case; a blank for none.
QChar mnemonic(const QString& text) {
  // "Match c&ase" gives A and "Cl&ose" gives O. An "&" at the very end has no letter after it and
  // counts as none.
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QLatin1Char(' ');
}

// Declared here and defined further down; both unnamed namespaces are the same one within this
// source file.
QString writeBadCopy(QTemporaryDir& folder);

}  // namespace

void WorkbenchWindowTest::tabReachesEveryPaneAndFindControlInOrder() {
  QTemporaryDir folder;
  WorkbenchWindow window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // The wrong count brings up the error list, which has to be on the screen to be a stop for Tab.
  window.openFiles({writeBadCopy(folder)});
  WorkbenchTab* tab = window.currentTab();
  QVERIFY(waitLoaded(tab));
  tab->validate();
  QVERIFY(QTest::qWaitFor([tab] { return !tab->busy() && tab->errorList()->isVisible(); }, 20000));
  tab->showFindBar();

  QList<QWidget*> expected{tab->treeView(), tab->listView(),  tab->elementView(),
                           tab->rawView(),  tab->errorList(), tab->findField()};
  // The captions are the outer loop, so the boxes join the list in the order written here and not
  // in the order findChildren returns them.
  for (const char* caption : {"Match c&ase", "W&hole word", "Re&gular expression"}) {
    for (QCheckBox* box : tab->findChildren<QCheckBox*>()) {
      if (box->text() == QLatin1String(caption)) expected.append(box);
    }
  }
  for (const char* caption : {"&Next", "&Previous", "Fi&lter", "Cl&ose"}) {
    for (QPushButton* button : tab->findChildren<QPushButton*>()) {
      if (button->text() == QLatin1String(caption)) expected.append(button);
    }
  }
  // Six widgets, three boxes and four buttons. A renamed caption would drop out silently above and
  // is caught by this count.
  QCOMPARE(expected.size(), 13);

  // From the tree, Tab after Tab, until the tree has the focus again.
  tab->treeView()->setFocus();
  QList<QWidget*> reached;
  // At most 40 presses, so a widget that keeps the focus fails the checks below instead of looping
  // for ever. Other widgets on the way are passed over.
  for (int press = 0; press < 40; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (now == tab->treeView()) break;
    if (expected.contains(now)) reached.append(now);
  }
  QCOMPARE(QApplication::focusWidget(), tab->treeView());
  // The tree is where the round started and ended, so only the twelve after it are compared.
  QCOMPARE(reached, expected.mid(1));
  // And Shift+Tab goes back the same way.
  tab->findField()->setFocus();
  // Stricter than the way forward: starting just before the find field, at the error list, each
  // Shift+Tab has to land on the expected widget with no other in between.
  for (qsizetype back = expected.indexOf(tab->findField()) - 1; back >= 0; --back) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), expected.at(back));
  }
}

void WorkbenchWindowTest::everyActionHasAMnemonicAndAKey() {
  WorkbenchHooks hooks;
  // Empty hooks are enough, because the actions are only read here and not triggered.
  hooks.openSetViewer = [](auto&, std::size_t) {};
  hooks.openSegmentViewer = [](auto&, std::size_t) {};
  hooks.showFileInformation = [](auto&) {};
  hooks.deidentify = [](const std::string&) {};
  hooks.writeReport = [](auto&) { return std::string(); };
  hooks.print = [](auto&) {};
  hooks.printPreview = [](auto&) {};
  WorkbenchWindow window(hooks);
  // Letters are unique within the menu bar and, by a fresh set for each menu, within that menu:
  // two menus may use the same one. Keys share one set over the menus, since a shortcut works
  // whichever menu it belongs to.
  QSet<QChar> menuLetters;
  QSet<QKeySequence> keys;
  for (QAction* entry : window.menuBar()->actions()) {
    QVERIFY2(!menuLetters.contains(mnemonic(entry->text())), qPrintable(entry->text()));
    menuLetters.insert(mnemonic(entry->text()));
    QSet<QChar> letters;
    for (QAction* action : entry->menu()->actions()) {
      if (action->isSeparator()) continue;
      const QString where = entry->text() + QStringLiteral(" > ") + action->text();
      // A missing mnemonic comes back as a blank, which fails this test; digits are allowed.
      QVERIFY2(mnemonic(action->text()).isLetterOrNumber(), qPrintable(where));
      QVERIFY2(!letters.contains(mnemonic(action->text())), qPrintable(where));
      letters.insert(mnemonic(action->text()));
      QVERIFY2(!action->shortcut().isEmpty(), qPrintable(where));
      QVERIFY2(!keys.contains(action->shortcut()), qPrintable(where));
      keys.insert(action->shortcut());
    }
  }
  // A single menu without a mnemonic would pass the check for duplicates, so the blank is looked
  // for here.
  QVERIFY(!menuLetters.contains(QLatin1Char(' ')));

  // The find bar's controls answer to Alt and a letter no menu takes.
  window.openFiles({fixture("dental.837")});
  QVERIFY(waitLoaded(window.currentTab()));
  QSet<QChar> barLetters;
  const QWidget* bar = window.currentTab()->findField()->parentWidget()->parentWidget();
  // QAbstractButton takes in the check boxes and the push buttons, three and four, which is the
  // seven counted at the end.
  for (const QAbstractButton* control : bar->findChildren<QAbstractButton*>()) {
    const QChar letter = mnemonic(control->text());
    QVERIFY2(letter.isLetter(), qPrintable(control->text()));
    // Alt and a letter would be ambiguous if a menu or another control of the bar answered to it
    // too.
    QVERIFY2(!barLetters.contains(letter) && !menuLetters.contains(letter),
             qPrintable(control->text()));
    barLetters.insert(letter);
  }
  QCOMPARE(barLetters.size(), 7);
}

namespace {

// professional.837 with a wrong segment count: validation has an error to show.
QString writeBadCopy(QTemporaryDir& folder) {
  QFile source(fixture("professional.837"));
  // An empty path tells the caller of a failure: QVERIFY returns without a value and cannot be
  // used in a function that has to return one.
  if (!source.open(QIODevice::ReadOnly)) return {};
  QByteArray text = source.readAll();
  const qsizetype at = text.indexOf("SE*");
  text.replace(at, text.indexOf('*', at + 3) - at, "SE*999");
  const QString path = folder.filePath(QStringLiteral("bad.837"));
  QFile bad(path);
  if (!bad.open(QIODevice::WriteOnly)) return {};
  bad.write(text);
  // The file is closed, and its text written out, when bad goes out of scope here. It lives in the
  // caller's folder, which has to last as long as the file is needed.
  return path;
}

}  // namespace

QTEST_MAIN(WorkbenchWindowTest)
#include "workbench_window_test.moc"
