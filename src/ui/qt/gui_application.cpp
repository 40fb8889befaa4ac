#include "ui/qt/gui_application.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace vellumar::ui::qt {

bool ensureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt warns on stderr when this is unset, which the command line keeps for its own errors.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/vellumar-runtime-" +
                               QByteArray::number(static_cast<qint64>(::getuid()));
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    QFile::setPermissions(QString::fromLocal8Bit(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
  }
  static int argc = 1;
  static char name[] = "vellumar";
  static char* argv[] = {name, nullptr};
  // Deliberately never destroyed: it must outlive every font and writer made during the run, and
  // the process ends right after the command anyway.
  static auto* application = new QGuiApplication(argc, argv);
  return application != nullptr;
}

}  // namespace vellumar::ui::qt
