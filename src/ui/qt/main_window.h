#pragma once
// The main window: menu bar, toolbar with its five buttons and the recent-files drop-down, message
// bar. It only dispatches commands; the work is done by the hooks it is given.

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QToolButton;

namespace vellumar::ui::qt {

class QtPort;

// What the window's commands call. An empty hook leaves its command disabled.
struct MainWindowHooks {
  // CTLD39400: the load flow on a chosen X12 file (it shows its own file dialog for a path that
  // no longer exists); gives the path that loaded, empty when none did.
  std::function<std::string(const std::string& path)> openX12File;
  // X12VIEWMRUW: records a file opened through the toolbar.
  std::function<void(const std::string& path)> recordToolbarFile;
  // X12VIEWMRUR: the toolbar store's values of keys "1", "2", ... in key order, "" for empty keys.
  std::function<std::vector<std::string>()> toolbarFiles;
  // SAVEMRU: adds a file opened through the Functions menu to the menu's list.
  std::function<void(const std::string& path)> addMenuFile;
  // The Functions menu's recent files, newest first, and "Clear File List".
  std::function<std::vector<std::string>()> menuFiles;
  std::function<void()> clearMenuFiles;
  // Take a file that is gone off the toolbar's or the menu's list.
  std::function<void(const std::string& path)> removeToolbarFile;
  std::function<void(const std::string& path)> removeMenuFile;
  // CTLD48700, given the start directory.
  std::function<void(const std::string& startDirectory)> viewHl7File;
  std::function<void()> deidentifyX12File;
  // The de-identifier with strict masking, from an entry of its own.
  std::function<void()> deidentifyX12FileStrictly;
  std::function<void()> showX12FileInformation;
  std::function<void()> validateX12File;
  // Opens files in the workbench (none: shows it with its Open dialog); empty leaves the
  // window without its Workbench menu and without taking drops.
  std::function<void(const std::vector<std::string>& paths)> openInWorkbench;
  // A recent file in the workbench: its tab when it is open there already; empty: as
  // openInWorkbench.
  std::function<void(const std::string& path)> showInWorkbench;
  // The documentation page; empty: docs/help/index.html found beside the program.
  std::string documentationPage;
};

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // startDirectory: the current directory at start-up.
  MainWindow(QtPort& port, MainWindowHooks hooks, const QString& startDirectory,
             QWidget* parent = nullptr);

  // QXSELECT: with an empty path asks for a file ("Select X12 File", "*.*"); runs the load flow
  // on the path and returns the path that loaded ("" when none was chosen or it did not load).
  std::string selectX12File(const std::string& path);
  // Loads a file named on the command line once the window is on screen; a path that names no
  // existing file is ignored.
  void openOnStart(const std::string& path);

  // The toolbar's "View X12 File": QXSELECT, then X12VIEWMRUW.
  void viewX12File();
  // The Functions menu's "Vellumar": QXSELECT, then SAVEMRU.
  void selectFromMenu();
  // A recent file: loaded when it is still there; when it is gone, the person is told and may
  // take it off its list.
  void openRecentFile(const std::string& path,
                      const std::function<void(const std::string&)>& removeFromList);
  // QXINFO
  void showInformation();
  // QXSPLASH
  void quitApplication();
  void openDocumentation();

  QToolButton* toolButton(const QString& caption) const;
  QString documentationPage() const;
  const QString& startDirectory() const { return m_startDirectory; }

 protected:
  // Files dropped on the window open in the workbench.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildToolBar();
  // BUILDMENU
  void buildMenu();
  // X12VIEWMRU: refills the drop-down of the "View X12 File" button.
  void fillToolbarRecentFiles();
  void fillMenuRecentFiles();
  // Beside a recent-files list: the same files, each opened in the workbench.
  QMenu* makeWorkbenchRecentMenu(const std::vector<std::string>& files, QWidget* parent);
  QAction* makeAction(const QString& caption, const QString& message,
                      const std::function<void()>& run, bool available = true);

  QtPort& m_port;
  MainWindowHooks m_hooks;
  QString m_startDirectory;
  QMenu* m_toolbarRecent = nullptr;
  QMenu* m_functions = nullptr;
  QAction* m_clearFileList = nullptr;
  QList<QAction*> m_menuRecentActions;
  QMenu* m_menuRecentWorkbench = nullptr;
};

}  // namespace vellumar::ui::qt
