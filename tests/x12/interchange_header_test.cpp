/*
 * Checks how the three delimiters of an interchange are found and when a header is refused. The
 * simple functions read bytes at fixed positions after an offset; detectDelimiters and
 * examineHeader also handle headers of another length by counting their elements. searchIsa looks
 * for a header further on in a file and applies the same idea of a plausible one. The last tests
 * tie this to loadX12File, which has to refuse such headers with the same reason.
 */
#include "x12/interchange_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/trace.h"
#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::TempFile;

// Runs the four simple functions over each file. They answer independently: the cut-off header
// does start with ISA, but its delimiters come back as blanks.
TEST(InterchangeHeader, ChecksAndDelimiters) {
  struct Case {
    const char* name;
    std::string content;
    bool startsWithIsa;
    bool blankSeparator;
    // Zero means either an ISA at the very start or none at all, as the first and last rows show.
    // Callers that need to tell these apart have searchIsa, which returns an optional.
    std::uint64_t isaOffset;
    // In the order segment terminator, element separator, sub-element separator. In a standard
    // header they are at bytes 105, 3 and 104, counted from 0.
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
    // Uses the offset from the row, so the file with the three-byte mark is read three bytes
    // further on. A file too short for the positions gives three blanks, even where a separator is
    // present.
    EXPECT_EQ(readDelimiters(file.path(), c.isaOffset), c.fixed);
  }
}

TEST(InterchangeHeader, MissingFileIsTracedAndGivesBlanks) {
  // Has to exist before the calls below, because it collects the lines they trace.
  shell::CapturingTraceSink trace;
  const std::string path = "/nonexistent/claims.x12";
  EXPECT_FALSE(startsWithIsa(path));
  EXPECT_EQ(findIsaOffset(path), 0u);
  // A blank is the answer for a delimiter that cannot be read.
  EXPECT_EQ(readDelimiter(path, DelimiterKind::SegmentTerminator, 0), ' ');
  // One line for each of the three failed calls. The size is asserted because the lines are then
  // indexed.
  ASSERT_EQ(trace.lines().size(), 3u);
  // The number is padded to two characters, which is where the blank after the # comes from.
  EXPECT_EQ(trace.lines()[0], "<ERROR> ISA Check FC-Open # 2");
  EXPECT_EQ(trace.lines()[2], "Cfile <ERROR> FC-Open # 2 /nonexistent/claims.x12");
}

TEST(InterchangeHeader, IsaSearchAcrossReadBlocks) {
  // The search reads in 1 MiB blocks; an "ISA" straddling two blocks must still be found.
  std::string content((1 << 20) - 1, 'x');
  // The filler is 1048575 bytes long, so the "I" is the last byte of the first block and "SA"
  // begins the second. A search that looks at each block alone would miss it.
  content += isaHeader();
  TempFile file(content);
  EXPECT_EQ(findIsaOffset(file.path()), (1u << 20) - 1);
}

TEST(InterchangeHeader, HeaderOfTheWrongLengthIsReadByItsElements) {
  // Unpadded fields make a 79-byte header: the fixed positions fall on other segments.
  const std::string shortHeader =
      "ISA*00**00**ZZ*SENDER*ZZ*RECEIVER*261213*1200*U*00401*000000001*0*P*>~";
  TempFile file(shortHeader +
                "GS*HC*S*R*20261213*1200*1*X*004010X098A1~ST*837*1~SE*1*1~GE*1*1~"
                "IEA*1*000000001~");
  // Counting leads to the right bytes: after the sixteenth '*' comes '>', which is ISA16, and the
  // byte after that, '~', is the terminator.
  HeaderDelimiters found = detectDelimiters(file.path(), 0);
  EXPECT_EQ(found.delimiters, (Delimiters{'~', '*', '>'}));
  // The note tells that the header has an unusual length; the delimiters are still usable. For a
  // regular header it must be empty, as checked at the end.
  EXPECT_NE(found.note.find("instead of 106"), std::string::npos);

  // Empty fields can put a separator at byte 103 by chance; the count of separators still tells.
  const std::string emptyFields =
      "ISA*00* *00* *30*560891234 *30*566012345*030813*1505*U*00401*000000007*1*P*:~";
  TempFile chance(emptyFields + "TA1*000000100*030809*0823*R*024~IEA*1*000000007~");
  EXPECT_EQ(detectDelimiters(chance.path(), 0).delimiters, (Delimiters{'~', '*', ':'}));

  TempFile standard(isaHeader() + "GS*HC~");
  HeaderDelimiters regular = detectDelimiters(standard.path(), 0);
  EXPECT_EQ(regular.delimiters, (Delimiters{'~', '*', ':'}));
  EXPECT_TRUE(regular.note.empty());
}

// Headers that cannot start an interchange, and the irregular ones that still can.
TEST(InterchangeHeader, HeaderTable) {
  struct Case {
    const char* name;
    std::string header;
    HeaderStatus status;
    // Left empty in the refused and short rows, where the test does not compare it.
    Delimiters delimiters;  // checked for Valid headers
    const char* problemPart;
  };
  const std::string standard = isaHeader();
  // The fifteen element separators and ISA16 of a standard header, then what follows it.
  const std::string upToIsa16 = standard.substr(0, 105);
  // The three delimiters must differ from one another, must not be letters or digits, and a
  // terminator must directly follow ISA16. The rows break one rule at a time by cutting the
  // standard header at byte 104 or 105 and adding another byte. "Isabel" gets as far as the
  // separator check because ISA is accepted in either case, and then fails on its "b".
  const Case cases[] = {
      // Valid
      {"standard", standard + "GS*HC~", HeaderStatus::Valid, {'~', '*', ':'}, ""},
      {"line feed terminator",
       isaHeader('|', '^', '\n') + "GS|HC\n",
       HeaderStatus::Valid,
       {'\n', '|', '^'},
       ""},
      {"blank separators at the fixed positions",
       isaHeader(' ') + "GS HC~",
       HeaderStatus::Valid,
       {'~', ' ', ':'},
       ""},
      {"lower-case isa",
       "isa" + standard.substr(3) + "GS*HC~",
       HeaderStatus::Valid,
       {'~', '*', ':'},
       ""},
      {"79 bytes, read by its elements",
       "ISA*00**00**ZZ*SENDER*ZZ*RECEIVER*261213*1200*U*00401*000000001*0*P*>~GS*HC~",
       HeaderStatus::Valid,
       {'~', '*', '>'},
       ""},
      // Refused
      {"terminator equals the element separator",
       upToIsa16 + "*GS*HC*",
       HeaderStatus::SameDelimiters,
       {},
       "segment terminator and element separator are the same ('*')"},
      {"ISA16 equals the element separator",
       upToIsa16.substr(0, 104) + "*~GS*HC~",
       HeaderStatus::SameDelimiters,
       {},
       "element separator and sub-element separator"},
      {"terminator equals ISA16",
       upToIsa16 + ":GS*HC:",
       HeaderStatus::SameDelimiters,
       {},
       "segment terminator and sub-element separator are the same (':')"},
      {"no terminator after ISA16",
       upToIsa16 + "GS*HC*S*R~",
       HeaderStatus::NoTerminator,
       {},
       "no segment terminator after ISA16 ('G' follows it)"},
      {"a letter as element separator",
       "ISAX00X" + std::string(100, 'X'),
       HeaderStatus::LetterOrDigit,
       {},
       "element separator is a letter or digit ('X')"},
      {"a digit as ISA16",
       upToIsa16.substr(0, 104) + "5~GS*HC~",
       HeaderStatus::LetterOrDigit,
       {},
       "sub-element separator (ISA16) is a letter or digit ('5')"},
      {"prose",
       "Isabel wrote to us about her Visa card" + std::string(100, '.'),
       HeaderStatus::LetterOrDigit,
       {},
       "letter or digit ('b')"},
      {"too few separators",
       "ISA*00*" + std::string(200, ' ') + "*ZZ~",
       HeaderStatus::MissingSeparators,
       {},
       "holds 3 element separators ('*') instead of 16"},
      {"blank separators out of place",
       "ISA " + std::string(150, 'x'),
       HeaderStatus::MissingSeparators,
       {},
       "not where a 106-byte header has them"},
      {"not ISA", "GS*HC*1~" + standard, HeaderStatus::NotIsa, {}, "does not begin with an ISA"},
      // Left to the caller, who knows the file's size
      {"ends inside the header", "ISA*00*", HeaderStatus::TooShort, {}, "too short"},
      {"ends at ISA16", upToIsa16, HeaderStatus::TooShort, {}, "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hands over no more than kHeaderWindow bytes; substr returns a shorter header whole, so the
    // short rows reach the check as they are.
    const HeaderDelimiters found = examineHeader(c.header.substr(0, kHeaderWindow));
    EXPECT_EQ(found.status, c.status);
    if (c.status == HeaderStatus::Valid) {
      EXPECT_EQ(found.delimiters, c.delimiters);
      EXPECT_EQ(found.problem, "");
      EXPECT_FALSE(found.refused());
    } else {
      EXPECT_NE(found.problem.find(c.problemPart), std::string::npos) << found.problem;
      // Too short is neither valid nor refused: the header may be fine as far as it goes, so the
      // decision stays with the caller.
      EXPECT_EQ(found.refused(), c.status != HeaderStatus::TooShort);
    }
  }
}

// The search for a header later in the file accepts only a plausible one.
TEST(InterchangeHeader, SearchSkipsWordsThatContainIsa) {
  struct Case {
    const char* name;
    std::string content;
    // Empty when no plausible header is found, which keeps "none" apart from offset 0.
    std::optional<std::uint64_t> offset;
  };
  const std::string header = isaHeader() + "GS*HC~";
  // In the second row the "isa" of "Visa" begins at byte 9 and must be passed over; the real
  // header follows the 14 bytes of "Paid by Visa." and its line feed. The last row does hold an
  // ISA, but one that the header check refuses, so the search must not settle for it.
  const Case cases[] = {
      {"a letter mentioning Visa", "Dear Sir,\nI paid by Visa. The ISA of my file is lost.\n",
       std::nullopt},
      {"Visa, then a real header", "Paid by Visa.\n" + header, 14},
      {"byte-order mark", "\xEF\xBB\xBF" + header, 3},
      {"a header whose terminator equals its separator",
       "\xEF\xBB\xBF" + header.substr(0, 105) + "*GS*HC*", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.content);
    EXPECT_EQ(searchIsa(file.path()), c.offset);
  }
}

// What the header check refuses, the loader refuses as not X12, saying why.
TEST(InterchangeHeader, LoaderRefusesWhatTheHeaderCheckRefuses) {
  struct Case {
    const char* name;
    std::string content;
    bool nonStandard;
    const char* messagePart;
  };
  // The header without its terminator, so that each row can decide which byte follows ISA16.
  const std::string upToIsa16 = isaHeader().substr(0, 105);
  const std::string body = "GS*HC*1~ST*837*1~SE*1*1~GE*1*1~IEA*1*1~";
  // The first two go through the standard path, where the ISA is at the start and its header is
  // refused. The third is read in non-standard mode, where the search finds nothing to start from.
  const Case cases[] = {
      {"terminator equals the element separator", upToIsa16 + "*" + body, false,
       "segment terminator and element separator are the same"},
      {"no terminator after ISA16", upToIsa16 + body, false, "no segment terminator after ISA16"},
      {"a letter mentioning Visa, read from the first ISA",
       "Dear Sir,\nI paid by Visa; please find the claim enclosed.\n" + std::string(200, '.'), true,
       "holds no ISA interchange header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.content);
    const LoadedFile loaded = loadX12File(file.path(), {c.nonStandard, nullptr});
    // Both paths end in the same status, and the message tells them apart.
    EXPECT_EQ(loaded.status, LoadStatus::NoInterchange);
    EXPECT_TRUE(isNotX12(loaded.status));
    // The path and a colon must come first, so the reason can be traced to its file when several
    // are loaded.
    EXPECT_EQ(loaded.message.rfind(file.path() + ": ", 0), 0u) << loaded.message;
    EXPECT_NE(loaded.message.find(c.messagePart), std::string::npos) << loaded.message;
  }
}

// The trace lines above depend on this width: one digit gets a leading blank, two digits fill the
// field.
TEST(InterchangeHeader, TraceErrorNumberIsTwoCharacters) {
  EXPECT_EQ(shell::traceErrorNumber(2), " 2");
  EXPECT_EQ(shell::traceErrorNumber(13), "13");
}

}  // namespace
}  // namespace vellumar::x12
