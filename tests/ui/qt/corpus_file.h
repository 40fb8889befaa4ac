#pragma once
// A file of the shared sample corpus for the window tests: the folder VELLUMAR_CORPUS_DIR names,
// by default the corpus beside the checkout; empty when the file is not there (the test skips).

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace vellumar::ui::qt::testing {

inline QString corpusFile(const QString& relative) {
  const QString given = qEnvironmentVariable("VELLUMAR_CORPUS_DIR");
  const QDir dir(given.isEmpty() ? QStringLiteral(VELLUMAR_SHARED_DIR "/corpus") : given);
  const QString path = dir.filePath(relative);
  return QFileInfo::exists(path) ? path : QString();
}

}  // namespace vellumar::ui::qt::testing
