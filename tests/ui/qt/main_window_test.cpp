// The main window: its toolbar, menus and message texts, the commands' hooks, the information
// window and the closing screen that ends the program.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "ui/qt/closing_screen.h"
#include "ui/qt/dialog_fonts.h"
#include "ui/qt/information_dialog.h"
#include "ui/qt/main_window.h"
#include "ui/qt/product.h"
#include "ui/qt/qt_port.h"

using namespace vellumar::ui;
using namespace vellumar::ui::qt;

namespace {

// Drives the main window through its buttons, menus and dialogs and compares what it asked of the
// outside with what was expected. HookLog takes the place of the program's commands and writes
// down their calls in order. Modal dialogs go through the port to a runner that the test sets
// beforehand, which answers them without a person. UrlCatcher receives the links that would
// otherwise open on the desktop. The port and the log are declared before the window because it
// uses both while it lives.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  // Qt calls this by its name as text, so it must stay a slot called open that takes one QUrl.
  void open(const QUrl& url) { urls.append(url); }
};

// What the hooks were asked to do, one line per call.
struct HookLog {
  // An entry is a verb, followed by a blank and the path where the hook has one.
  QStringList calls;
  // A file's key in the list is its position plus 1; an empty string is a key without a file.
  std::vector<std::string> toolbarFiles;
  std::vector<std::string> menuFiles;
  bool loads = true;  // whether the files opened load

  // The lambdas hold this object's address, so the log must stay in place and outlive the windows
  // given these hooks.
  MainWindowHooks hooks() {
    MainWindowHooks hooks;
    hooks.openX12File = [this](const std::string& path) {
      log("open", path);
      // An empty result tells the window that the load failed, and it then leaves the file out of
      // its recent lists.
      return loads ? path : std::string();
    };
    hooks.recordToolbarFile = [this](const std::string& path) { log("toolbar", path); };
    hooks.toolbarFiles = [this] { return toolbarFiles; };
    hooks.addMenuFile = [this](const std::string& path) { log("menu", path); };
    hooks.menuFiles = [this] { return menuFiles; };
    hooks.clearMenuFiles = [this] { calls.append("clear"); };
    hooks.removeToolbarFile = [this](const std::string& path) { log("untoolbar", path); };
    hooks.removeMenuFile = [this](const std::string& path) { log("unmenu", path); };
    hooks.viewHl7File = [this](const std::string& directory) { log("hl7", directory); };
    hooks.deidentifyX12File = [this] { calls.append("deidentify"); };
    hooks.deidentifyX12FileStrictly = [this] { calls.append("deidentify strictly"); };
    return hooks;
  }
  void log(const char* what, const std::string& path) {
    calls.append(QString::fromLatin1(what) + " " + QString::fromStdString(path));
  }
};

// Compares the whole text, mnemonic marks included, among the owner's own actions; entries of a
// submenu are not searched. Gives null if nothing matches.
QAction* actionCalled(QWidget* owner, const QString& text) {
  for (QAction* action : owner->actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

QMenu* menuCalled(QMainWindow& window, const QString& title) {
  for (QAction* action : window.menuBar()->actions()) {
    // The menus' titles carry their mnemonic marks (Alt+F for Functions).
    if (action->text().remove(QLatin1Char('&')) == title) return action->menu();
  }
  return nullptr;
}

// Plays the file-open dialog: checks its title and mask, then chooses the path (or cancels).
ModalRunner chooseFile(const QString& path, QStringList& seen) {
  // The path is copied into the runner but the list is held by reference, so it must outlive the
  // runner's use.
  return [path, &seen](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr) return -1;
    // The dialog is noted before it is answered, so a cancelled one is counted too.
    seen.append(files->windowTitle() + "|" + files->nameFilters().join(";"));
    files->show();
    if (path.isEmpty()) {
      // Closing the dialog rejects it, as a person's cancel would.
      files->close();
    } else {
      files->selectFile(path);
      // accept is protected in QFileDialog but public in QDialog; the cast permits the call, which
      // still runs the file dialog's own version.
      static_cast<QDialog*>(files)->accept();
    }
    return files->result();
  };
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void opensWithItsToolbarButtons();
  void opensWithItsMenus();
  void fitsASmallScreen();
  void viewX12FileLoadsAndRecordsInTheToolbarList();
  void functionsMenuLoadsAndRecordsInTheMenuList();
  void cancelledFileDialogDoesNothing();
  void recentFilesOpenInTheWorkbenchToo();
  void toolbarDropDownOffersTheFirstTwentyFiles();
  void menuRecentFilesAreListedAndCleared();
  void filesThatDoNotLoadAreNotRecorded();
  void missingHooksLeaveTheirCommandsDisabled();
  void bothDeidentifierEntriesRunTheirMode();
  void fileNamedAtStartIsLoadedOnceShown();
  void informationWindowShowsIdentityAndDirectories();
  void documentationOpensTheHelpPage();
  void exitClosesAtOnce();
  void quitApplicationClosesEverythingThroughTheClosingScreen();
  void standardDialogFonts_data();
  void standardDialogFonts();

 private:
  QTemporaryDir m_dir;
  QString m_x12;
};

void MainWindowTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_x12 = m_dir.filePath("claims.x12");
  QFile file(m_x12);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The hooks do not parse the file. The tests need it to exist, since the window treats missing
  // files differently.
  file.write("ISA*00*~");
}

void MainWindowTest::cleanup() {
  // Runs after each test function and names the classes of the windows still visible, so that one
  // test's leftovers do not reach the next.
  QStringList open;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) open.append(widget->metaObject()->className());
  }
  QVERIFY2(open.isEmpty(), qPrintable("left open: " + open.join(", ")));
}

void MainWindowTest::opensWithItsToolbarButtons() {
  QtPort port;
  HookLog log;
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.show();
  // Sizes and visibility are checked below, so the window has to be laid out on screen first.
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.windowTitle(), windowTitleFor(kProductCode));
  // The window registers itself as the parent for the port's dialogs.
  QCOMPARE(port.parentWindow(), &window);

  auto* toolbar = window.findChild<QToolBar*>();
  QVERIFY(toolbar != nullptr);
  QCOMPARE(toolbar->iconSize(), QSize(32, 32));
  QStringList captions, tooltips;
  int separators = 0;
  for (QAction* action : toolbar->actions()) {
    if (action->isSeparator()) {
      ++separators;
      continue;
    }
    captions.append(action->text());
    tooltips.append(action->toolTip());
    QVERIFY(!action->icon().isNull());
  }
  QCOMPARE(captions,
           (QStringList{"View X12 File", "View HL7 File", "Documentation", "Information", "Exit"}));
  QCOMPARE(tooltips, (QStringList{"View X12 File", "View HL7 File", "Documentation",
                                  "Information about this program", "End Application"}));
  QCOMPARE(separators, 5);
  for (const QString& caption : captions) {
    QToolButton* button = window.toolButton(caption);
    QVERIFY2(button != nullptr && button->isVisible(), qPrintable(caption));
    // These are lower bounds, so wider captions or another style may make the buttons larger.
    QVERIFY(button->width() >= 80 && button->height() >= 50);
  }
  QToolButton* viewX12 = window.toolButton("View X12 File");
  QVERIFY(viewX12->menu() != nullptr);
  // In this mode a click on the button runs its command and the arrow beside it opens the recent
  // files.
  QCOMPARE(viewX12->popupMode(), QToolButton::MenuButtonPopup);
  window.close();
}

void MainWindowTest::opensWithItsMenus() {
  QtPort port;
  HookLog log;
  MainWindow window(port, log.hooks(), QDir::currentPath());
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) titles.append(action->text());
  QCOMPARE(titles, (QStringList{"&Functions", "E&xit"}));

  // The message is the text expected in the status bar; Clear File List has an empty one.
  struct Item {
    const char* menu;
    const char* caption;
    const char* message;
  };
  const Item items[] = {
      {"Functions", "Vellumar", "Vellumar"},
      {"Functions", "Clear File List", ""},
      {"Functions", "X12 File De-Identifier", "X12 File De-Identifier"},
      {"Functions", "X12 File De-Identifier (Safe Harbor)",
       "Mask every identifier the Safe Harbor method names"},
      {"Functions", "X12 File Information", "X12 File Information"},
      {"Functions", "Validate X12 File", "Validate X12 File"},
      {"Functions", "Documentation", "Complete System Reference Manual "},
      {"Functions", "Information", "Information about this system"},
      {"Exit", "Quit Application", "Terminate This Application"},
  };
  for (const Item& item : items) {
    QAction* action = actionCalled(menuCalled(window, item.menu), item.caption);
    QVERIFY2(action != nullptr, item.caption);
    QCOMPARE(action->statusTip(), QString::fromLatin1(item.message));
  }
  QStringList order;
  for (QAction* action : menuCalled(window, "Functions")->actions()) {
    order.append(action->isSeparator() ? "-" : action->text());
  }
  // The log's menu list is empty here, so no recent files stand between the first separator and
  // Clear File List.
  QCOMPARE(order, (QStringList{"Vellumar", "-", "Clear File List", "-", "X12 File De-Identifier",
                               "X12 File De-Identifier (Safe Harbor)", "X12 File Information",
                               "Validate X12 File", "Documentation", "Information"}));
}

void MainWindowTest::fitsASmallScreen() {
  QtPort port;
  HookLog log;
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // It opens at its designed size where the screen has room, and within the screen otherwise,
  // leaving room for a task bar and the window frame.
  const QSize available = window.screen()->availableGeometry().size();
  // A 1024-wide area gives the full 900, while an 800-wide one gives 776.
  QCOMPARE(window.width(), std::min(900, available.width() - 24));
  QVERIFY(window.height() >= 200 && window.height() <= available.height() - 64);
  // It can be made as small as a 1600 x 1000 screen at twice the scale (800 x 500) needs.
  QVERIFY2(window.minimumSizeHint().width() <= 700 && window.minimumSizeHint().height() <= 420,
           qPrintable(QStringLiteral("%1 x %2")
                          .arg(window.minimumSizeHint().width())
                          .arg(window.minimumSizeHint().height())));
  window.resize(700, 420);
  // Qt holds a resize to the window's minimum, so an unchanged 700 x 420 shows that the layout
  // allows this size.
  QCOMPARE(window.size(), QSize(700, 420));
  window.close();
}

void MainWindowTest::viewX12FileLoadsAndRecordsInTheToolbarList() {
  QtPort port;
  HookLog log;
  QStringList dialogs;
  // The runner must be in place before the click, because the dialog is answered while the click
  // is still being handled.
  port.setModalRunner(chooseFile(m_x12, dialogs));
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.show();
  window.toolButton("View X12 File")->click();
  QCOMPARE(dialogs, QStringList{"Select X12 File|All files (*)"});
  // The load comes first and the recording second, since only a file that loaded is recorded.
  QCOMPARE(log.calls, (QStringList{"open " + m_x12, "toolbar " + m_x12}));
  window.close();
}

void MainWindowTest::functionsMenuLoadsAndRecordsInTheMenuList() {
  QtPort port;
  HookLog log;
  QStringList dialogs;
  port.setModalRunner(chooseFile(m_x12, dialogs));
  MainWindow window(port, log.hooks(), QDir::currentPath());
  actionCalled(menuCalled(window, "Functions"), "Vellumar")->trigger();
  QCOMPARE(dialogs, QStringList{"Select X12 File|All files (*)"});
  // The same file dialog serves both ways in, but this one records in the menu's list and not in
  // the toolbar's.
  QCOMPARE(log.calls, (QStringList{"open " + m_x12, "menu " + m_x12}));
}

void MainWindowTest::cancelledFileDialogDoesNothing() {
  QtPort port;
  HookLog log;
  QStringList dialogs;
  // An empty path makes the runner close the dialog without a choice.
  port.setModalRunner(chooseFile(QString(), dialogs));
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.viewX12File();
  window.selectFromMenu();
  QCOMPARE(dialogs.size(), 2);
  QVERIFY(log.calls.isEmpty());
  // Asked directly, a cancelled selection comes back as an empty string.
  QCOMPARE(window.selectX12File(""), std::string());
}

// Answers the next question box with the given button and notes its title and text.
ModalRunner answerQuestion(QMessageBox::StandardButton button, QStringList& seen) {
  // The box must offer the given button, since button() returns null for one it lacks. Another
  // kind of dialog is rejected and leaves no entry in the list.
  return [button, &seen](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return int(QDialog::Rejected);
    seen.append(box->windowTitle() + "|" + box->text());
    box->button(button)->click();
    return int(QDialog::Accepted);
  };
}

void MainWindowTest::toolbarDropDownOffersTheFirstTwentyFiles() {
  QtPort port;
  HookLog log;
  for (int key = 1; key <= 21; ++key) {
    // Key 4 is left empty to show that gaps are skipped.
    log.toolbarFiles.push_back(key == 4 ? std::string() : "/data/file" + std::to_string(key));
  }
  // Position 4 is key 5, the one file in this list that exists on disk.
  log.toolbarFiles[4] = m_x12.toStdString();
  MainWindow window(port, log.hooks(), QDir::currentPath());
  QMenu* dropDown = window.toolButton("View X12 File")->menu();
  // The list is filled as it opens; a second opening must replace the entries and not add them
  // again.
  for (int shown = 0; shown < 2; ++shown) emit dropDown->aboutToShow();
  const QList<QAction*> items = dropDown->actions();
  QCOMPARE(items.size(), 19);  // keys 1 to 20 without the empty key 4; key 21 is never offered
  QCOMPARE(items.first()->text(), QStringLiteral("/data/file1"));
  QCOMPARE(items.last()->text(), QStringLiteral("/data/file20"));
  // With key 4 skipped, the entries are keys 1, 2, 3 and 5, so position 3 is the existing file.
  items[3]->trigger();
  // The stored path goes straight to the load flow and is not recorded again.
  QCOMPARE(log.calls, QStringList{"open " + m_x12});

  // A file that is gone is not opened: the person is told and may take it off the list.
  QStringList questions;
  port.setModalRunner(answerQuestion(QMessageBox::Yes, questions));
  items[0]->trigger();
  QCOMPARE(questions,
           QStringList{"File Not Found|/data/file1\nno longer exists. Remove it from the list?"});
  QCOMPARE(log.calls, (QStringList{"open " + m_x12, "untoolbar /data/file1"}));
  // Answering No leaves the list alone, so the log keeps its two entries.
  port.setModalRunner(answerQuestion(QMessageBox::No, questions));
  // This action was taken before the first removal and is still used, so removing a file must not
  // delete the entries of the list at once.
  items[1]->trigger();
  QCOMPARE(log.calls.size(), 2);
}

void MainWindowTest::recentFilesOpenInTheWorkbenchToo() {
  QtPort port;
  HookLog log;
  log.toolbarFiles = {"/data/a.x12", "", m_x12.toStdString()};
  log.menuFiles = {"/data/b.x12", m_x12.toStdString()};
  // The workbench hook is added to a copy of the hooks before the window is built from them.
  MainWindowHooks hooks = log.hooks();
  hooks.openInWorkbench = [&log](const std::vector<std::string>& paths) {
    for (const std::string& path : paths) log.log("workbench", path);
  };
  MainWindow window(port, hooks, QDir::currentPath());
  const auto workbenchEntries = [](QMenu* list) {
    QStringList entries;
    emit list->aboutToShow();
    // The submenu is found by its object name, so the name is part of what the window must keep.
    auto* inWorkbench = list->findChild<QMenu*>(QStringLiteral("recentInWorkbench"));
    // QVERIFY returns without a value and cannot stand in this lambda. A failed step hands back a
    // short list instead, and the comparison outside reports it.
    if (inWorkbench == nullptr) return entries;
    // Reached from the list by its own entry, one of the list's last.
    if (!list->actions().contains(inWorkbench->menuAction())) return entries;
    entries.append(inWorkbench->title());
    for (QAction* action : inWorkbench->actions()) entries.append(action->text());
    // The last entry is the existing file in both lists, so opening it raises no question.
    inWorkbench->actions().last()->trigger();
    return entries;
  };
  for (int shown = 0; shown < 2; ++shown) {
    QMenu* dropDown = window.toolButton("View X12 File")->menu();
    QCOMPARE(workbenchEntries(dropDown), (QStringList{"Open in &Workbench", "/data/a.x12", m_x12}));
    QCOMPARE(workbenchEntries(menuCalled(window, "Functions")),
             (QStringList{"Open in &Workbench", "/data/b.x12", m_x12}));
  }
  // The lists' own entries still run the load flow; only the new ones go to the workbench.
  QCOMPARE(log.calls, (QStringList{"workbench " + m_x12, "workbench " + m_x12, "workbench " + m_x12,
                                   "workbench " + m_x12}));
  QMenu* functions = menuCalled(window, "Functions");
  QStringList order;
  for (QAction* action : functions->actions())
    order.append(action->isSeparator() ? "-" : action->text());
  // The submenu comes after the numbered files and before Clear File List.
  QCOMPARE(order.mid(0, 6), (QStringList{"Vellumar", "-", "&1 /data/b.x12", "&2 " + m_x12,
                                         "Open in &Workbench", "Clear File List"}));

  // Where the desktop can show a file's tab, a recent file already open is shown, not opened again.
  hooks.showInWorkbench = [&log](const std::string& path) { log.log("show", path); };
  // Hooks are handed over when a window is built, so the new one needs a second window.
  MainWindow showing(port, hooks, QDir::currentPath());
  QMenu* list = menuCalled(showing, "Functions");
  emit list->aboutToShow();
  list->findChild<QMenu*>(QStringLiteral("recentInWorkbench"))->actions().first()->trigger();
  // With both hooks set, showing wins over opening. The path does not exist on disk, yet it is
  // passed on without a question.
  QCOMPARE(log.calls.last(), QStringLiteral("show /data/b.x12"));
}

void MainWindowTest::menuRecentFilesAreListedAndCleared() {
  QtPort port;
  HookLog log;
  log.menuFiles = {"/data/b.x12", m_x12.toStdString()};
  MainWindow window(port, log.hooks(), QDir::currentPath());
  QMenu* functions = menuCalled(window, "Functions");
  // Opened twice, the menu must still list each recent file once.
  for (int shown = 0; shown < 2; ++shown) emit functions->aboutToShow();
  QStringList order;
  for (QAction* action : functions->actions()) {
    order.append(action->isSeparator() ? "-" : action->text());
  }
  QCOMPARE(order.mid(0, 5),
           (QStringList{"Vellumar", "-", "&1 /data/b.x12", "&2 " + m_x12, "Clear File List"}));
  // The first command and the separator take positions 0 and 1, so the recent files are at 2 and
  // 3.
  QAction* recent = functions->actions().at(3);
  QCOMPARE(recent->statusTip(), QStringLiteral("Most Recently Used Files.."));
  recent->trigger();
  QStringList questions;
  port.setModalRunner(answerQuestion(QMessageBox::Yes, questions));
  functions->actions().at(2)->trigger();
  actionCalled(functions, "Clear File List")->trigger();
  // Opening from the list adds no "menu" entry: a listed file is not recorded again.
  QCOMPARE(log.calls, (QStringList{"open " + m_x12, "unmenu /data/b.x12", "clear"}));
}

void MainWindowTest::filesThatDoNotLoadAreNotRecorded() {
  QtPort port;
  HookLog log;
  // The open hook now returns an empty string, so neither way in may record the file.
  log.loads = false;
  QStringList dialogs;
  port.setModalRunner(chooseFile(m_x12, dialogs));
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.toolButton("View X12 File")->click();
  actionCalled(menuCalled(window, "Functions"), "Vellumar")->trigger();
  QCOMPARE(log.calls, (QStringList{"open " + m_x12, "open " + m_x12}));
}

void MainWindowTest::missingHooksLeaveTheirCommandsDisabled() {
  QtPort port;
  // With no hooks set, commands that depend on one must be greyed out, while Information and
  // Documentation work without them.
  MainWindow window(port, MainWindowHooks{}, QDir::currentPath());
  QToolBar* toolbar = window.findChild<QToolBar*>();
  QVERIFY(!actionCalled(toolbar, "View X12 File")->isEnabled());
  QVERIFY(!actionCalled(toolbar, "View HL7 File")->isEnabled());
  QVERIFY(actionCalled(toolbar, "Information")->isEnabled());
  QMenu* functions = menuCalled(window, "Functions");
  QVERIFY(!actionCalled(functions, "X12 File De-Identifier")->isEnabled());
  QVERIFY(!actionCalled(functions, "X12 File De-Identifier (Safe Harbor)")->isEnabled());
  QVERIFY(!actionCalled(functions, "X12 File Information")->isEnabled());
  QVERIFY(actionCalled(functions, "Documentation")->isEnabled());
}

void MainWindowTest::bothDeidentifierEntriesRunTheirMode() {
  QtPort port;
  HookLog log;
  MainWindow window(port, log.hooks(), QDir::currentPath());
  QMenu* functions = menuCalled(window, "Functions");
  actionCalled(functions, "X12 File De-Identifier")->trigger();
  actionCalled(functions, "X12 File De-Identifier (Safe Harbor)")->trigger();
  // Comparing both calls in order shows that neither entry runs the other's mode.
  QCOMPARE(log.calls, (QStringList{"deidentify", "deidentify strictly"}));
}

void MainWindowTest::fileNamedAtStartIsLoadedOnceShown() {
  QtPort port;
  HookLog log;
  bool dialogShown = false;
  // Notes any dialog at all: a file named at start must load, or be passed over, without asking.
  port.setModalRunner([&dialogShown](QDialog&) {
    dialogShown = true;
    return 0;
  });
  MainWindow window(port, log.hooks(), QDir::currentPath());
  // This path does not exist, and the log below must show no attempt to open it.
  window.openOnStart(m_dir.filePath("missing.x12").toStdString());
  window.openOnStart(m_x12.toStdString());
  window.show();
  // The load starts from the event loop after the window is shown, so the test has to wait for it.
  QVERIFY(QTest::qWaitFor([&log] { return !log.calls.isEmpty(); }, 5000));
  // A little more time lets a second load show itself before the log is compared.
  QTest::qWait(20);
  QCOMPARE(log.calls, QStringList{"open " + m_x12});
  QVERIFY(!dialogShown);
  window.close();
}

void MainWindowTest::informationWindowShowsIdentityAndDirectories() {
  QtPort port;
  HookLog log;
  QStringList texts;
  QString title;
  QSize size;
  // The texts are gathered inside the runner, while the dialog exists; a real click on its button
  // then ends it.
  port.setModalRunner([&](QDialog& dialog) {
    auto* information = qobject_cast<InformationDialog*>(&dialog);
    if (information == nullptr) return -1;
    title = information->windowTitle();
    size = information->size();
    for (QLabel* label : information->findChildren<QLabel*>()) texts.append(label->text());
    information->show();
    QTest::mouseClick(information->continueButton(), Qt::LeftButton);
    return information->result();
  });
  // The start directory is made up, so that the base and X12 lines can be told apart from the data
  // line, which shows the process's current directory.
  MainWindow window(port, log.hooks(), "/start/here");
  actionCalled(window.findChild<QToolBar*>(), "Information")->trigger();
  QCOMPARE(title, QStringLiteral("Information"));
  QCOMPARE(size, QSize(533, 400));
  // The labels are compared whole, including the leading blanks that line up the colons.
  for (const QString& expected :
       {QStringLiteral("     Model: QXEV0417"), QStringLiteral("   Version: 1.22C-01"),
        QStringLiteral("Subversion: 1.23B-22"), QStringLiteral("Base Directory : /start/here"),
        QStringLiteral(" X12 Directory : /start/here"),
        QStringLiteral("Data Directory : ") + QDir::toNativeSeparators(QDir::currentPath())}) {
    QVERIFY2(texts.contains(expected), qPrintable(expected));
  }
  for (const QString& line : displayTitleLines(kProductCode)) QVERIFY(texts.contains(line));

  // Cleared first, so that the next check proves the menu opened the window again.
  title.clear();
  actionCalled(menuCalled(window, "Functions"), "Information")->trigger();
  QCOMPARE(title, QStringLiteral("Information"));
}

void MainWindowTest::documentationOpensTheHelpPage() {
  QtPort port;
  HookLog log;
  UrlCatcher catcher;
  // From here on Qt hands file links to the catcher's slot, so no browser opens.
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  MainWindow window(port, log.hooks(), QDir::currentPath());
  actionCalled(window.findChild<QToolBar*>(), "Documentation")->trigger();
  actionCalled(menuCalled(window, "Functions"), "Documentation")->trigger();
  // Taken off before the checks, because a failed one returns early and would leave the handler
  // pointing at a destroyed catcher.
  QDesktopServices::unsetUrlHandler("file");
  QCOMPARE(catcher.urls.size(), 2);
  QVERIFY(catcher.urls.first().toLocalFile().endsWith("docs/help/index.html"));
  // The page must really be on disk, so this also fails when the help is missing from where the
  // program looks.
  QVERIFY(QFile::exists(catcher.urls.first().toLocalFile()));
}

void MainWindowTest::exitClosesAtOnce() {
  QtPort port;
  HookLog log;
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.toolButton("Exit")->click();
  // Checked straight after the click with no wait: this way out does not go through the closing
  // screen.
  QVERIFY(!window.isVisible());
}

void MainWindowTest::quitApplicationClosesEverythingThroughTheClosingScreen() {
  QtPort port;
  HookLog log;
  MainWindow window(port, log.hooks(), QDir::currentPath());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  actionCalled(menuCalled(window, "Exit"), "Quit Application")->trigger();

  // The closing screen is a child of the main window, which is how it is found here.
  auto* screen = window.findChild<ClosingScreen*>();
  QVERIFY(screen != nullptr && screen->isVisible());
  QStringList texts;
  for (QLabel* label : screen->findChildren<QLabel*>()) texts.append(label->text());
  QVERIFY(texts.contains("Model : QXEV0417"));
  QVERIFY(texts.contains("Version: 1.22C-01"));
  QVERIFY(window.isVisible());  // nothing closes before the timers run out

  auto anyVisible = [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) return true;
    }
    return false;
  };
  // The wait covers the top-level windows together, so the closing screen must go away as well as
  // the main window.
  QVERIFY(QTest::qWaitFor([&] { return !anyVisible(); }, 5000));
  QVERIFY(!window.isVisible());
}

// Qt Test pairs this with standardDialogFonts by the _data ending and runs that test once for each
// row.
void MainWindowTest::standardDialogFonts_data() {
  QTest::addColumn<int>("font");
  QTest::addColumn<int>("height");
  QTest::addColumn<double>("width");
  QTest::addColumn<bool>("bold");
  QTest::newRow("1 lists and buttons") << 1 << 16 << 9.0 << true;
  QTest::newRow("2 labels") << 2 << 16 << 9.6 << false;
  QTest::newRow("3") << 3 << 14 << 8.0 << true;
  QTest::newRow("4") << 4 << 12 << 6.0 << false;
  QTest::newRow("5") << 5 << 14 << 8.0 << false;
}

void MainWindowTest::standardDialogFonts() {
  QFETCH(int, font);
  QFETCH(int, height);
  QFETCH(double, width);
  QFETCH(bool, bold);
  // The row's number is cast to DialogFont, so the values of that type must stay in step with this
  // table.
  const QFont made = dialogFont(static_cast<DialogFont>(font));
  QCOMPARE(made.family(), QStringLiteral("Courier New"));
  QCOMPARE(made.styleHint(), QFont::Monospace);
  QCOMPARE(made.pixelSize(), height);
  QCOMPARE(made.bold(), bold);
  const QFontMetricsF metrics(made);
  // QFontInfo describes the font really in use, which may be a substitute where Courier New is not
  // installed; it must still be of fixed pitch.
  QVERIFY(QFontInfo(made).fixedPitch());
  // Every column starts at a whole number of character widths.
  QVERIFY(qAbs(metrics.horizontalAdvance(QString(10, 'W')) - 10 * width) < 1.0);
  // A narrow letter must take the same room as a wide one, or columns would not line up.
  QVERIFY(qAbs(metrics.horizontalAdvance(QString(10, 'i')) - 10 * width) < 1.0);
}

// The moc file is included below because classes with Q_OBJECT are declared in this source and not
// in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
