#pragma once
// Reading an HL7 v2 file: the MSH check, splitting into segments (CR, LF or CR LF ends one), the
// messages they form and each message's delimiters. Segments are views into the file's mapping.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hl7/block_list.h"
#include "hl7/hl7_segment_spans.h"
#include "shell/progress.h"
#include "shell/regular_file.h"
#include "x12/segment_table.h"

namespace vellumar::hl7 {

// CTL48700A: the file exists and its first three bytes read "MSH" in any letter case.
bool startsWithMsh(const std::string& path);

// Whether the file begins as HL7 files arrive: MSH, FHS or BHS in any letter case after what
// senders put before it (a byte-order mark, an MLLP start byte, line ends, blanks). Failures are
// traced as for startsWithMsh.
bool beginsLikeHl7(const std::string& path);
// The same check of a file the caller opened, which then reads it whole.
bool beginsLikeHl7(const shell::ReadOnlyFile& file);

namespace detail {
// MSH begins a message; FHS and BHS begin a batch and BTS and FTS end one.
enum class HeaderKind : std::uint8_t { None, Message, BatchHeader, BatchTrailer };
}  // namespace detail

// The five delimiters of an MSH segment, each one character or empty when the segment is short.
struct Hl7Delimiters {
  std::string field;         // MSH-1, usually "|"
  std::string component;     // usually "^"
  std::string repetition;    // usually "~"
  std::string escape;        // usually "\"
  std::string subcomponent;  // usually "&"
};

// The segments of a file, numbered from 1. Like the viewer's list it is never empty: a file
// without segments holds one empty segment. Every MSH begins a message, numbered from 1, that
// runs to the next MSH or batch segment (FHS, BHS, BTS, FTS).
class Hl7Segments {
 public:
  Hl7Segments();

  std::size_t count() const { return m_segments.size(); }
  // Segment `number` without its line end and control bytes; empty outside 1..count().
  std::string_view segment(std::size_t number) const;
  // The dictionary version (an index of kVersions) of the message that holds the segment: the
  // version of the nearest MSH at or before it, or of the first MSH for segments before any.
  std::size_t version(std::size_t number) const;
  // The delimiters of the nearest MSH, FHS or BHS at or before the segment (of the first one for
  // segments before any); the first segment's when the file has none.
  Hl7Delimiters delimiters(std::size_t number) const;

  std::size_t messageCount() const { return m_messageCount; }
  // The first segment (its MSH) and the number of segments of message `message`; 0 outside.
  std::size_t messageFirstSegment(std::size_t message) const;
  std::size_t messageSegmentCount(std::size_t message) const;
  // The message holding a segment; 0 for a segment outside every message.
  std::size_t messageOf(std::size_t number) const;

  // Splits the bytes of `store` in place (see splitHl7); with a progress, shows the share split
  // and stops, returning false, when cancelled.
  static bool split(std::shared_ptr<x12::TextStore> store, Hl7Segments& into,
                    shell::Progress* progress = nullptr);

 private:
  // An MSH, FHS, BHS, BTS or FTS segment is a header: where messages begin and end and whose
  // delimiters the segments after it use. Only their numbers are kept; what they declare is read
  // from their text when asked.
  std::size_t headerSegment(std::size_t header) const { return m_headerSegments[header]; }
  // The header of message m (from 0).
  std::size_t messageHeader(std::size_t m) const;
  // The last message (from 0) whose MSH is at or before the segment; messageCount() when none.
  std::size_t messageAtOrBefore(std::size_t number) const;
  // The header whose delimiters the segment uses; headerCount when none.
  std::size_t delimiterHeader(std::size_t number) const;

  std::shared_ptr<x12::TextStore> m_store;
  SegmentSpans m_segments;
  BlockList<std::uint64_t> m_headerSegments;
  // Message m's header is m_headerSegments index `second + (m - first)` of the last entry whose
  // `first` is at or before m: one entry, unless batch headers and trailers lie between messages.
  std::vector<std::pair<std::size_t, std::size_t>> m_messageHeaders;
  std::size_t m_messageCount = 0;
};

// CTL48700: splits a file's bytes into segments. CR, LF and CR LF each end a segment, and text
// after the last line end is the last segment. An empty line (or one of blanks) leaves no
// segment, except that one ending the file leaves a last empty one; control bytes other than CR
// and LF are dropped, and so is a byte-order mark at a segment's start.
Hl7Segments splitHl7(std::string_view bytes);

enum class Hl7ReadStatus { Read, Cancelled };

struct Hl7ReadResult {
  Hl7ReadStatus status = Hl7ReadStatus::Read;
  Hl7Segments segments;
};

// CTL48700: the file's segments, read once with the meter showing the share read. Open and read
// errors go to the diagnostic trace and whatever was read is split. A file is mapped, not copied.
Hl7ReadResult readHl7File(const std::string& path, shell::Progress& progress);
// The same of a file the caller opened (and checked): read whatever its path names by now.
Hl7ReadResult readHl7File(const shell::ReadOnlyFile& file, shell::Progress& progress);

// The bytes of a file as readHl7File takes them: mapped when it can be, else read (then with the
// meter, `cancelled` set when its Cancel stopped the reading). nullptr, traced, when it cannot be
// opened.
std::shared_ptr<x12::TextStore> loadHl7Bytes(const std::string& path, shell::Progress& progress,
                                             bool& cancelled);
std::shared_ptr<x12::TextStore> loadHl7Bytes(const shell::ReadOnlyFile& file,
                                             shell::Progress& progress, bool& cancelled);

// CTL48700B: delimiter n (1 to 5) of an MSH segment, its 4th to 8th character; "Err" for any
// other n and empty when the segment is too short.
std::string delimiterOf(std::string_view segment, int n);

// The delimiters of the first segment, as the viewer shows them.
Hl7Delimiters readDelimiters(std::string_view firstSegment);

// CTLD48700A: row k of the viewer's list: k, ">" and segment k.
std::string viewerLine(const Hl7Segments& segments, std::size_t k);

}  // namespace vellumar::hl7
