/*
 * Masks single segments in place and compares the text, then checks the report of what was
 * changed. The table pairs a segment and the strict setting with the expected text; the delimiters
 * are the same throughout. The last part masks one segment twice with a shared report.
 */
#include "hl7/hl7_deidentifier.h"

#include <gtest/gtest.h>

#include <string>

#include "hl7/hl7_tables.h"

namespace vellumar::hl7 {
namespace {

// Skips to a far field: twelve separators after PV1-7 reach PV1-19, and 42 after PV1-2 reach
// PV1-44.
std::string pipes(std::size_t count) {
  return std::string(count, '|');
}

TEST(Hl7Deidentifier, MasksEachCharacterOfTheRulesFieldsAndKeepsTheShape) {
  const Hl7Delimiters standard{"|", "^", "~", "\\", "&"};
  struct Case {
    const char* what;
    std::string segment;
    bool strict;
    std::string masked;
  };
  const Case cases[] = {
      {"names, ids, birth date and address; the rest stays",
       "PID|1||12345^^^H&1.2&ISO^MR||Doe^John^Q||19800214|F|||12 Oak St^^Springfield^IL", false,
       "PID|1||00000^^^X&0.0&XXX^XX||Xxx^Xxxx^X||00000000|F|||00 Xxx Xx^^Xxxxxxxxxxx^XX"},
      {"escape sequences stay, but the bytes of \\X..\\ are masked",
       "PID|1||1||M\\X00FC\\LLER\\T\\JR^A\\S\\B", false, "PID|1||0||X\\X5858\\XXXX\\T\\XX^X\\S\\X"},
      {"a name in another script", "PID|1||1||\xe6\xaf\x8d^J", false, "PID|1||0||XXX^X"},
      {"a segment no rule names", "OBX|1|ST|A||Doe John", false, "OBX|1|ST|A||Doe John"},
      {"the visit number; the doctors only when strict",
       "PV1|1|I|W^1||||DR^SMITH" + pipes(12) + "V123", false,
       "PV1|1|I|W^1||||DR^SMITH" + pipes(12) + "X000"},
      {"strict: the doctor too", "PV1|1|I|W^1||||DR^SMITH" + pipes(12) + "V123", true,
       "PV1|1|I|W^1||||XX^XXXXX" + pipes(12) + "X000"},
      {"strict: the visit's dates kept to their year",
       "PV1|1|I" + pipes(42) + "20260314101500|20260316", true,
       "PV1|1|I" + pipes(42) + "20260101000000|20260101"},
      {"strict: the message date kept to its year, MSH-1 and MSH-2 untouched",
       "MSH|^~\\&|A|B|C|D|20260314~20250101^S", true, "MSH|^~\\&|A|B|C|D|20260101~20250101^S"},
  };
  for (const auto& c : cases) {
    std::string text = c.segment;
    Hl7MaskReport report;
    // Works within the given size, so the masked text is as long as the original.
    maskSegmentInPlace(text.data(), text.size(), standard, c.strict, report);
    EXPECT_EQ(text, c.masked) << c.what;
  }
  // The report counts the values each field changed.
  std::string twice = "PID|1||1~2||A^B";
  Hl7MaskReport report;
  maskSegmentInPlace(twice.data(), twice.size(), standard, false, report);
  // The second pass finds 0~0 and X^X, which masking leaves as they are, so the counts stay at 2.
  // PID-3 counts its two repetitions, PID-5 its two components.
  maskSegmentInPlace(twice.data(), twice.size(), standard, false, report);
  ASSERT_EQ(report.counts().size(), 2u);
  EXPECT_EQ(report.counts()[0].field, 3u);
  EXPECT_EQ(report.counts()[0].values, 2u);
  EXPECT_EQ(report.lines(nearestVersion("2.5.1"))[1], "PID-5\tPatient Name\t2 masked");
}

}  // namespace
}  // namespace vellumar::hl7
