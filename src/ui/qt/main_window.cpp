/*
 * Builds the main window with its toolbar, menus, status bar and backdrop, and passes the user's
 * commands on to hooks given by the caller and to a port that shows dialogs. A hook may be empty:
 * its command is then disabled, its menu left out or its step skipped. Files picked in a dialog go
 * through selectX12File() and are then recorded in the list of the toolbar or of the menu, while
 * entries of those lists go through openRecentFile(). Both recent lists are read from the hooks
 * anew each time their menu is about to open.
 */
#include "ui/qt/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/qt/closing_screen.h"
#include "ui/qt/dialog_fonts.h"
#include "ui/qt/information_dialog.h"
#include "ui/qt/product.h"
#include "ui/qt/program_bitmaps.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/text_conversion.h"
#include "ui/qt/window_parts.h"
#include "ui/qt/workbench/workbench_window.h"

namespace vellumar::ui::qt {

namespace {

// The window is 100 columns by 30 rows of the standard character cell (9 x 16 pixels).
constexpr int kColumns = 100;
constexpr int kRows = 30;
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
// The toolbar shows only the first twenty stored files; the store may hold one more.
constexpr std::size_t kToolbarRecentItems = 20;

const QString kRecentFilesMessage = QStringLiteral("Most Recently Used Files..");

QString documentationPageBesideProgram() {
  const QString relative = QStringLiteral("docs/help/index.html");
  QDir dir(QCoreApplication::applicationDirPath());
  for (int level = 0; level < 5; ++level) {
    for (const QString& candidate :
         {dir.filePath(relative), dir.filePath(QStringLiteral("share/vellumar/help/index.html"))}) {
      if (QFileInfo::exists(candidate)) return QFileInfo(candidate).absoluteFilePath();
    }
    if (!dir.cdUp()) break;
  }
  // A program run from its build tree finds the page in the sources it was built from.
  const QString sources = QFileInfo(QStringLiteral(__FILE__))
                              .dir()
                              .absoluteFilePath(QStringLiteral("../../../") + relative);
  if (QFileInfo::exists(sources)) return QFileInfo(sources).absoluteFilePath();
  return {};
}

QWidget* makeBackdrop(QWidget* parent) {
  auto* backdrop = new QWidget(parent);
  // A plain child widget does not paint its palette's window colour unless this is set.
  backdrop->setAutoFillBackground(true);
  QPalette palette = backdrop->palette();
  palette.setColor(QPalette::Window, QColor(236, 240, 246));
  backdrop->setPalette(palette);

  auto* emblem = new QLabel(backdrop);
  emblem->setPixmap(programBitmap(ProgramBitmap::Product));
  emblem->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(backdrop);
  // Plain text keeps characters such as < in the title from being read as markup.
  title->setTextFormat(Qt::PlainText);
  title->setFont(dialogFont(DialogFont::Bold1));
  title->setAlignment(Qt::AlignCenter);
  title->setText(displayTitleLines(kProductCode).join(QLatin1Char('\n')));
  title->setStyleSheet(QStringLiteral("color: #3a4a60;"));

  auto* layout = new QVBoxLayout(backdrop);
  // The equal stretches above and below hold the emblem and title in the middle at any height.
  layout->addStretch();
  layout->addWidget(emblem);
  layout->addSpacing(8);
  layout->addWidget(title);
  layout->addStretch();
  // The window may be made smaller than it opens, down to its emblem and title, so that it fits a
  // small or a scaled screen.
  backdrop->setMinimumSize(emblem->sizeHint().expandedTo(title->sizeHint()));
  return backdrop;
}

}  // namespace

MainWindow::MainWindow(QtPort& port, MainWindowHooks hooks, const QString& startDirectory,
                       QWidget* parent)
    : QMainWindow(parent),
      m_port(port),
      m_hooks(std::move(hooks)),
      m_startDirectory(startDirectory) {
  // Set before the menus and the toolbar exist, so that the port knows its parent before any
  // command can open a dialog.
  m_port.setParentWindow(this);
  setWindowTitle(windowTitleFor(kProductCode));
  setWindowIcon(QIcon(programBitmap(ProgramBitmap::Product)));
  buildMenu();
  buildToolBar();
  setCentralWidget(makeBackdrop(this));
  statusBar()->setFont(dialogFont(DialogFont::Label2));
  auto* ready = new QLabel(QStringLiteral("Ready"), statusBar());
  ready->setFont(dialogFont(DialogFont::Label2));
  // An ordinary status bar widget is hidden while a temporary message is shown, so the status tip
  // of an action under the mouse replaces "Ready" and then gives way to it again.
  statusBar()->addWidget(ready);
  // 100 columns of 9 pixels by 30 rows of 16 plus 120 make 900 x 600, before fitting to the
  // screen.
  resize(fitToScreen(QSize(kColumns * kCellWidth, kRows * kCellHeight + 120), this));
}

// The window owns the action, and the function is copied into the connection, so callers may pass
// a temporary. For commands that depend on a hook, callers pass whether it is set: a disabled
// action cannot be triggered, which keeps an empty function from being called.
QAction* MainWindow::makeAction(const QString& caption, const QString& message,
                                const std::function<void()>& run, bool available) {
  auto* action = new QAction(caption, this);
  action->setStatusTip(message);
  action->setEnabled(available);
  connect(action, &QAction::triggered, this, [run] { run(); });
  return action;
}

void MainWindow::buildToolBar() {
  struct Button {
    QString caption;
    QString iconText;  // the caption on two rows
    QString tooltip;
    ProgramBitmap bitmap;
    std::function<void()> run;
    bool available;
  };
  // The lambdas look up their hook when pressed, but whether a button is enabled is settled here,
  // once; the hooks therefore have to be complete when the window is constructed.
  const Button buttons[] = {
      {QStringLiteral("View X12 File"), QStringLiteral("View X12\nFile"),
       QStringLiteral("View X12 File"), ProgramBitmap::Document, [this] { viewX12File(); },
       bool(m_hooks.openX12File)},
      {QStringLiteral("View HL7 File"), QStringLiteral("View HL7\nFile"),
       QStringLiteral("View HL7 File"), ProgramBitmap::Document,
       [this] { m_hooks.viewHl7File(pathFromQString(m_startDirectory)); },
       bool(m_hooks.viewHl7File)},
      {QStringLiteral("Documentation"), QStringLiteral("Documentation"),
       QStringLiteral("Documentation"), ProgramBitmap::Book, [this] { openDocumentation(); }, true},
      {QStringLiteral("Information"), QStringLiteral("Information"),
       QStringLiteral("Information about this program"), ProgramBitmap::Information,
       [this] { showInformation(); }, true},
      {QStringLiteral("Exit"), QStringLiteral("Exit"), QStringLiteral("End Application"),
       ProgramBitmap::Exit, [this] { close(); }, true},
  };

  QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
  toolbar->setObjectName(QStringLiteral("mainToolBar"));
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(32, 32));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar->setFont(dialogFont(DialogFont::Bold1));
  // Together with the missing context menu this leaves no way to hide the toolbar, which could not
  // be brought back from the menus built here.
  toolbar->toggleViewAction()->setEnabled(false);
  setContextMenuPolicy(Qt::NoContextMenu);

  // Keys a desktop user expects for the toolbar's commands.
  const auto shortcutFor = [](const QString& caption) -> QKeySequence {
    // Shortcuts are matched by caption, as is the recent files menu further down, so a caption
    // changed in the table must be changed here too or its key is lost without notice.
    if (caption == QLatin1String("View X12 File")) return QKeySequence(Qt::CTRL | Qt::Key_O);
    if (caption == QLatin1String("View HL7 File"))
      return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    if (caption == QLatin1String("Documentation")) return QKeySequence(Qt::Key_F1);
    return {};
  };
  for (const Button& button : buttons) {
    QAction* action = makeAction(button.caption, button.tooltip, button.run, button.available);
    action->setShortcut(shortcutFor(button.caption));
    // The text under the icon is set apart from the action's own text, so the caption stays on one
    // row elsewhere.
    action->setIconText(button.iconText);
    action->setToolTip(button.tooltip);
    action->setIcon(QIcon(programBitmap(button.bitmap)));
    toolbar->addAction(action);
    // The tool button exists only after the action has been added. Its size, its name and the
    // recent files menu are set on it, not on the action.
    auto* toolButton = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    if (toolButton != nullptr) {
      // toolButton() finds the button by this name.
      toolButton->setObjectName(button.caption);
      toolButton->setMinimumSize(80, 50);
    }
    if (button.caption == QLatin1String("View X12 File") && toolButton != nullptr) {
      m_toolbarRecent = new QMenu(toolButton);
      connect(m_toolbarRecent, &QMenu::aboutToShow, this, &MainWindow::fillToolbarRecentFiles);
      toolButton->setMenu(m_toolbarRecent);
      // Splits the button: its main part opens the file dialog and the arrow beside it opens the
      // recent files.
      toolButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    toolbar->addSeparator();
  }
}

void MainWindow::buildMenu() {
  m_functions = menuBar()->addMenu(QStringLiteral("&Functions"));
  m_functions->setToolTipsVisible(false);
  m_functions->addAction(makeAction(
      QStringLiteral("Vellumar"), QStringLiteral("Vellumar"), [this] { selectFromMenu(); },
      bool(m_hooks.openX12File)));
  m_functions->addSeparator();
  // Kept as a member because fillMenuRecentFiles() inserts the recent files in front of it, which
  // places them between the separator and this command.
  m_clearFileList = makeAction(
      QStringLiteral("Clear File List"), QString(), [this] { m_hooks.clearMenuFiles(); },
      bool(m_hooks.clearMenuFiles));
  m_functions->addAction(m_clearFileList);
  m_functions->addSeparator();
  m_functions->addAction(makeAction(
      QStringLiteral("X12 File De-Identifier"), QStringLiteral("X12 File De-Identifier"),
      [this] { m_hooks.deidentifyX12File(); }, bool(m_hooks.deidentifyX12File)));
  m_functions->addAction(makeAction(
      QStringLiteral("X12 File De-Identifier (Safe Harbor)"),
      QStringLiteral("Mask every identifier the Safe Harbor method names"),
      [this] { m_hooks.deidentifyX12FileStrictly(); }, bool(m_hooks.deidentifyX12FileStrictly)));
  m_functions->addAction(makeAction(
      QStringLiteral("X12 File Information"), QStringLiteral("X12 File Information"),
      [this] { m_hooks.showX12FileInformation(); }, bool(m_hooks.showX12FileInformation)));
  m_functions->addAction(makeAction(
      QStringLiteral("Validate X12 File"), QStringLiteral("Validate X12 File"),
      [this] { m_hooks.validateX12File(); }, bool(m_hooks.validateX12File)));
  m_functions->addAction(makeAction(QStringLiteral("Documentation"),
                                    QStringLiteral("Complete System Reference Manual "),
                                    [this] { openDocumentation(); }));
  m_functions->addAction(makeAction(QStringLiteral("Information"),
                                    QStringLiteral("Information about this system"),
                                    [this] { showInformation(); }));
  connect(m_functions, &QMenu::aboutToShow, this, &MainWindow::fillMenuRecentFiles);

  // Without this hook there is no Workbench menu, and the window does not accept dropped files
  // either.
  if (m_hooks.openInWorkbench) {
    QMenu* workbench = menuBar()->addMenu(QStringLiteral("&Workbench"));
    QAction* open = makeAction(QStringLiteral("&Open in Workbench..."),
                               QStringLiteral("Open files side by side in the workbench"),
                               [this] { m_hooks.openInWorkbench({}); });
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    workbench->addAction(open);
    setAcceptDrops(true);
  }

  QMenu* exitMenu = menuBar()->addMenu(QStringLiteral("E&xit"));
  // Quitting from here goes through the closing screen, while the toolbar's Exit calls close()
  // directly.
  QAction* quit =
      makeAction(QStringLiteral("Quit Application"), QStringLiteral("Terminate This Application"),
                 [this] { quitApplication(); });
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  exitMenu->addAction(quit);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Unless the drag is accepted here the window gets no drop, so the cursor shows a refusal for
  // anything but files.
  if (m_hooks.openInWorkbench && !droppedFiles(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList files = droppedFiles(event->mimeData());
  if (!m_hooks.openInWorkbench || files.isEmpty()) return;
  event->acceptProposedAction();
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(pathFromQString(file));
  // All dropped files go over in one call.
  m_hooks.openInWorkbench(paths);
}

void MainWindow::fillToolbarRecentFiles() {
  m_toolbarRecent->clear();
  // clear() drops the submenu's entry but not the submenu itself, which is a child of this menu;
  // without the deletion one more would pile up at each opening. The first time nothing is found,
  // and deleting null does nothing.
  delete m_toolbarRecent->findChild<QMenu*>(QStringLiteral("recentInWorkbench"));
  if (!m_hooks.toolbarFiles || !m_hooks.openX12File) return;
  const std::vector<std::string> files = m_hooks.toolbarFiles();
  // The limit counts stored places, not entries shown: an empty place among the first twenty
  // leaves nineteen entries, and the twenty-first file does not move up.
  for (std::size_t key = 0; key < files.size() && key < kToolbarRecentItems; ++key) {
    if (files[key].empty()) continue;
    // The actions outlive the local list of files, so each lambda keeps its own copy of the path.
    const std::string path = files[key];
    // X12RUNMRU: straight into the load flow with the stored path.
    m_toolbarRecent->addAction(pathToQString(path), this,
                               [this, path] { openRecentFile(path, m_hooks.removeToolbarFile); });
  }
  // The submenu gets the same files under the same limit.
  std::vector<std::string> shown;
  for (std::size_t key = 0; key < files.size() && key < kToolbarRecentItems; ++key) {
    if (!files[key].empty()) shown.push_back(files[key]);
  }
  if (QMenu* workbench = makeWorkbenchRecentMenu(shown, m_toolbarRecent)) {
    m_toolbarRecent->addSeparator();
    m_toolbarRecent->addMenu(workbench);
  }
}

// Returns null when there is no workbench or no file to list, so callers must test the result
// before adding it. The menu belongs to the given parent, but callers delete it themselves before
// each refill.
QMenu* MainWindow::makeWorkbenchRecentMenu(const std::vector<std::string>& files, QWidget* parent) {
  if (!m_hooks.openInWorkbench || files.empty()) return nullptr;
  auto* menu = new QMenu(QStringLiteral("Open in &Workbench"), parent);
  menu->setObjectName(QStringLiteral("recentInWorkbench"));
  for (const std::string& path : files) {
    menu->addAction(pathToQString(path), this, [this, path] {
      // The hook for showing a single file is preferred; without it the path goes to the general
      // one as a list of one.
      if (m_hooks.showInWorkbench) {
        m_hooks.showInWorkbench(path);
      } else {
        m_hooks.openInWorkbench({path});
      }
    });
  }
  return menu;
}

// The Functions menu also holds fixed commands, so it cannot be cleared as a whole: only the
// actions remembered from the last time are taken out. This happens before the hook is tested, so
// nothing old remains even when there is no list to read.
void MainWindow::fillMenuRecentFiles() {
  for (QAction* action : std::as_const(m_menuRecentActions)) {
    m_functions->removeAction(action);
    action->deleteLater();
  }
  m_menuRecentActions.clear();
  if (m_menuRecentWorkbench != nullptr) {
    delete m_menuRecentWorkbench;
    // Reset at once, because the function may return before a new submenu is made, and the next
    // call would delete the old one again.
    m_menuRecentWorkbench = nullptr;
  }
  if (!m_hooks.menuFiles) return;
  int number = 0;
  std::vector<std::string> listed;
  for (const std::string& path : m_hooks.menuFiles()) {
    if (path.empty()) continue;
    // Counted after empty paths are skipped, so the numbers have no gaps.
    ++number;
    // Entries 1 to 9 get their digit as access key, as in "&3 " before the path; from 10 on there
    // is none, since one key cannot stand for two digits. The path is appended after arg(), so a %
    // in it is left alone.
    const QString caption =
        (number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number)) +
        pathToQString(path);
    QAction* action = makeAction(
        caption, kRecentFilesMessage,
        [this, path] { openRecentFile(path, m_hooks.removeMenuFile); }, bool(m_hooks.openX12File));
    // Inserting each one before the same action keeps the files in the order of the list.
    m_functions->insertAction(m_clearFileList, action);
    m_menuRecentActions.append(action);
    listed.push_back(path);
  }
  m_menuRecentWorkbench = makeWorkbenchRecentMenu(listed, m_functions);
  if (m_menuRecentWorkbench != nullptr) {
    m_functions->insertMenu(m_clearFileList, m_menuRecentWorkbench);
  }
}

// An empty path asks the user for a file; any other is opened without a dialog. The result is the
// path the hook returns, and it is empty when the dialog was cancelled or there is no hook, so
// callers record only results that are not empty.
std::string MainWindow::selectX12File(const std::string& path) {
  std::string chosen = path;
  if (chosen.empty()) {
    FileDialog dialog;
    dialog.title = "Select X12 File";
    dialog.mask = "*.*";
    chosen = m_port.chooseFileToOpen(dialog).value_or(std::string());
  }
  if (chosen.empty() || !m_hooks.openX12File) return {};
  return m_hooks.openX12File(chosen);
}

// The caller passes the removal hook of the list the entry came from, so that the toolbar's and
// the menu's lists are kept apart.
void MainWindow::openRecentFile(const std::string& path,
                                const std::function<void(const std::string&)>& removeFromList) {
  if (!QFileInfo(pathToQString(path)).isFile()) {
    // A list entry of a file that was moved or deleted: say so rather than open a file dialog.
    const std::string question = path + "\nno longer exists. Remove it from the list?";
    // The entry goes only after a Yes, and only if a removal hook was given; either way nothing is
    // opened.
    if (m_port.askYesNo(Question::ForgetMissingFile, "File Not Found", question,
                        DefaultButton::Yes) == Answer::Yes &&
        removeFromList) {
      removeFromList(path);
    }
    return;
  }
  if (m_hooks.openX12File) m_hooks.openX12File(path);
}

// A path that is empty or no longer names a file is ignored without a message. The zero timer puts
// the opening off until the event loop runs, so that startup can finish first, and the path is
// copied because the reference may be gone by then.
void MainWindow::openOnStart(const std::string& path) {
  if (path.empty() || !QFileInfo(pathToQString(path)).isFile()) return;
  QTimer::singleShot(0, this, [this, path] { selectX12File(path); });
}

// Records what the hook returned, not what the dialog gave, and in the toolbar's list;
// selectFromMenu() does the same for the menu's list.
void MainWindow::viewX12File() {
  const std::string path = selectX12File(std::string());
  if (!path.empty() && m_hooks.recordToolbarFile) m_hooks.recordToolbarFile(path);
}

void MainWindow::selectFromMenu() {
  const std::string path = selectX12File(std::string());
  if (!path.empty() && m_hooks.addMenuFile) m_hooks.addMenuFile(path);
}

void MainWindow::showInformation() {
  // The dialog lives on the stack, so runModal() must not return before it is closed.
  InformationDialog dialog(m_startDirectory, this);
  m_port.runModal(dialog);
}

void MainWindow::quitApplication() {
  startClosingScreen(*this);
}

// A path given in the hooks wins and is not checked for existence; only without one are the usual
// places searched.
QString MainWindow::documentationPage() const {
  if (!m_hooks.documentationPage.empty()) return pathToQString(m_hooks.documentationPage);
  return documentationPageBesideProgram();
}

void MainWindow::openDocumentation() {
  const QString page = documentationPage();
  if (page.isEmpty()) {
    // The installed desktop program lies in libexec/vellumar, the page in share/vellumar/help.
    const QString expected =
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral("../../share/vellumar/help/index.html"));
    // cleanPath() folds the two steps up, so from /usr/local/libexec/vellumar the message names
    // /usr/local/share/vellumar/help/index.html.
    m_port.showMessage("Documentation",
                       "The documentation page is not installed; it was looked "
                       "for at " +
                           pathFromQString(QDir::cleanPath(expected)));
    return;
  }
  if (!m_port.openInBrowser(pathFromQString(page))) {
    m_port.showMessage("Documentation", "No browser could open " + pathFromQString(page));
  }
}

// Works by the object name given in buildToolBar(), which is the caption on one row; null for a
// caption the toolbar does not have.
QToolButton* MainWindow::toolButton(const QString& caption) const {
  return findChild<QToolButton*>(caption);
}

}  // namespace vellumar::ui::qt
