// Text encoding for JSON and display: UTF-8 kept, every other byte read as Windows-1252.
#include "shell/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumar::shell {
namespace {

TEST(TextEncoding, ToUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      // Kept as they are
      {"ASCII", "NM1*IL*1*DOE*JOHN~", "NM1*IL*1*DOE*JOHN~"},
      {"empty", "", ""},
      {"NUL and controls", std::string("A\0\x1F~", 4), std::string("A\0\x1F~", 4)},
      {"UTF-8 two bytes", "M\xC3\xBCller", "M\xC3\xBCller"},
      {"UTF-8 three bytes",
       "\xE2\x82\xAC"
       "100",
       "\xE2\x82\xAC"
       "100"},
      {"UTF-8 four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      // Latin-1 and Windows-1252 bytes
      {"Latin-1 u umlaut", "M\xFCller", "M\xC3\xBCller"},
      {"Latin-1 no-break space and y diaeresis", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
      {"Windows-1252 euro and quotes", "\x80\x93x\x94", "\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D"},
      {"Windows-1252 dash and trade mark", "\x96\x99", "\xE2\x80\x93\xE2\x84\xA2"},
      {"undefined Windows-1252 bytes are C1 controls", "\x81\x8D\x8F\x90\x9D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      // Mixed
      {"UTF-8 beside a Latin-1 byte", "\xC3\xA9t\xE9", "\xC3\xA9t\xC3\xA9"},
      // Sequences that are not UTF-8: each byte on its own
      {"truncated two-byte sequence at the end", "ab\xC3", "ab\xC3\x83"},
      {"truncated three-byte sequence", "\xE2\x82x", "\xC3\xA2\xE2\x80\x9Ax"},
      {"lone continuation byte", "\xA9", "\xC2\xA9"},
      {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
      {"overlong four bytes", "\xF0\x82\x82\xAC", "\xC3\xB0\xE2\x80\x9A\xE2\x80\x9A\xC2\xAC"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf8(c.bytes), c.utf8);
    // What comes out is UTF-8 and so comes out again unchanged.
    EXPECT_EQ(toUtf8(c.utf8), c.utf8);
  }
}

TEST(TextEncoding, IsAsciiAtEveryOffsetOfAWord) {
  const std::string plain(19, 'a');
  EXPECT_TRUE(isAscii(plain));
  for (std::size_t at = 0; at < plain.size(); ++at) {
    std::string text = plain;
    text[at] = '\xE9';
    EXPECT_FALSE(isAscii(text)) << at;
  }
}

}  // namespace
}  // namespace vellumar::shell
