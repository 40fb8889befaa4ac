// Texts between the core's bytes and Qt: where a byte offset stands among the shown characters,
// which the workbench's marks of an element and a match rely on.
#include <QTest>
#include <string_view>

#include "ui/qt/text_conversion.h"

using namespace vellumar::ui::qt;

class TextConversionTest : public QObject {
  Q_OBJECT

 private slots:
  void byteOffsetsBecomeCharacterPositions();
};

void TextConversionTest::byteOffsetsBecomeCharacterPositions() {
  // ASCII: one byte, one character.
  QCOMPARE(positionOfByte("PID|1|DOE", 6), qsizetype{6});
  // UTF-8: "Ä" is two bytes and one character, so what follows it stands one place earlier.
  const std::string_view utf8 = "PID|\xC3\x84|DOE";
  QCOMPARE(toQString(utf8).mid(positionOfByte(utf8, 7), 3), QStringLiteral("DOE"));
  // Not UTF-8 (Latin-1): every byte is a character of its own.
  const std::string_view latin1 = "PID|\xC4|DOE";
  QCOMPARE(toQString(latin1).mid(positionOfByte(latin1, 6), 3), QStringLiteral("DOE"));
  // Past the end: the end.
  QCOMPARE(positionOfByte(utf8, 99), toQString(utf8).size());
}

QTEST_GUILESS_MAIN(TextConversionTest)
#include "text_conversion_test.moc"
