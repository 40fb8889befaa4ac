/*
 * Splits HL7 text into segments and messages, and reads it from files. The split tests work on
 * strings and cover line ends, frames, versions and message borders. The file tests cover two
 * checks of a file's beginning, one strict about the first bytes and one that skips what may come
 * before them, then reading with a progress meter, cancelling and a missing file. Segments and
 * messages are numbered from 1 throughout, and 0 stands for no message.
 */
#include "hl7/hl7_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hl7/hl7_tables.h"
#include "shell/regular_file.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::hl7 {
namespace {

using ::testing::ElementsAreArray;

// Copies the segments out, counting from 1 to count() inclusive, for comparison with a plain list.
std::vector<std::string> segmentsOf(const Hl7Segments& segments) {
  std::vector<std::string> texts;
  for (std::size_t k = 1; k <= segments.count(); ++k) texts.emplace_back(segments.segment(k));
  return texts;
}

struct SplitCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> segments;
};

TEST(Hl7Split, EveryLineEndEndsASegmentAndTheLastNeedsNone) {
  // An empty line vanishes before or between segments but leaves an empty last segment at the end
  // of the file. MLLP frames a message with byte 0x0B before it and 0x1C and CR after it. The
  // literal with \x1f is broken in two because the digit 1 after it would otherwise be read as
  // part of the hexadecimal escape.
  const SplitCase cases[] = {
      {"CR", "MSH|^~\\&|A\rPID|1\r", {"MSH|^~\\&|A", "PID|1"}},
      {"LF only", "MSH|^~\\&|A\nPID|1\n", {"MSH|^~\\&|A", "PID|1"}},
      {"CR LF counts once", "MSH|^~\\&|A\r\nPID|1\r\n", {"MSH|^~\\&|A", "PID|1"}},
      {"no end after the last segment", "MSH|^~\\&|A\rPID|1", {"MSH|^~\\&|A", "PID|1"}},
      {"LF only, no final end", "MSH|^~\\&|A\nPID|1", {"MSH|^~\\&|A", "PID|1"}},
      {"an empty line between segments leaves nothing",
       "MSH|^~\\&|A\r\rPID|1\r",
       {"MSH|^~\\&|A", "PID|1"}},
      {"empty lines before the first segment leave nothing", "\r\n\r\nMSH|A\r\n", {"MSH|A"}},
      {"an empty line ending the file leaves an empty last segment",
       "MSH|A\rPID|1\r\r",
       {"MSH|A", "PID|1", ""}},
      {"LF CR is two ends: an empty line", "MSH|A\n\rPID|1\n", {"MSH|A", "PID|1"}},
      {"other control bytes are dropped",
       "MSH|A\tB\x01\rPID|\x1f"
       "1\r",
       {"MSH|AB", "PID|1"}},
      {"bytes above 127 are kept", "PID|1||M\xc3\xbcller\r", {"PID|1||M\xc3\xbcller"}},
      {"an empty file holds one empty segment", "", {""}},
      {"only line ends hold one empty segment", "\r\n\n\r", {""}},
      {"a byte-order mark is not part of the first segment",
       "\xef\xbb\xbf\r\nMSH|^~\\&|A\r\n",
       {"MSH|^~\\&|A"}},
      // The end frame after the last message is no segment; an empty line after it still is.
      {"MLLP frames around each message",
       "\x0bMSH|^~\\&|A\rPID|1\r\x1c\r\x0bMSH|^~\\&|B\r\x1c\r",
       {"MSH|^~\\&|A", "PID|1", "MSH|^~\\&|B"}},
      {"an empty line after the end frame", "\x0bMSH|A\r\x1c\r\r", {"MSH|A", ""}},
      {"an end frame without its line end", "\x0bMSH|A\r\x1c", {"MSH|A"}},
      {"a line of blanks between messages is an empty line",
       "MSH|A\n   \nMSH|B\n",
       {"MSH|A", "MSH|B"}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(segmentsOf(splitHl7(c.bytes)), ElementsAreArray(c.segments)) << c.what;
  }
}

TEST(Hl7Split, SegmentsCarryTheVersionOfTheirMessage) {
  Hl7Segments segments = splitHl7(
      "EVN|A01\r"
      "MSH|^~\\&|A|B|C|D|20260101||ADT^A01|1|P|2.3\r"
      "PID|1\r"
      "MSH|^~\\&|A|B|C|D|20260101||ADT^A01|2|P|2.5.1^USA\r"
      "PID|1\r"
      "MSH#!~\\&#A#B#C#D#20260101##ADT!A01#3#P#2.9\r"
      "msh|^~\\&|A|B|C|D|20260101||ADT^A01|4|P\r"
      "MSH|^~\\&|A|B|C|D|20260101||ADT^A01|5|P|2.3\r"
      "MSH|^~\\&|A|B|C|D|20260101||ADT^A01|6|P|2.3\r");
  // Indexes into kVersions. The EVN before the first MSH takes that message's version, 2.3. The
  // version 2.5.1^USA counts by its first component, and the sixth segment is split at its own #.
  // The lower-case msh starts a message too and, having no version field, gets the newest instead
  // of the 2.9 before it.
  const std::size_t expected[] = {2, 2, 2, 6, 6, 9, kNewestVersion, 2, 2};
  ASSERT_EQ(segments.count(), std::size(expected));
  for (std::size_t k = 1; k <= segments.count(); ++k) {
    // Compares the version texts, so a failure shows versions instead of indexes.
    EXPECT_EQ(kVersions[segments.version(k)], kVersions[expected[k - 1]]) << "segment " << k;
  }
}

TEST(Hl7Split, MessagesRunFromEachMshToTheNextMshOrBatchSegment) {
  // Two batch headers, two messages with different delimiters, two batch trailers and an empty
  // last segment make nine segments.
  Hl7Segments segments = splitHl7(
      "FHS|^~\\&|F\r"
      "BHS|^~\\&|B\r"
      "MSH|^~\\&|A|||||ADT^A01|1|P|2.3\r"
      "PID|1||A^B\r"
      "MSH#!~\\&#A#####ADT!A01#2#P#2.5\r"
      "PID#1##A!B\r"
      "BTS|2\r"
      "FTS|1\r"
      "\r");
  ASSERT_EQ(segments.messageCount(), 2u);
  EXPECT_EQ(segments.messageFirstSegment(1), 3u);
  EXPECT_EQ(segments.messageSegmentCount(1), 2u);
  EXPECT_EQ(segments.messageFirstSegment(2), 5u);
  EXPECT_EQ(segments.messageSegmentCount(2), 2u);
  // The number of the message each segment belongs to. BTS ends message 2, so the trailers and the
  // empty segment after it belong to none.
  const std::size_t messages[] = {0, 0, 1, 1, 2, 2, 0, 0, 0};
  ASSERT_EQ(segments.count(), std::size(messages));
  for (std::size_t k = 1; k <= segments.count(); ++k) {
    EXPECT_EQ(segments.messageOf(k), messages[k - 1]) << "segment " << k;
  }
  // Each message is read with its own delimiters; the batch segments with the header's.
  EXPECT_EQ(segments.delimiters(1).field, "|");
  EXPECT_EQ(segments.delimiters(4).component, "^");
  EXPECT_EQ(segments.delimiters(6).field, "#");
  EXPECT_EQ(segments.delimiters(6).component, "!");
  EXPECT_EQ(segments.delimiters(7).field, "#");
  // Message numbers out of range, one above the count and 0, answer 0.
  EXPECT_EQ(segments.messageFirstSegment(3), 0u);
  EXPECT_EQ(segments.messageSegmentCount(0), 0u);
}

TEST(Hl7Delimiters, ComeFromTheFourthToEighthCharacters) {
  struct Case {
    std::string_view first;
    Hl7Delimiters delimiters;
  };
  // The fourth to eighth characters are taken by position, whatever they are. A header that ends
  // early leaves the rest empty: MSH|^~ has no escape and no subcomponent separator.
  const Case cases[] = {
      {"MSH|^~\\&|A", {"|", "^", "~", "\\", "&"}},
      {"MSH|^~\\#|A", {"|", "^", "~", "\\", "#"}},
      {"MSH#!@%*#SENDER", {"#", "!", "@", "%", "*"}},
      {"MSH|^~", {"|", "^", "~", "", ""}},
      {"MSH", {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    Hl7Delimiters got = readDelimiters(c.first);
    EXPECT_EQ(got.field, c.delimiters.field) << c.first;
    EXPECT_EQ(got.component, c.delimiters.component) << c.first;
    EXPECT_EQ(got.repetition, c.delimiters.repetition) << c.first;
    EXPECT_EQ(got.escape, c.delimiters.escape) << c.first;
    EXPECT_EQ(got.subcomponent, c.delimiters.subcomponent) << c.first;
  }
  // Positions run from 1 to 5, so 0 and 6 lie just outside and give the text Err.
  EXPECT_EQ(delimiterOf("MSH|^~\\&", 0), "Err");
  EXPECT_EQ(delimiterOf("MSH|^~\\&", 6), "Err");
}

TEST(Hl7File, MshCheckIgnoresCaseButNotBytesBeforeIt) {
  struct Case {
    const char* what;
    std::string content;
    bool passes;
  };
  // This check wants MSH, in either case, as the very first three bytes. A file that splitHl7
  // would read well, such as one with a byte-order mark, still fails it.
  const Case cases[] = {
      {"upper case", "MSH|^~\\&|A\r", true},
      {"lower case", "msh|^~\\&|A\r", true},
      {"byte order mark first", "\xef\xbb\xbfMSH|^~\\&|A\r", false},
      {"empty line first", "\r\nMSH|^~\\&|A\r", false},
      {"too short", "MS", false},
  };
  for (const auto& c : cases) {
    testing::TempFile file(c.content, "message.hl7");
    EXPECT_EQ(startsWithMsh(file.path()), c.passes) << c.what;
  }
  // Not passed to anything: it collects trace lines while it exists, so it has to be created
  // before the call it listens to.
  shell::CapturingTraceSink trace;
  EXPECT_FALSE(startsWithMsh("/nonexistent/message.hl7"));
  EXPECT_THAT(trace.lines(), ElementsAreArray({"no file /nonexistent/message.hl7"}));
}

TEST(Hl7File, FilesAsTheyArriveBeginLikeHl7) {
  struct Case {
    const char* what;
    std::string content;
    bool passes;
  };
  // Unlike startsWithMsh, this check skips a byte-order mark, line ends and the MLLP start byte,
  // and accepts the batch headers FHS and BHS. If nothing follows what was skipped, it fails.
  const Case cases[] = {
      {"MSH", "MSH|^~\\&|A\r", true},
      {"byte order mark first", "\xef\xbb\xbfMSH|^~\\&|A\r", true},
      {"empty line first", "\r\nMSH|^~\\&|A\r", true},
      {"byte order mark, then an empty line", "\xef\xbb\xbf\r\nmsh|^~\\&|A\r", true},
      {"an MLLP frame", "\x0bMSH|^~\\&|A\r\x1c\r", true},
      {"a file batch", "FHS|^~\\&|A\rBHS|^~\\&\r", true},
      {"a batch", "BHS|^~\\&|A\r", true},
      {"an X12 file", "ISA*00*          *00*", false},
      {"text", "hello\r", false},
      {"only line ends", "\r\n\r\n", false},
  };
  for (const auto& c : cases) {
    testing::TempFile file(c.content, "message.hl7");
    EXPECT_EQ(beginsLikeHl7(file.path()), c.passes) << c.what;
  }
  shell::CapturingTraceSink trace;
  EXPECT_FALSE(beginsLikeHl7("/nonexistent/message.hl7"));
  EXPECT_THAT(trace.lines(), ElementsAreArray({"no file /nonexistent/message.hl7"}));
}

// A file renamed over the path once it is open: the check and the reading both see the file that
// was opened, not the one that now has its name.
TEST(Hl7File, ReadsTheFileItOpenedWhenItsPathIsRenamedOver) {
  testing::TempFile file("MSH|^~\\&|APP|FAC\rPID|1||OPENED\r", "message.hl7");
  // Opened before the rename, so the handle stays with the first file.
  const shell::ReadOnlyFile opened(file.path());
  {
    testing::TempFile replacement("not a message at all", "other.hl7");
    // On POSIX systems a rename over an existing path changes which file the name leads to; a file
    // already open stays readable through its handle.
    std::filesystem::rename(replacement.path(), file.path());
  }
  EXPECT_TRUE(beginsLikeHl7(opened));
  // The same check by path sees the replacement, which proves that the rename took place.
  EXPECT_FALSE(beginsLikeHl7(file.path()));
  shell::Progress progress;
  // The check above has already read from this handle, and the reading must still begin at the
  // first byte to find both segments.
  const Hl7ReadResult read = readHl7File(opened, progress);
  ASSERT_EQ(read.segments.count(), 2u);
  EXPECT_EQ(read.segments.segment(2), "PID|1||OPENED");
}

TEST(Hl7File, ReadsAFileLargerThanOneBlockWithTheMeter) {
  // This header is 44 bytes long with its CR LF, the number subtracted below.
  std::string content = "MSH|^~\\&|A|B|C|D|20260101||ADT^A01|1|P|2.4\r\n";
  const std::string pid = "PID|1||12345^^^MRN||DOE^JOHN\r\n";
  while (content.size() < (std::size_t{3} << 20)) content += pid;
  // The last segment has no line end, so it is complete only when the file ends.
  content += "PID|last";
  testing::TempFile file(content, "large.hl7");
  ui::RecordingMeter meter;
  shell::Progress progress(&meter);
  Hl7ReadResult result = readHl7File(file.path(), progress);
  ASSERT_EQ(result.status, Hl7ReadStatus::Read);
  EXPECT_EQ(meter.title, "Loading");
  EXPECT_EQ(meter.caption, "Please Stand By..");
  EXPECT_FALSE(meter.isOpen);
  EXPECT_EQ(meter.percents.back(), 100);
  // Takes off the 44 bytes of the header and the 8 of PID|last. At 30 bytes a line that leaves
  // 104857 PID lines, so 104859 segments are expected; one cut in two at a block's edge would
  // change the count.
  const std::size_t pids = (content.size() - 44 - 8) / pid.size();
  ASSERT_EQ(result.segments.count(), 1 + pids + 1);
  EXPECT_EQ(result.segments.segment(2), "PID|1||12345^^^MRN||DOE^JOHN");
  EXPECT_EQ(result.segments.segment(result.segments.count()), "PID|last");
  // The version from the header must still hold for the last segment, blocks later.
  EXPECT_EQ(kVersions[result.segments.version(result.segments.count())], "2.4");
}

TEST(Hl7File, ACancelledReadIsAStatus) {
  testing::TempFile file(std::string(std::size_t{3} << 20, 'A'), "large.hl7");
  ui::RecordingMeter meter;
  // Cancels at the first chance, so the read ends before the file does.
  meter.cancelAfter = 0;
  shell::Progress progress(&meter);
  EXPECT_EQ(readHl7File(file.path(), progress).status, Hl7ReadStatus::Cancelled);
  // The meter must be closed after a cancelled read as well as after a complete one.
  EXPECT_FALSE(meter.isOpen);
}

TEST(Hl7File, AMissingFileIsTracedAndGivesOneEmptySegment) {
  shell::CapturingTraceSink trace;
  shell::Progress progress;
  Hl7ReadResult result = readHl7File("/nonexistent/message.hl7", progress);
  // The same result as for an empty file, so a caller can always ask for segment 1.
  EXPECT_EQ(result.segments.count(), 1u);
  EXPECT_EQ(result.segments.segment(1), "");
  ASSERT_EQ(trace.lines().size(), 1u);
  EXPECT_EQ(trace.lines()[0], "Cfile <ERROR> FC-Open # 2");
}

TEST(Hl7File, ViewerLinesNumberTheSegments) {
  Hl7Segments segments = splitHl7("MSH|^~\\&|A\rPID|1\r");
  // The line is the segment's number, counted from 1, then > and the unchanged text.
  EXPECT_EQ(viewerLine(segments, 1), "1>MSH|^~\\&|A");
  EXPECT_EQ(viewerLine(segments, 2), "2>PID|1");
}

}  // namespace
}  // namespace vellumar::hl7
