// The desktop program, started by `vellumar` for a window: kept apart so that the command line
// starts without loading the toolkit.
#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "shell/huge_page_heap.h"
#include "ui/qt/desktop.h"

int main(int argc, char** argv) {
  vellumar::shell::restartWithHugePageHeap(argv);
  QApplication application(argc, argv);
  std::error_code error;
  const std::filesystem::path startDirectory = std::filesystem::current_path(error);
  vellumar::ui::qt::Desktop desktop(error ? std::filesystem::path() : startDirectory);
  if (argc > 1 && std::string(argv[1]) == "--workbench") {
    desktop.showWorkbench(std::vector<std::string>(argv + 2, argv + argc));
  } else {
    desktop.show(argc > 1 ? argv[1] : std::string());
  }
  return application.exec();
}
