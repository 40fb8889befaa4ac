#pragma once
// The desktop put together: program-wide state, the Qt port with every window registered, the
// viewer of each set type, the load flow, the recent-files stores and the main window.

#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "app/load_flow.h"
#include "shell/app_state.h"
#include "shell/recent_files.h"
#include "ui/qt/qt_port.h"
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

  QtPort& port() { return m_port; }
  MainWindow& mainWindow() { return *m_window; }
  shell::AppState& app() { return m_app; }

 private:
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
  app::ViewerContext* m_viewed = nullptr;  // the viewer open now, innermost
};

}  // namespace vellumar::ui::qt
