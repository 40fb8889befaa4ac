/*
 * Checks how HL7 bytes are cut into messages and how those are listed, looked up and streamed.
 * splitHl7 gives a segment list whose messages count from 1; summarizeMessage and messageListLine
 * turn one of them into a row, and valueAt reads one value from it by a path that parseFieldPath
 * has parsed. forEachMessage reads a file instead and hands over one message at a time, which must
 * equal what messageView gives for the same bytes. One batch, with different delimiters in its two
 * messages, feeds the list, lookup and stream tests, so delimiters carried over from the wrong
 * message show up in the values.
 */
#include "hl7/hl7_message_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hl7/hl7_field_path.h"
#include "hl7/hl7_message_stream.h"
#include "support/test_support.h"

namespace vellumar::hl7 {
namespace {

// A batch of two messages; the second uses other delimiters and has no PID.
const char* kBatch =
    "FHS|^~\\&|SENDER\r"
    "BHS|^~\\&|SENDER\r"
    "MSH|^~\\&|APP|FAC|||20260102083000||ADT^A01^ADT_A01|MSG\\T\\1|P|2.5.1\r"
    "EVN|A01\r"
    "PID|1||12345^^^FAC^MR~777^^^STATE||DUCK^DONALD^D~DUCK^DON||19340609|M\r"
    "OBX|1|ST|A||first\r"
    "OBX|2|ST|B||second\\F\\part\r"
    "MSH#!~\\&#APP#FAC###202601##ORU!R01#MSG2#P#2.3\r"
    "OBX#1#ST#C##third\r"
    "BTS|2\r"
    "FTS|1\r";

TEST(Hl7MessageList, OneLinePerMessageFromItsOwnSegments) {
  const Hl7Segments segments = splitHl7(kBatch);
  ASSERT_EQ(segments.messageCount(), 2u);
  const MessageSummary first = summarizeMessage(segments, 1);
  EXPECT_EQ(first.date, "2026-01-02 08:30:00");
  EXPECT_EQ(first.type, "ADT^A01");
  EXPECT_EQ(first.controlId, "MSG&1");
  EXPECT_EQ(first.patientName, "DUCK, DONALD D");
  EXPECT_EQ(first.patientId, "12345");
  const MessageSummary second = summarizeMessage(segments, 2);
  EXPECT_EQ(second.date, "202601");
  // The type keeps two components and joins them with ^ whatever the message uses: ORU!R01 becomes
  // ORU^R01, and ADT^A01^ADT_A01 above loses its third part.
  EXPECT_EQ(second.type, "ORU^R01");
  EXPECT_EQ(second.patientName, "");
  EXPECT_EQ(messageListHeading(),
            "Message Date                Type        Control ID            Patient Name       "
            "             Patient ID");
  EXPECT_EQ(messageListLine(1, first),
            "1       2026-01-02 08:30:00 ADT^A01     MSG&1                 DUCK, DONALD D     "
            "             12345");
  // The command line's direct line is the same, for every message.
  for (std::size_t k = 1; k <= segments.messageCount(); ++k) {
    // The text already in the line shows that the row is appended and does not replace what was
    // there.
    std::string line = "kept ";
    appendMessageListLine(line, messageView(segments, k));
    EXPECT_EQ(line, "kept " + messageListLine(k, summarizeMessage(segments, k)));
  }
  // A name in another script takes its characters' width, not its bytes'.
  MessageSummary wide = first;
  wide.patientName = "\xe6\xaf\x8d\xe9\xb9\xbf, \xe7\xba\xa6\xe7\xbf\xb0";
  // Six characters in fourteen bytes, against fourteen in fourteen: the id starts eight bytes on.
  EXPECT_EQ(messageListLine(1, wide).find("12345") - messageListLine(1, first).find("12345"),
            std::size_t{8});
  // A value longer than its column is still followed by a blank.
  MessageSummary longer = first;
  // Twenty-four characters in a column of twelve. The type starts at 28, after eight columns of
  // number and twenty of date, so the 26 characters read there are the whole type, one blank and
  // the M of MSG&1.
  longer.type = "VERYLONGTYPE^WITHTRIGGER";
  EXPECT_EQ(messageListLine(2, longer).substr(28, 26), "VERYLONGTYPE^WITHTRIGGER M");
}

// Fourteen digits give seconds and twelve give minutes; ten give only the date, since an hour
// without minutes is dropped. Fraction and zone are left out, and fewer than eight digits or other
// text comes back unchanged.
TEST(Hl7MessageList, TimestampsAreWrittenAsFarAsTheirDigitsGo) {
  EXPECT_EQ(readableTimestamp("20260102083045.123-0500"), "2026-01-02 08:30:45");
  EXPECT_EQ(readableTimestamp("202601020830"), "2026-01-02 08:30");
  EXPECT_EQ(readableTimestamp("2026010208"), "2026-01-02");
  EXPECT_EQ(readableTimestamp("20260102"), "2026-01-02");
  EXPECT_EQ(readableTimestamp("202601"), "202601");
  EXPECT_EQ(readableTimestamp("not a date"), "not a date");
}

TEST(Hl7FieldPath, PathsAsHl7ToolsWriteThem) {
  struct Case {
    std::string_view text;
    bool valid;
    FieldPath path;
  };
  // An occurrence that is not written is 1, while an unwritten repetition, component or
  // subcomponent is 0. A written 0 is refused for the field and the occurrence, so 0 can stand for
  // "not given" without doubt.
  const Case cases[] = {
      {"PID-5", true, {"PID", 1, 5, 0, 0, 0}},
      {"pid-5.1", true, {"PID", 1, 5, 0, 1, 0}},
      {"PID.3[2].4.2", true, {"PID", 1, 3, 2, 4, 2}},
      {"OBX(2)-5", true, {"OBX", 2, 5, 0, 0, 0}},
      {"OBX[3]-5(1)", true, {"OBX", 3, 5, 1, 0, 0}},
      {"PID", false, {}},
      {"PID-", false, {}},
      {"PID-0", false, {}},
      {"PID-5.", false, {}},
      {"PID-5.1.2.3", false, {}},
      {"PID(0)-5", false, {}},
      {"PID-5(x)", false, {}},
      {"P-5", false, {}},
  };
  for (const auto& c : cases) {
    const auto parsed = parseFieldPath(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->segment, c.path.segment) << c.text;
    EXPECT_EQ(parsed->occurrence, c.path.occurrence) << c.text;
    EXPECT_EQ(parsed->field, c.path.field) << c.text;
    EXPECT_EQ(parsed->repetition, c.path.repetition) << c.text;
    EXPECT_EQ(parsed->component, c.path.component) << c.text;
    EXPECT_EQ(parsed->subcomponent, c.path.subcomponent) << c.text;
  }
}

TEST(Hl7FieldPath, ValuesAreReadFromEachMessageWithItsDelimiters) {
  const Hl7Segments segments = splitHl7(kBatch);
  struct Case {
    std::string_view path;
    std::string first;
    std::string second;
  };
  // A path without a component gives the field with its separators and all its repetitions, as
  // PID-5 does; with a component but no repetition it reads the first one, so PID-5.1 is DUCK.
  // MSH-1 is the field separator itself, which is why the type is MSH-9. Absent segments and
  // fields give an empty string.
  const Case cases[] = {
      {"PID-5.1", "DUCK", ""},
      {"PID-5", "DUCK^DONALD^D~DUCK^DON", ""},
      {"PID-5(2).2", "DON", ""},
      {"PID-3.4", "FAC", ""},
      {"PID-8", "M", ""},
      {"MSH-9.2", "A01", "R01"},
      {"MSH-9", "ADT^A01^ADT_A01", "ORU!R01"},
      {"MSH-1", "|", "#"},
      {"MSH-2", "^~\\&", "!~\\&"},
      {"MSH-10", "MSG&1", "MSG2"},
      {"OBX-5", "first", "third"},
      {"OBX(2)-5", "second|part", ""},
      {"OBX(3)-5", "", ""},
      {"ZZZ-1", "", ""},
  };
  for (const auto& c : cases) {
    const auto path = parseFieldPath(c.path);
    ASSERT_TRUE(path) << c.path;
    EXPECT_EQ(valueAt(segments, 1, *path), c.first) << c.path;
    EXPECT_EQ(valueAt(segments, 2, *path), c.second) << c.path;
  }
}

TEST(Hl7MessageStream, GivesEachMessageAsTheSegmentListHoldsIt) {
  // Framed, marked and with empty lines, LF and CR LF: the stream keeps what the list keeps.
  std::string bytes = "\xef\xbb\xbf\r\n\x0b";
  bytes += kBatch;
  bytes += "\x1c\r\nMSH|^~\\&|B|||||20260105||ADT^A04|X9|P|2.4\nPID|1||9^^^Z||ROE^RAY\n\n";
  testing::TempFile file(bytes, "stream.hl7");
  const Hl7Segments segments = splitHl7(bytes);
  ASSERT_EQ(segments.messageCount(), 3u);
  // What the stream hands over lives until the visit returns, so it is copied.
  struct Seen {
    std::size_t number;
    std::string field;
    std::vector<std::string> segments;
  };
  std::vector<Seen> seen;
  shell::Progress progress;
  // The visitor runs once for each message, in file order, before the call returns its status.
  EXPECT_EQ(forEachMessage(file.path(), progress,
                           [&](const Hl7MessageView& message) {
                             seen.push_back({message.number,
                                             message.delimiters.field,
                                             {message.segments.begin(), message.segments.end()}});
                           }),
            Hl7ReadStatus::Read);
  ASSERT_EQ(seen.size(), 3u);
  for (std::size_t k = 1; k <= 3; ++k) {
    const Hl7MessageView listed = messageView(segments, k);
    EXPECT_EQ(seen[k - 1].number, k);
    EXPECT_EQ(seen[k - 1].field, listed.delimiters.field) << k;
    EXPECT_EQ(seen[k - 1].segments,
              std::vector<std::string>(listed.segments.begin(), listed.segments.end()))
        << k;
  }
}

}  // namespace
}  // namespace vellumar::hl7
