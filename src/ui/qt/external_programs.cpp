/*
 * Hands a file or address to another program and returns without waiting for it to finish. The
 * result says only whether the start was accepted, not how the program fared.
 */
#include "ui/qt/external_programs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace vellumar::ui::qt {

namespace {

// With the variable set to "myedit -w" and a path of /tmp/a.txt, myedit gets the arguments -w and
// /tmp/a.txt. An unset or blank variable gives no words and returns false, so the caller can try
// its next choice.
bool startFromVariable(const char* variable, const QString& path) {
  QStringList words = QProcess::splitCommand(qEnvironmentVariable(variable));
  if (words.isEmpty()) return false;
  const QString program = words.takeFirst();
  // An absolute path cannot be taken for one of the editor's options.
  words.append(QFileInfo(path).absoluteFilePath());
  return QProcess::startDetached(program, words);
}

}  // namespace

bool startTextEditor(const QString& path) {
#ifdef Q_OS_WIN
  return QProcess::startDetached(QStringLiteral("notepad.exe"), QStringList{path});
#else
  if (startFromVariable("VISUAL", path)) return true;
  if (startFromVariable("EDITOR", path)) return true;
  return openWithDefaultApplication(path);
#endif
}

bool openInBrowser(const QString& urlOrPath) {
  // Input without a scheme, such as report.html, is taken as a file in the current directory and
  // not as a host name.
  const QUrl url = QUrl::fromUserInput(urlOrPath, QDir::currentPath(), QUrl::AssumeLocalFile);
  if (!url.isValid()) return false;
  return QDesktopServices::openUrl(url);
}

bool openWithDefaultApplication(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace vellumar::ui::qt
