/*
 * Shows open files as tabs in one main window, or one file per window, with menus that act on the
 * current tab. The first window is the hub: it owns the mode flag, the saved settings and the list
 * of document windows, and the others reach it through m_home. A tab enters a window through
 * adoptTab, which wires its signals, and leaves through releaseTab to move or closeTab to end.
 * Menu actions pass through withTab or withDocument, which drop the request when the tab cannot
 * serve it. Changes to the set of open files end in saveSettings, which gathers the files of all
 * windows into one list.
 */
#include "ui/qt/workbench/workbench_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

#include "ui/qt/text_conversion.h"
#include "ui/qt/workbench/segment_list_view.h"
#include "ui/qt/workbench/workbench_tab.h"

namespace vellumar::ui::qt {

namespace {

// Ten seconds, after which a passing message clears. The greeting in build gives no time and so
// stays until another message replaces it.
constexpr int kStatusMilliseconds = 10000;

// Each call opens the same store, so the static settings functions and every window see one set of
// values. QSettings cannot be copied; returning it by value works because it is built straight in
// the caller.
QSettings workbenchSettings() {
  return QSettings(QStringLiteral("Vellumar"), QStringLiteral("Workbench"));
}

}  // namespace

// Folders, remote URLs and paths that no longer exist are left out. Null data gives an empty list,
// which dragEnterEvent and dropEvent both take as nothing to do.
QStringList droppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files.append(url.toLocalFile());
  }
  return files;
}

// The mode is read before build, which needs it for the tab bar and the menu's check mark.
// fitToScreen gives a starting size that restoreSettings replaces when a geometry was saved.
WorkbenchWindow::WorkbenchWindow(WorkbenchHooks hooks, QWidget* parent)
    : QMainWindow(parent), m_hooks(std::move(hooks)), m_windowsMode(documentsInWindows()) {
  build();
  fitToScreen();
  restoreSettings();
}

// m_home must be set before build, which asks home() for the mode; this window's own m_windowsMode
// stays false and is not consulted. The window has no parent and deletes itself on close, which
// turns the first window's QPointer to it null.
WorkbenchWindow::WorkbenchWindow(DocumentWindow, WorkbenchWindow& home)
    : m_hooks(home.m_hooks), m_home(&home), m_splitters(home.m_splitters) {
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  // Each a little below and right of the one before, as far as the screen lets.
  const int step = fontMetrics().height() * 2;
  // The offset grows from 1 to 8 steps and starts again: with 0 windows listed it is 1, with 7 it
  // is 8, with 8 it is 1. The list does not hold this window yet, but still counts the null
  // entries of closed ones.
  const int placed = static_cast<int>(home.m_documentWindows.size()) % 8 + 1;
  const QPoint at = home.pos() + QPoint(step * placed, step * placed);
  QSize size = home.size();
  if (const QScreen* shown = home.screen()) {
    const QRect room = shown->availableGeometry();
    const QSize frame = home.frameGeometry().size() - home.size();
    // QRect::right() is one less than the true edge, hence the + 1. With a room from 0 to 1920, a
    // position of 100 and a frame 10 wide, at most 1920 - 100 - 10 = 1810 remains.
    size = size.boundedTo(QSize(room.right() + 1 - at.x() - frame.width(),
                                room.bottom() + 1 - at.y() - frame.height()));
    // Close to the screen's edge the room left can be tiny or negative, so the least usable size
    // wins here.
    size = size.expandedTo(minimumSizeHint());
  }
  resize(size);
  move(at);
}

// A document window has the first one save for it, unless all are being closed. The first window
// must save before it deletes the others, because their tabs supply part of the file list.
WorkbenchWindow::~WorkbenchWindow() {
  if (m_home != nullptr) {
    if (!m_home->m_closingAll) m_home->saveSettings();
    return;
  }
  // A program that ends with the workbench open finds its files again next time.
  saveSettings();
  // Keeps the destructors run below from saving again, which would shorten the remembered list
  // with each window deleted. Entries already null are harmless to delete.
  m_closingAll = true;
  for (const QPointer<WorkbenchWindow>& window : std::as_const(m_documentWindows)) {
    delete window.data();
  }
}

// Common to both constructors. The tab widget comes first, since showTitle and the menu actions
// ask it for the current tab.
void WorkbenchWindow::build() {
  setObjectName(QStringLiteral("workbenchWindow"));
  setAcceptDrops(true);
  m_tabs = new QTabWidget(this);
  m_tabs->setTabsClosable(true);
  m_tabs->setMovable(true);
  m_tabs->setDocumentMode(true);
  // With auto-hide on, the bar shows only from two tabs up, so a window of a single file has none.
  m_tabs->setTabBarAutoHide(home()->m_windowsMode);
  connect(m_tabs, &QTabWidget::tabCloseRequested, this, &WorkbenchWindow::closeTab);
  connect(m_tabs, &QTabWidget::currentChanged, this, &WorkbenchWindow::showTitle);
  setCentralWidget(m_tabs);
  buildMenus();
  showTitle();
  statusBar()->showMessage(QStringLiteral("Open files with Ctrl+O or drop them here."));
}

void WorkbenchWindow::showTitle() {
  const QString name = QStringLiteral("Vellumar Workbench");
  const WorkbenchTab* shown = currentTab();
  setWindowTitle(shown == nullptr ? name : shown->title() + QStringLiteral(" \u2014 ") + name);
}

// Gives the same list whichever window is asked, starting at the first. It is a fresh copy, so
// callers may open or close windows while going through it. Entries of deleted windows are
// skipped, not removed.
QList<WorkbenchWindow*> WorkbenchWindow::windows() const {
  const WorkbenchWindow* first = m_home != nullptr ? m_home.data() : this;
  QList<WorkbenchWindow*> all{const_cast<WorkbenchWindow*>(first)};
  for (const QPointer<WorkbenchWindow>& window : first->m_documentWindows) {
    if (window != nullptr) all.append(window.data());
  }
  return all;
}

void WorkbenchWindow::fitToScreen() {
  // Most of the screen at any scale, room left for a task bar and the frame.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize room = screen != nullptr ? screen->availableGeometry().size() : QSize(1366, 768);
  // On a screen of 1366 by 768 the limits are 1229 and 706, so the window gets 1100 by 680. On
  // 1024 by 600 it gets 921 by 552.
  resize(std::min(1100, room.width() * 9 / 10), std::min(680, room.height() * 92 / 100));
}

bool WorkbenchWindow::opensFilesByDefault() {
  return workbenchSettings().value(QStringLiteral("openFilesInWorkbench"), false).toBool();
}

void WorkbenchWindow::setOpensFilesByDefault(bool workbench) {
  workbenchSettings().setValue(QStringLiteral("openFilesInWorkbench"), workbench);
}

bool WorkbenchWindow::documentsInWindows() {
  return workbenchSettings().value(QStringLiteral("documentsInWindows"), false).toBool();
}

// Runs in the first window whichever one is asked, because the mode flag and the list of windows
// are kept there.
void WorkbenchWindow::setDocumentsInWindows(bool inWindows) {
  WorkbenchWindow* first = home();
  if (first != this) {
    first->setDocumentsInWindows(inWindows);
    return;
  }
  workbenchSettings().setValue(QStringLiteral("documentsInWindows"), inWindows);
  // Set before any window is opened below, as each new one reads this flag in build for its tab
  // bar and check mark.
  m_windowsMode = inWindows;
  if (inWindows) {
    // The current file stays here; each other one goes to a window of its own.
    QList<WorkbenchTab*> leaving;
    // The tabs are collected first because releasing one renumbers those after it; each index is
    // looked up again when its tab moves.
    for (int i = 0; i < tabCount(); ++i) {
      if (i != m_tabs->currentIndex()) leaving.append(tab(i));
    }
    for (WorkbenchTab* moved : leaving) {
      WorkbenchWindow* window = openDocumentWindow();
      window->adoptTab(releaseTab(m_tabs->indexOf(moved)));
      window->show();
    }
  } else {
    // Tabs are taken from index 0 until none is left, since the rest move down each time. They
    // must be out before close, which deletes the window with whatever it still holds.
    for (WorkbenchWindow* window : windows()) {
      if (window == this) continue;
      while (window->tabCount() > 0) adoptTab(window->releaseTab(0));
      window->close();
    }
    activateWindow();
    raise();
  }
  for (WorkbenchWindow* window : windows()) {
    window->m_tabs->setTabBarAutoHide(inWindows);
    // Without the blocker, setChecked would emit toggled and start this whole regrouping again
    // from each window.
    const QSignalBlocker quiet(window->m_inWindows);
    window->m_inWindows->setChecked(inWindows);
  }
  saveSettings();
}

// The action is owned by the window and added to both menu and window, so its key does not depend
// on the menu. A disabled action fires neither by click nor by key, which lets some callers run a
// hook without testing it. Checkable actions pass an empty function and connect toggled
// themselves.
QAction* WorkbenchWindow::addAction(QMenu* menu, const QString& caption, const QKeySequence& keys,
                                    const std::function<void()>& run, bool available) {
  auto* action = new QAction(caption, this);
  action->setShortcut(keys);
  action->setEnabled(available);
  connect(action, &QAction::triggered, this, [run] { run(); });
  menu->addAction(action);
  QMainWindow::addAction(action);
  return action;
}

// For actions that need the X12 document. With no tab or no such document nothing happens; a busy
// tab gets a status message instead, and the action is not queued for later.
void WorkbenchWindow::withDocument(
    const std::function<void(WorkbenchTab&, app::WorkbenchDocument&)>& run) {
  WorkbenchTab* tab = currentTab();
  if (tab == nullptr || tab->document() == nullptr) return;
  // Work beside the window (validating, loading an acknowledgement, finding) reads the table;
  // the windows these actions open may write to it (their Validate marks it), so they wait.
  if (tab->busy()) {
    statusBar()->showMessage(
        QStringLiteral("%1 is still working; wait for it or press Esc to cancel.")
            .arg(tab->title()),
        kStatusMilliseconds);
    return;
  }
  run(*tab, *tab->document());
}

// Asks only for a loaded file, of either kind. Unlike withDocument it does not turn away a busy
// tab, so copying and finding still reach the tab during other work.
void WorkbenchWindow::withTab(const std::function<void(WorkbenchTab&)>& run) {
  WorkbenchTab* tab = currentTab();
  if (tab == nullptr || !tab->loaded()) return;
  run(*tab);
}

void WorkbenchWindow::buildMenus() {
  QToolBar* toolbar = addToolBar(QStringLiteral("Workbench"));
  // saveState and restoreState recognise a toolbar by its object name; without one its visibility
  // would not come back.
  toolbar->setObjectName(QStringLiteral("workbenchToolBar"));
  toolbar->setMovable(false);
  m_toolbar = toolbar;

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  toolbar->addAction(addAction(file, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                               [this] { chooseFiles(); }));
  addAction(file, QStringLiteral("&Close Tab"), QKeySequence(Qt::CTRL | Qt::Key_W),
            [this] { closeCurrentTab(); });
  file->addSeparator();
  QAction* byDefault = addAction(file, QStringLiteral("Open Files in the Workbench by &Default"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), [] {});
  // The check mark is set before toggled is connected, so that reading the setting does not write
  // it back.
  byDefault->setCheckable(true);
  byDefault->setChecked(opensFilesByDefault());
  connect(byDefault, &QAction::toggled, this, [](bool on) { setOpensFilesByDefault(on); });
  file->addSeparator();
  addAction(file, QStringLiteral("Close &Window"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
            [this] { close(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  addAction(edit, QStringLiteral("&Copy"), QKeySequence::Copy, [this] { copy(); });
  addAction(edit, QStringLiteral("Copy &Element Value"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
            [this] { withTab([](WorkbenchTab& tab) { tab.copyElementValue(); }); });
  addAction(edit, QStringLiteral("Copy &Segment"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
            [this] { withTab([](WorkbenchTab& tab) { tab.copySegment(); }); });
  addAction(edit, QStringLiteral("Copy Cl&aim's Lines"),
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L),
            [this] { withTab([](WorkbenchTab& tab) { tab.copyClaimLines(); }); });
  edit->addSeparator();
  toolbar->addAction(addAction(edit, QStringLiteral("&Find..."), QKeySequence::Find,
                               [this] { withTab([](WorkbenchTab& tab) { tab.showFindBar(); }); }));
  addAction(edit, QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3),
            [this] { withTab([](WorkbenchTab& tab) { tab.findNext(); }); });
  addAction(edit, QStringLiteral("Find &Previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
            [this] { withTab([](WorkbenchTab& tab) { tab.findPrevious(); }); });
  addAction(edit, QStringLiteral("Fi&lter Matching Segments"), QKeySequence(Qt::CTRL | Qt::Key_L),
            [this] { withTab([](WorkbenchTab& tab) { tab.toggleFilter(); }); });

  // Each pane by a key, besides Tab.
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  // Takes a function that picks a pane and gives back the action to run. The pane is picked when
  // the action fires, so it belongs to the tab current then; a null or hidden pane is passed over.
  // The pickers capture nothing and spell out their QWidget* result because they are passed as
  // plain function pointers.
  const auto focusPane = [this](QWidget* (*pane)(WorkbenchTab&)) {
    return [this, pane] {
      withTab([pane](WorkbenchTab& tab) {
        if (QWidget* widget = pane(tab); widget != nullptr && widget->isVisible()) {
          widget->setFocus();
        }
      });
    };
  };
  addAction(view, QStringLiteral("&Structure"), QKeySequence(Qt::CTRL | Qt::Key_1),
            focusPane([](WorkbenchTab& tab) -> QWidget* { return tab.treeView(); }));
  addAction(view, QStringLiteral("Se&gments"), QKeySequence(Qt::CTRL | Qt::Key_2),
            focusPane([](WorkbenchTab& tab) -> QWidget* { return tab.listView(); }));
  addAction(view, QStringLiteral("&Elements"), QKeySequence(Qt::CTRL | Qt::Key_3),
            focusPane([](WorkbenchTab& tab) -> QWidget* { return tab.elementView(); }));
  addAction(view, QStringLiteral("&Bytes"), QKeySequence(Qt::CTRL | Qt::Key_4),
            focusPane([](WorkbenchTab& tab) -> QWidget* { return tab.rawView(); }));
  addAction(view, QStringLiteral("E&rrors"), QKeySequence(Qt::CTRL | Qt::Key_5),
            focusPane([](WorkbenchTab& tab) -> QWidget* { return tab.errorList(); }));
  view->addSeparator();
  // Ctrl+Tab and Ctrl+Page Down as a person expects; a file's window goes on to the next window.
  addAction(view, QStringLiteral("&Next File"), QKeySequence(Qt::CTRL | Qt::Key_Tab),
            [this] { showNextFile(1); })
      ->setShortcuts(
          {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
  // Shift with Tab may be reported as Backtab, so both forms are bound. setShortcuts replaces the
  // key given to addAction, which is why that key is listed again.
  addAction(view, QStringLiteral("&Previous File"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { showNextFile(-1); })
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                      QKeySequence(Qt::CTRL | Qt::Key_PageUp)});
  view->addSeparator();
  // The toolbar's own action follows its visibility, even when keepOnScreen hides it. As it is not
  // made by addAction here, it is added to the menu and the window by hand.
  QAction* showToolbar = toolbar->toggleViewAction();
  showToolbar->setText(QStringLiteral("&Toolbar"));
  showToolbar->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
  view->addAction(showToolbar);
  QMainWindow::addAction(showToolbar);
  m_inWindows = addAction(view, QStringLiteral("Each File in a &Window of Its Own"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [] {});
  m_inWindows->setCheckable(true);
  m_inWindows->setChecked(home()->m_windowsMode);
  // Connected only after the mark is set: otherwise each document window built in this mode would
  // call setDocumentsInWindows from its own constructor.
  connect(m_inWindows, &QAction::toggled, this, [this](bool on) { setDocumentsInWindows(on); });

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  toolbar->addAction(addAction(tools, QStringLiteral("&Validate"), QKeySequence(Qt::Key_F7),
                               [this] { withTab([](WorkbenchTab& tab) { tab.validate(); }); }));
  addAction(tools, QStringLiteral("&Errors"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
    withTab([](WorkbenchTab& tab) {
      if (tab.errorList()->isVisible()) tab.errorList()->setFocus();
    });
  });
  addAction(tools, QStringLiteral("Ca&ncel"), QKeySequence(Qt::Key_Escape), [this] {
    // Loading, too, can be cancelled; with nothing running, Escape closes the find bar.
    WorkbenchTab* tab = currentTab();
    // The tab is asked directly because withTab would turn away one that is still loading.
    if (tab == nullptr) return;
    if (tab->busy()) {
      tab->cancelWork();
    } else {
      tab->hideFindBar();
    }
  });
  tools->addSeparator();
  // Wraps a hook that wants a row. The hook is copied now, but document and row are read when the
  // action fires. The copy may be empty, so the actions below test the hook before they call the
  // wrapper.
  const auto rowHook =
      [this](const std::function<void(app::WorkbenchDocument&, std::size_t)>& hook) {
        return [this, hook] {
          withDocument([&](WorkbenchTab& tab, app::WorkbenchDocument& document) {
            hook(document, tab.currentRow());
          });
        };
      };
  // An action on the X12 document of the tab; on an HL7 tab the status says it is for X12 files.
  const auto documentHook = [this](const std::function<void(app::WorkbenchDocument&)>& hook,
                                   const QString& action) {
    return [this, hook, action] {
      WorkbenchTab* tab = currentTab();
      // An HL7 tab must stop here, where a message is shown; withDocument would return without a
      // word. Whether the tab is busy is checked after this.
      if (tab == nullptr || !tab->loaded() || !tab->isX12(action)) return;
      withDocument([&](WorkbenchTab&, app::WorkbenchDocument& document) { hook(document); });
    };
  };
  toolbar->addAction(addAction(
      tools, QStringLiteral("Open the &Set's Viewer"), QKeySequence(Qt::CTRL | Qt::Key_Return),
      [this, x12 = rowHook(m_hooks.openSetViewer)] {
        // An HL7 file's viewer is the HL7 viewer of the whole file.
        WorkbenchTab* tab = currentTab();
        // The action is enabled when either viewer's hook is set, so each branch tests its own
        // before calling.
        if (tab != nullptr && tab->hl7Document() != nullptr) {
          if (m_hooks.openHl7Viewer) m_hooks.openHl7Viewer(*tab->hl7Document());
          return;
        }
        if (m_hooks.openSetViewer) x12();
      },
      bool(m_hooks.openSetViewer) || bool(m_hooks.openHl7Viewer)));
  addAction(
      tools, QStringLiteral("Se&gment Viewer"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this, x12 = rowHook(m_hooks.openSegmentViewer)] {
        // An HL7 file's segment is shown in the HL7 viewer's segment view.
        WorkbenchTab* tab = currentTab();
        if (tab != nullptr && tab->hl7Document() != nullptr) {
          // A current row of 0 opens nothing, so this hook receives rows from 1 up.
          if (m_hooks.openHl7SegmentView && tab->currentRow() != 0) {
            m_hooks.openHl7SegmentView(*tab->hl7Document(), tab->currentRow());
          }
          return;
        }
        if (m_hooks.openSegmentViewer) x12();
      },
      bool(m_hooks.openSegmentViewer) || bool(m_hooks.openHl7SegmentView));
  addAction(tools, QStringLiteral("File &Information"), QKeySequence(Qt::CTRL | Qt::Key_I),
            documentHook(m_hooks.showFileInformation, QStringLiteral("File Information")),
            bool(m_hooks.showFileInformation));
  addAction(
      tools, QStringLiteral("&De-identify..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
      [this] {
        // Works from the path rather than the document, so it serves both kinds of file. The hook
        // is called untested because the action is disabled without it.
        withTab([this](WorkbenchTab& tab) { m_hooks.deidentify(pathFromQString(tab.path())); });
      },
      bool(m_hooks.deidentify));
  addAction(tools, QStringLiteral("&Report..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
            documentHook(
                [this](app::WorkbenchDocument& document) {
                  // The wrapping lambda is never empty, so the action's availability is taken from
                  // the hook itself. An empty status leaves the status bar as it was.
                  const std::string status = m_hooks.writeReport(document);
                  if (!status.empty())
                    statusBar()->showMessage(toQString(status), kStatusMilliseconds);
                },
                QStringLiteral("Report")),
            bool(m_hooks.writeReport));
  addAction(tools, QStringLiteral("&Print..."), QKeySequence::Print,
            documentHook(m_hooks.print, QStringLiteral("Print")), bool(m_hooks.print));
  addAction(tools, QStringLiteral("Print Previe&w..."),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
            documentHook(m_hooks.printPreview, QStringLiteral("Print Preview")),
            bool(m_hooks.printPreview));
  addAction(tools, QStringLiteral("&Load 997/999..."),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
            [this] { withTab([](WorkbenchTab& tab) { tab.loadAcknowledgement(); }); });
  addAction(tools, QStringLiteral("Load &277CA..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
            [this] { withTab([](WorkbenchTab& tab) { tab.loadClaimAcknowledgement(); }); });
}

// The focus decides: in the element pane the element's value is copied, and with the focus
// anywhere else the selected lines of the list.
void WorkbenchWindow::copy() {
  WorkbenchTab* tab = currentTab();
  if (tab == nullptr || !tab->loaded()) return;
  if (tab->elementView()->hasFocus()) {
    tab->copyElementValue();
  } else {
    tab->copySelectedLines();
  }
}

// In windows mode a file takes this window only if it has no tab, and otherwise gets a new one:
// three files opened in an empty workbench put the first here and two in windows of their own. In
// tab mode all three land here. Files already open are not looked for; showFile does that.
void WorkbenchWindow::openFiles(const QStringList& paths) {
  if (m_home != nullptr) {
    m_home->openFiles(paths);
    return;
  }
  for (const QString& path : paths) {
    WorkbenchWindow* target = this;
    if (m_windowsMode && tabCount() > 0) {
      target = openDocumentWindow();
      target->show();
    } else if (m_windowsMode && !isVisible() && windows().size() > 1) {
      // Closed with its file while other files' windows stayed: it takes the next one.
      show();
      target->activateWindow();
    }
    // showFile and windowOf compare paths as text, so tabs need to carry the absolute form.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    target->adoptTab(new WorkbenchTab(absolute, target->m_tabs));
    if (target != this) {
      target->raise();
      target->activateWindow();
    }
  }
  // An empty list, as from a cancelled dialog, leaves the remembered files untouched.
  if (!paths.isEmpty()) saveSettings();
}

// The window is listed only after its constructor has used the list's size to place it. The list
// does not own it: it goes on its own close or in the first window's destructor.
WorkbenchWindow* WorkbenchWindow::openDocumentWindow() {
  auto* window = new WorkbenchWindow(DocumentWindow{}, *this);
  m_documentWindows.append(window);
  return window;
}

// The tab may arrive in the middle of its work when it comes from another window, so its text
// starts from the present state and busyChanged keeps it up to date.
void WorkbenchWindow::adoptTab(WorkbenchTab* tab) {
  const QString text = tab->busy() ? tab->title() + QStringLiteral(" (working)") : tab->title();
  const int index = m_tabs->addTab(tab, text);
  m_tabs->setTabToolTip(index, tab->path());
  m_tabs->setCurrentIndex(index);
  connect(tab, &WorkbenchTab::busyChanged, this, [this, tab](bool busy) {
    // Looked up on every signal because tabs can be dragged about. It is -1 once closeTab has
    // removed the page, which lives on until its delayed deletion.
    const int at = m_tabs->indexOf(tab);
    if (at >= 0)
      m_tabs->setTabText(at, busy ? tab->title() + QStringLiteral(" (working)") : tab->title());
  });
  connect(tab, &WorkbenchTab::message, this,
          [this](const QString& text) { statusBar()->showMessage(text, kStatusMilliseconds); });
  connect(tab, &WorkbenchTab::loadFinished, this, [this, tab](bool opened) {
    if (opened) {
      tab->restoreSplitterState(m_splitters);
      // Once its panes are on screen: a pane not shown yet does not take the focus.
      QTimer::singleShot(0, tab, [this, tab] {
        // Checked again when the timer fires, so a file that finishes behind another tab or in an
        // inactive window does not pull the focus. With the tab as context, the call is dropped if
        // the tab is deleted first.
        if (m_tabs->currentWidget() == tab && isActiveWindow()) focusTab(*tab);
      });
    }
    statusBar()->showMessage(
        opened ? QStringLiteral("%1 opened.").arg(tab->title()) : tab->failure(),
        kStatusMilliseconds);
  });
  showTitle();
}

// Removing a page does not delete it, so the caller must hand it to another window's adoptTab. The
// disconnect cuts every link to this window; otherwise its messages and title changes would still
// be handled here too.
WorkbenchTab* WorkbenchWindow::releaseTab(int index) {
  WorkbenchTab* released = tab(index);
  if (released == nullptr) return nullptr;
  disconnect(released, nullptr, this, nullptr);
  m_tabs->removeTab(index);
  return released;
}

// Looks through every window before opening, so a file already open gets no second tab. Links are
// not resolved: one file reached by two paths counts as two.
WorkbenchWindow* WorkbenchWindow::showFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (WorkbenchWindow* window : windows()) {
    for (int i = 0; i < window->tabCount(); ++i) {
      if (window->tab(i)->path() == absolute) {
        window->m_tabs->setCurrentIndex(i);
        return window;
      }
    }
  }
  openFiles({absolute});
  return windowOf(absolute);
}

WorkbenchWindow* WorkbenchWindow::windowOf(const QString& path) const {
  for (WorkbenchWindow* window : windows()) {
    for (int i = 0; i < window->tabCount(); ++i) {
      if (window->tab(i)->path() == path) return window;
    }
  }
  return nullptr;
}

void WorkbenchWindow::chooseFiles() {
  const QStringList paths =
      QFileDialog::getOpenFileNames(this, QStringLiteral("Open in Workbench"));
  openFiles(paths);
}

// The list has to be read before other files are opened, since openFiles saves the new set over
// it. Files that no longer exist are dropped.
void WorkbenchWindow::reopenLastFiles() {
  QStringList existing;
  for (const QString& path :
       workbenchSettings().value(QStringLiteral("openFiles")).toStringList()) {
    if (QFileInfo(path).isFile()) existing.append(path);
  }
  openFiles(existing);
}

void WorkbenchWindow::closeTab(int index) {
  QWidget* page = m_tabs->widget(index);
  if (page == nullptr) return;
  if (auto* tab = qobject_cast<WorkbenchTab*>(page); tab != nullptr && tab->loaded()) {
    // Kept before the page goes, so later tabs here start with this layout and saveSettings has
    // one to store when no loaded tab is left.
    m_splitters = tab->splitterState();
  }
  m_tabs->removeTab(index);
  // Deleted only once control is back in the event loop, as the close may have been started by an
  // event the tab is still handling.
  page->deleteLater();
  // Saved after the removal, so the closed file is no longer in the remembered list.
  saveSettings();
  // A window of one file goes with its file.
  if (m_home != nullptr && tabCount() == 0) {
    close();
    return;
  }
  if (WorkbenchTab* now = currentTab()) focusTab(*now);
}

// With no tab the index is -1, for which closeTab finds no page and returns.
void WorkbenchWindow::closeCurrentTab() {
  closeTab(m_tabs->currentIndex());
}

void WorkbenchWindow::showNextFile(int step) {
  if (tabCount() > 1) {
    // Adding the count keeps the sum from going negative: from tab 0 of 3, a step of -1 gives (0 -
    // 1 + 3) % 3 = 2, the last tab.
    const int next = (m_tabs->currentIndex() + step + tabCount()) % tabCount();
    m_tabs->setCurrentIndex(next);
    if (WorkbenchTab* shown = currentTab()) focusTab(*shown);
    return;
  }
  const QList<WorkbenchWindow*> all = windows();
  if (all.size() < 2) return;
  const auto count = static_cast<int>(all.size());
  WorkbenchWindow* next = all.at((static_cast<int>(all.indexOf(this)) + step + count) % count);
  next->raise();
  next->activateWindow();
}

void WorkbenchWindow::focusTab(WorkbenchTab& tab) {
  // The list is where a file is read; the tab itself takes no focus, so that Tab reaches the
  // tree before it.
  if (tab.listView() != nullptr) {
    tab.listView()->setFocus();
  } else {
    tab.setFocus();
  }
}

int WorkbenchWindow::tabCount() const {
  return m_tabs->count();
}

// An index out of range gives null, which releaseTab passes on to its caller.
WorkbenchTab* WorkbenchWindow::tab(int index) const {
  return qobject_cast<WorkbenchTab*>(m_tabs->widget(index));
}

WorkbenchTab* WorkbenchWindow::currentTab() const {
  return qobject_cast<WorkbenchTab*>(m_tabs->currentWidget());
}

// A drag not accepted here never reaches dropEvent, so the pointer shows a refusal when no local
// file is carried.
void WorkbenchWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void WorkbenchWindow::dropEvent(QDropEvent* event) {
  const QStringList files = droppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  openFiles(files);
  activateWindow();
}

bool WorkbenchWindow::event(QEvent* event) {
  // The base class goes first so that the new layout is in place when keepOnScreen measures the
  // least height.
  const bool handled = QMainWindow::event(event);
  // A pane or bar shown later (the errors, the find bar) may ask for more height than is left.
  if (event->type() == QEvent::LayoutRequest && isVisible()) keepOnScreen();
  return handled;
}

void WorkbenchWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame is known now: the window is brought inside the screen with it.
  if (!event->spontaneous()) keepOnScreen();
}

// The first window closes alone when each file has its own window and others are open; in other
// cases the state is saved with its tabs still in place.
void WorkbenchWindow::closeEvent(QCloseEvent* event) {
  if (m_home == nullptr && m_windowsMode && windows().size() > 1) {
    // One window of a file among others: it goes with its file, as theirs do, and the next file
    // opened comes back to it.
    while (tabCount() > 0) closeTab(0);
    QMainWindow::closeEvent(event);
    return;
  }
  saveSettings();
  if (m_home == nullptr) {
    // The first window closing closes the workbench, its files remembered above.
    m_closingAll = true;
    for (WorkbenchWindow* window : windows()) {
      if (window != this) window->close();
    }
    m_closingAll = false;
  }
  QMainWindow::closeEvent(event);
}

// Only the first window writes; the others ask it to, and are ignored while it closes them all.
// Geometry and toolbar state are therefore always the first window's.
void WorkbenchWindow::saveSettings() const {
  if (m_home != nullptr) {
    if (!m_home->m_closingAll) m_home->saveSettings();
    return;
  }
  QSettings settings = workbenchSettings();
  settings.setValue(QStringLiteral("geometry"), saveGeometry());
  settings.setValue(QStringLiteral("windowState"), saveState());
  QStringList files;
  // Starts from the layout last kept and is overwritten by each loaded tab, so the last one in
  // window order decides. Tabs not loaded are remembered as files but give no layout.
  QByteArray splitters = m_splitters;
  for (const WorkbenchWindow* window : windows()) {
    for (int i = 0; i < window->tabCount(); ++i) {
      files.append(window->tab(i)->path());
      if (window->tab(i)->loaded()) splitters = window->tab(i)->splitterState();
    }
  }
  settings.setValue(QStringLiteral("openFiles"), files);
  settings.setValue(QStringLiteral("splitters"), splitters);
}

// On a first run the stored values are empty; the restore calls then change nothing and the size
// from fitToScreen stands. The fit comes last because a saved geometry may not suit this screen.
void WorkbenchWindow::restoreSettings() {
  const QSettings settings = workbenchSettings();
  restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
  restoreState(settings.value(QStringLiteral("windowState")).toByteArray());
  m_splitters = settings.value(QStringLiteral("splitters")).toByteArray();
  keepOnScreen();
}

void WorkbenchWindow::keepOnScreen() {
  // A size remembered at a smaller scale, or on a larger screen, is cut down to this one.
  const QScreen* shown = screen();
  if (shown == nullptr) return;
  const QRect room = shown->availableGeometry();
  // The estimate below also replaces a frame with only one side at zero, because isEmpty is true
  // when either is.
  QSize frame = frameGeometry().size() - size();
  // Before it is first shown, room for a window manager's usual frame.
  if (frame.isEmpty()) frame = QSize(fontMetrics().height() / 2, fontMetrics().height() * 2);
  // A window whose least height passes the screen's (a scale of 2 on a laptop) does without its
  // toolbar, whose commands are all in the menus; View > Toolbar brings it back.
  if (m_toolbar != nullptr && m_toolbar->isVisibleTo(this) &&
      minimumSizeHint().height() + frame.height() > room.height()) {
    // isVisibleTo counts the toolbar as shown even before the window is, so the call from the
    // constructor can hide it too.
    m_toolbar->hide();
  }
  // In a room of 1366 by 728 with a frame of 8 by 32, a window of 1400 by 700 becomes 1358 by 696.
  const QSize fitted = size().boundedTo(room.size() - frame);
  if (fitted != size()) resize(fitted);
  // pos() is the corner of the frame, so the frame's size is taken off as well. The fitting above
  // keeps the upper bound from falling below the lower, which std::clamp requires.
  const int x =
      std::clamp(pos().x(), room.left(), room.right() + 1 - fitted.width() - frame.width());
  const int y =
      std::clamp(pos().y(), room.top(), room.bottom() + 1 - fitted.height() - frame.height());
  // Moving and resizing only on a difference lets the calls made from event() settle once the
  // window fits.
  if (QPoint(x, y) != pos()) move(x, y);
}

}  // namespace vellumar::ui::qt
