#pragma once
// The desktop put together: program-wide state, the Qt port with every window registered, the
// viewer of each set type, the load flow, the recent-files stores and the main window.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/load_flow.h"
#include "shell/app_state.h"
#include "shell/recent_files.h"
#include "ui/qt/qt_port.h"
#include "ui/qt/workbench/workbench_window.h"
#include "utilities/control_report.h"

namespace vellumar::ui::qt {

class MainWindow;

class Desktop {
 public:
  // startDirectory: the current directory at start-up; the settings file and the recent-files
  // store are read there.
  explicit Desktop(std::filesystem::path startDirectory);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Shows the main window; a `file` naming an existing file is loaded once it is on screen.
  void show(const std::string& file);

  // The workbench with these files open (none: its Open dialog), made when first asked for with
  // the tabs it had open last time.
  void openInWorkbench(const std::vector<std::string>& paths, bool askWhenNone = true);
  // "Open in Workbench" of a program window: the file's tab in the workbench, which comes to the
  // front once the program's windows (`over`, modal) are closed.
  void openFromProgramWindow(const std::string& path, QWidget* over);
  // `vellumar --workbench FILE...`: the main window and the workbench with the files.
  void showWorkbench(const std::vector<std::string>& paths);
  WorkbenchWindow* workbench() { return m_workbench.get(); }

  QtPort& port() { return m_port; }
  MainWindow& mainWindow() { return *m_window; }
  shell::AppState& app() { return m_app; }

 private:
  // The workbench's first window, made with the files it had open last time.
  WorkbenchWindow& workbenchWindow();
  // The program's windows the workbench opens on its files.
  WorkbenchHooks workbenchHooks();
  // Open in Workbench on each window of a file.
  void addWorkbenchAction(QDialog& window);
  // The Validate action of a listing shown while a viewer is open.
  void addValidateAction(app::LinesPresenter& lines);

  shell::AppState m_app;
  QtPort m_port;
  app::LoadFlow m_loadFlow;
  shell::ToolbarRecentFiles m_toolbarFiles;
  shell::MenuRecentFiles m_menuFiles;
  // The file information's control-character report: every scan of the run appends to it.
  utilities::ControlReport m_controlReport;
  std::unique_ptr<MainWindow> m_window;
  std::unique_ptr<WorkbenchWindow> m_workbench;
  app::ViewerContext* m_viewed = nullptr;  // the viewer open now, innermost
  // Asked for from a program window still open over it.
  QPointer<WorkbenchWindow> m_workbenchWanted;
};

}  // namespace vellumar::ui::qt
