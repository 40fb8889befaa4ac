#pragma once
// The workbench: a window of its own beside the main window, holding open files as tabs, many at
// once; files come from its Open, from drops and from the command line. Its actions work on the
// current tab; the program's own windows are reached through the hooks it is given.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <string>

class QMimeData;
class QTabWidget;

namespace vellumar::app {
class WorkbenchDocument;
}

namespace vellumar::ui::qt {

class WorkbenchTab;

// The program's windows opened on a tab's file: each gets the document and its current row. An
// empty hook leaves its action disabled.
struct WorkbenchHooks {
  std::function<void(app::WorkbenchDocument&, std::size_t row)> openSetViewer;
  std::function<void(app::WorkbenchDocument&, std::size_t row)> openSegmentViewer;
  std::function<void(app::WorkbenchDocument&)> showFileInformation;
  std::function<void(app::WorkbenchDocument&)> deidentify;
  std::function<void(app::WorkbenchDocument&)> writeReport;
  std::function<void(app::WorkbenchDocument&)> print;
};

class WorkbenchWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(WorkbenchHooks hooks = {}, QWidget* parent = nullptr);
  ~WorkbenchWindow() override;

  // Whether opening a file (from the command line or a drop) goes to the workbench by default.
  static bool opensFilesByDefault();
  static void setOpensFilesByDefault(bool workbench);

  // Opens each file in a tab of its own; the last one becomes current.
  void openFiles(const QStringList& paths);
  // Makes the tab of `path` current, opening it when no tab holds it yet.
  void showFile(const QString& path);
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

 private:
  void buildMenus();
  void fitToScreen();
  QAction* addAction(QMenu* menu, const QString& caption, const QKeySequence& keys,
                     const std::function<void()>& run, bool available = true);
  void withDocument(const std::function<void(WorkbenchTab&, app::WorkbenchDocument&)>& run);
  void copy();
  void saveSettings() const;
  void restoreSettings();

  WorkbenchHooks m_hooks;
  QTabWidget* m_tabs = nullptr;
  QByteArray m_splitters;  // the last tab's splitters, given to new tabs
};

// The local files a drop carries; empty when it carries none.
QStringList droppedFiles(const QMimeData* data);

}  // namespace vellumar::ui::qt
