#include "ui/qt/gui_application.h"

#include <QGuiApplication>

namespace vellumar::ui::qt {

bool ensureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vellumar";
  static char* argv[] = {name, nullptr};
  // Deliberately never destroyed: it must outlive every font and writer made during the run, and
  // the process ends right after the command anyway.
  static auto* application = new QGuiApplication(argc, argv);
  return application != nullptr;
}

}  // namespace vellumar::ui::qt
