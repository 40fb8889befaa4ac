/*
 * Checks that text is cut into pieces numbered from 1, with piece 0 and pieces past the end empty.
 */
#include "hl7/hl7_segment_fields.h"

#include <gtest/gtest.h>

namespace vellumar::hl7 {
namespace {

TEST(SegmentFields, PiecesAreTakenWhole) {
  struct Case {
    std::string_view text;
    std::size_t p;
    std::string_view separator;
    std::string_view piece;
  };
  // Three bars make four pieces, so piece 5 is empty. With an empty separator the whole text is
  // piece 1.
  const Case cases[] = {
      {"PID|1||DOE^JOHN", 1, "|", "PID"},
      {"PID|1||DOE^JOHN", 3, "|", ""},
      {"PID|1||DOE^JOHN", 4, "|", "DOE^JOHN"},
      {"PID|1||DOE^JOHN", 5, "|", ""},
      {"PID|1||DOE^JOHN", 0, "|", ""},
      {"PID|", 2, "|", ""},
      {"DOE^JOHN", 2, "^", "JOHN"},
      {"WHOLE", 1, "", "WHOLE"},
      {"WHOLE", 2, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fieldPiece(c.text, c.p, c.separator), c.piece) << c.text << " piece " << c.p;
  }
  // The closing bar counts as well.
  EXPECT_EQ(separatorCount("PID|1||DOE^JOHN|", "|"), 4u);
  EXPECT_EQ(separatorCount("PID|1", ""), 0u);
}

}  // namespace
}  // namespace vellumar::hl7
