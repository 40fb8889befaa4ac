#pragma once
// Settings of this test run only, in a folder of its own: test programs that run side by side
// never read or change each other's (the workbench's remembered files and choices among them).

#include <QSettings>
#include <QTemporaryDir>

namespace vellumar::ui::qt::testing {

inline void useSettingsOfThisRun() {
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

}  // namespace vellumar::ui::qt::testing
