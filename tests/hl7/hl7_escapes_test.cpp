/*
 * Decodes escape sequences with the delimiters of the file they came from and compares the result.
 * Sequences that are unknown, malformed or unfinished must come through unchanged.
 */
#include "hl7/hl7_escapes.h"

#include <gtest/gtest.h>

namespace vellumar::hl7 {
namespace {

TEST(Hl7Escapes, SequencesStandForTheirDelimitersBytesAndLineBreaks) {
  const Hl7Delimiters standard{"|", "^", "~", "\\", "&"};
  const Hl7Delimiters other{"#", "!", "@", "%", "*"};
  struct Case {
    const char* what;
    std::string_view text;
    // A reference, yet the temporary in the last row lives as long as the array, because braces
    // initialize the aggregate directly.
    const Hl7Delimiters& delimiters;
    std::string_view decoded;
  };
  const Case cases[] = {
      {"no escape", "DOE^JOHN", standard, "DOE^JOHN"},
      {"the five delimiters", "A\\F\\B\\S\\C\\T\\D\\R\\E\\E\\F", standard, "A|B^C&D~E\\F"},
      {"another file's delimiters", "A%F%B%S%C%T%D%R%E%E%", other, "A#B!C*D@E%"},
      {"hexadecimal bytes", "M\\XC3BC\\ller", standard, "M\xc3\xbcller"},
      {"a line break", "first\\.br\\second", standard, "first\nsecond"},
      {"highlighting is dropped", "\\H\\bold\\N\\ text", standard, "bold text"},
      {"other formatting is dropped", "A\\.sp2\\B", standard, "AB"},
      {"an unknown sequence stays", "A\\Zxy\\B\\F\\", standard, "A\\Zxy\\B|"},
      {"odd hexadecimal stays", "\\XABC\\", standard, "\\XABC\\"},
      {"an unfinished sequence stays", "A\\F", standard, "A\\F"},
      {"an empty sequence stays", "A\\\\B", standard, "A\\\\B"},
      {"no escape character", "A\\F\\B", Hl7Delimiters{"|", "^", "~", "", "&"}, "A\\F\\B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeEscapes(c.text, c.delimiters), c.decoded) << c.what;
  }
}

}  // namespace
}  // namespace vellumar::hl7
