/*
 * Builds the Qt application, shows the desktop, then returns the event loop's exit code.
 */
#include "desktop_entry.h"

#include <QApplication>
#include <filesystem>
#include <system_error>

#include "ui/qt/desktop.h"

namespace vellumar {

int runDesktop(int argc, char** argv, const std::string& file) {
  QApplication application(argc, argv);
  std::error_code error;
  // With an error_code this doesn't throw; a failure gives the desktop an empty path.
  std::filesystem::path startDirectory = std::filesystem::current_path(error);
  ui::qt::Desktop desktop(error ? std::filesystem::path() : startDirectory);
  desktop.show(file);
  return application.exec();
}

}  // namespace vellumar
