/*
 * Converts between the core's byte strings and QString, choosing the encoding for each text as a
 * whole.
 */
#include "ui/qt/text_conversion.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace vellumar::ui::qt {

QString toQString(std::string_view text) {
  const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString decoded = decoder(bytes);
  // One invalid sequence turns the entire text to Latin-1, never just a part.
  if (decoder.hasError()) return QString::fromLatin1(bytes);
  return decoded;
}

qsizetype positionOfByte(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const QString whole = toQString(text);
  // Equal sizes mean one character per byte. Otherwise the prefix is measured: in UTF-8 "é=",
  // offset 2 gives position 1.
  if (whole.size() == static_cast<qsizetype>(text.size())) return static_cast<qsizetype>(offset);
  return toQString(text.substr(0, offset)).size();
}

std::string toStdString(const QString& text) {
  return text.toStdString();
}

QString pathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string pathFromQString(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace vellumar::ui::qt
