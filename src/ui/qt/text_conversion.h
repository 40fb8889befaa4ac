#pragma once
// Texts cross between the core (bytes in std::string) and Qt (QString) here, so that a file holding
// Latin-1 bytes shows its characters instead of replacement marks.

#include <QString>
#include <string>
#include <string_view>

namespace vellumar::ui::qt {

// UTF-8 when the bytes are valid UTF-8, otherwise one character per byte (Latin-1).
QString toQString(std::string_view text);
std::string toStdString(const QString& text);
// Where byte `offset` of `text` stands in toQString(text): a UTF-8 character of several bytes is
// one position, a byte of text that is not UTF-8 one each.
qsizetype positionOfByte(std::string_view text, std::size_t offset);

// File names use the platform's file-name encoding so that any existing path survives the trip.
QString pathToQString(const std::string& path);
std::string pathFromQString(const QString& path);

// Between a window's own title and the name of the file it shows.
inline const QString kDocumentSeparator = QStringLiteral(" \u2014 ");

}  // namespace vellumar::ui::qt
