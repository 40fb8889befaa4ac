#pragma once
// The workbench: a window of its own beside the main window, holding open files as tabs, many at
// once, or (the person's choice) each file in a window of its own with the same menus; files come
// from its Open, from drops and from the command line. Its actions work on the current tab; the
// program's own windows are reached through the hooks it is given.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>

class QMimeData;
class QTabWidget;
class QToolBar;

namespace vellumar::app {
class Hl7WorkbenchDocument;
class WorkbenchDocument;
}  // namespace vellumar::app

namespace vellumar::ui::qt {

class WorkbenchTab;

// The program's windows opened on a tab's file: each gets the document and its current row. An
// empty hook leaves its action disabled.
struct WorkbenchHooks {
  std::function<void(app::WorkbenchDocument&, std::size_t row)> openSetViewer;
  std::function<void(app::WorkbenchDocument&, std::size_t row)> openSegmentViewer;
  std::function<void(app::WorkbenchDocument&)> showFileInformation;
  // The de-identified copy of a tab's file, X12 or HL7.
  std::function<void(const std::string& path)> deidentify;
  // The report of the file; gives the status to show ("" when nothing was written).
  std::function<std::string(app::WorkbenchDocument&)> writeReport;
  std::function<void(app::WorkbenchDocument&)> print;
  // The printed pages in a preview first, printed from there.
  std::function<void(app::WorkbenchDocument&)> printPreview;
  // The HL7 viewer's segment view of an HL7 tab's current segment (the Segment Viewer action).
  std::function<void(app::Hl7WorkbenchDocument&, std::size_t row)> openHl7SegmentView;
  // The HL7 viewer of an HL7 tab's file (the Open the Set's Viewer action).
  std::function<void(app::Hl7WorkbenchDocument&)> openHl7Viewer;
};

class WorkbenchWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(WorkbenchHooks hooks = {}, QWidget* parent = nullptr);
  ~WorkbenchWindow() override;

  // Whether opening a file (from the command line or a drop) goes to the workbench by default.
  static bool opensFilesByDefault();
  static void setOpensFilesByDefault(bool workbench);
  // Whether each file opens in a window of its own rather than a tab (remembered).
  static bool documentsInWindows();
  // Sets the choice and regroups what is open: every file into a window of its own, or all into
  // the tabs of this workbench's first window.
  void setDocumentsInWindows(bool windows);

  // The first window and the windows of single files it opened; the first one comes first.
  QList<WorkbenchWindow*> windows() const;
  WorkbenchWindow* home() { return m_home != nullptr ? m_home.data() : this; }
  QAction* inWindowsAction() const { return m_inWindows; }

  // Opens each file in a tab of its own; the last one becomes current.
  void openFiles(const QStringList& paths);
  // Makes the tab of `path` current (and its window active), opening it when no tab holds it yet.
  WorkbenchWindow* showFile(const QString& path);
  // The window whose tab holds `path` (absolute); null for none.
  WorkbenchWindow* windowOf(const QString& path) const;
  // The Open dialog: one or more files.
  void chooseFiles();
  // The tabs open when the workbench last closed.
  void reopenLastFiles();
  void closeTab(int index);
  void closeCurrentTab();

  int tabCount() const;
  WorkbenchTab* tab(int index) const;
  WorkbenchTab* currentTab() const;
  QTabWidget* tabs() const { return m_tabs; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct DocumentWindow {};
  // A window of one file, opened by `home`, with its hooks.
  WorkbenchWindow(DocumentWindow, WorkbenchWindow& home);

  void build();
  void buildMenus();
  // Puts the tab in this window and has its signals reach this window.
  void adoptTab(WorkbenchTab* tab);
  // Takes the tab out of this window without closing it.
  WorkbenchTab* releaseTab(int index);
  // A new window of one file, beside this one.
  WorkbenchWindow* openDocumentWindow();
  void showTitle();
  static void focusTab(WorkbenchTab& tab);
  // The next (1) or previous (-1) tab, round; with one tab, the next window of the workbench.
  void showNextFile(int step);
  void fitToScreen();
  void keepOnScreen();
  QAction* addAction(QMenu* menu, const QString& caption, const QKeySequence& keys,
                     const std::function<void()>& run, bool available = true);
  void withDocument(const std::function<void(WorkbenchTab&, app::WorkbenchDocument&)>& run);
  // A tab's own actions, for a file of either kind.
  void withTab(const std::function<void(WorkbenchTab&)>& run);
  void copy();
  void saveSettings() const;
  void restoreSettings();

  WorkbenchHooks m_hooks;
  QPointer<WorkbenchWindow> m_home;                    // null for the first window
  QList<QPointer<WorkbenchWindow>> m_documentWindows;  // the first window's single-file windows
  QAction* m_inWindows = nullptr;
  QToolBar* m_toolbar = nullptr;
  bool m_windowsMode = false;  // the first window's: each file in a window of its own
  bool m_closingAll = false;   // the first window closes them all and remembers their files
  QTabWidget* m_tabs = nullptr;
  QByteArray m_splitters;  // the last tab's splitters, given to new tabs
};

// The local files a drop carries; empty when it carries none.
QStringList droppedFiles(const QMimeData* data);

}  // namespace vellumar::ui::qt
