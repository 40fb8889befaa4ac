#include "x12/interchange_header.h"

#include <gtest/gtest.h>

#include "shell/trace.h"
#include "support/test_support.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::TempFile;

TEST(InterchangeHeader, ChecksAndDelimiters) {
  struct Case {
    const char* name;
    std::string content;
    bool startsWithIsa;
    bool blankSeparator;
    std::uint64_t isaOffset;
    Delimiters fixed;  // read at the fixed positions after the found offset
  };
  const std::string standard = isaHeader() + "GS*HC~";
  const Case cases[] = {
      {"standard", standard, true, false, 0, {'~', '*', ':'}},
      {"lower-case isa", "isa" + standard.substr(3), true, false, 0, {'~', '*', ':'}},
      {"byte-order mark", "\xEF\xBB\xBF" + standard, false, false, 3, {'~', '*', ':'}},
      {"blank element separator", isaHeader(' '), true, true, 0, {'~', ' ', ':'}},
      {"shorter than a header", "ISA*00*", true, false, 0, {' ', ' ', ' '}},
      {"no ISA anywhere", "GS*HC*1~ST*837~", false, false, 0, {' ', ' ', ' '}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.content);
    EXPECT_EQ(startsWithIsa(file.path()), c.startsWithIsa);
    EXPECT_EQ(declaresBlankSeparator(file.path()), c.blankSeparator);
    EXPECT_EQ(findIsaOffset(file.path()), c.isaOffset);
    EXPECT_EQ(readDelimiters(file.path(), c.isaOffset), c.fixed);
  }
}

TEST(InterchangeHeader, MissingFileIsTracedAndGivesBlanks) {
  shell::CapturingTraceSink trace;
  const std::string path = "/nonexistent/claims.x12";
  EXPECT_FALSE(startsWithIsa(path));
  EXPECT_EQ(findIsaOffset(path), 0u);
  EXPECT_EQ(readDelimiter(path, DelimiterKind::SegmentTerminator, 0), ' ');
  ASSERT_EQ(trace.lines().size(), 3u);
  EXPECT_EQ(trace.lines()[0], "<ERROR> ISA Check FC-Open # 2");
  EXPECT_EQ(trace.lines()[2], "Cfile <ERROR> FC-Open # 2 /nonexistent/claims.x12");
}

TEST(InterchangeHeader, IsaSearchAcrossReadBlocks) {
  // The search reads in 1 MiB blocks; an "ISA" straddling two blocks must still be found.
  std::string content((1 << 20) - 1, 'x');
  content += isaHeader();
  TempFile file(content);
  EXPECT_EQ(findIsaOffset(file.path()), (1u << 20) - 1);
}

TEST(InterchangeHeader, HeaderOfTheWrongLengthIsReadByItsElements) {
  // Unpadded fields make a 79-byte header: the fixed positions fall on other segments.
  const std::string shortHeader =
      "ISA*00**00**ZZ*SENDER*ZZ*RECEIVER*261213*1200*U*00401*000000001*0*P*>~";
  TempFile file(shortHeader + "GS*HC*S*R*20261213*1200*1*X*004010X098A1~ST*837*1~SE*1*1~GE*1*1~"
                              "IEA*1*000000001~");
  HeaderDelimiters found = detectDelimiters(file.path(), 0);
  EXPECT_EQ(found.delimiters, (Delimiters{'~', '*', '>'}));
  EXPECT_NE(found.note.find("instead of 106"), std::string::npos);

  // Empty fields can put a separator at byte 103 by chance; the count of separators still tells.
  const std::string emptyFields = "ISA*00* *00* *30*560891234 *30*566012345*030813*1505*U*00401*000000007*1*P*:~";
  TempFile chance(emptyFields + "TA1*000000100*030809*0823*R*024~IEA*1*000000007~");
  EXPECT_EQ(detectDelimiters(chance.path(), 0).delimiters, (Delimiters{'~', '*', ':'}));

  TempFile standard(isaHeader() + "GS*HC~");
  HeaderDelimiters regular = detectDelimiters(standard.path(), 0);
  EXPECT_EQ(regular.delimiters, (Delimiters{'~', '*', ':'}));
  EXPECT_TRUE(regular.note.empty());
}

TEST(InterchangeHeader, TraceErrorNumberIsTwoCharacters) {
  EXPECT_EQ(shell::traceErrorNumber(2), " 2");
  EXPECT_EQ(shell::traceErrorNumber(13), "13");
}

}  // namespace
}  // namespace vellumar::x12
