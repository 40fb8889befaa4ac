/*
 * Decides whether a file holds a believable ISA header, where it begins, and which three
 * delimiters it declares. The judgement itself is made in memory by examineHeader, which picks
 * delimiters from the fixed positions or by counting separators and passes them through
 * checkDelimiters. Around it, detectDelimiters reads a window of the file at an offset, searchIsa
 * tries each "ISA" it meets as a candidate, and checkFileHeader combines the start-of-file test,
 * the byte-order mark and the size test into one verdict. The overloads taking a path open the
 * file and forward to those taking an open one. No state is kept between calls, and reads name
 * their offset explicitly, so the checks can run in any order on the same file.
 */
#include "x12/interchange_header.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "shell/regular_file.h"
#include "shell/trace.h"

namespace vellumar::x12 {
namespace {

using shell::ReadOnlyFile;
using shell::trace;
using shell::traceErrorNumber;

// Only the file's bytes are folded to upper case, so `expected` must already be upper case. The
// caller makes sure that `count` bytes can be read.
bool equalsIgnoringCase(const char* bytes, const char* expected, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (std::toupper(static_cast<unsigned char>(bytes[i])) != expected[i]) return false;
  }
  return true;
}

bool headerBegins(const ReadOnlyFile& file, const char* expected, std::size_t count) {
  if (!file.isOpen()) {
    trace("<ERROR> ISA Check FC-Open #" + traceErrorNumber(file.errorNumber()));
    return false;
  }
  // The buffer limits `count` to 4, which is what the longest prefix asked for, "ISA ", needs.
  char bytes[4] = {};
  long long got = file.readAt(bytes, count, 0);
  if (got < 0) {
    trace(" <ERROR> ISA Check FC-Read #" + traceErrorNumber(errno));
    return false;
  }
  // A file shorter than the prefix gives a short read and so a plain false, without a trace line.
  return static_cast<std::size_t>(got) == count && equalsIgnoringCase(bytes, expected, count);
}

bool isIsaLetter(char byte, char upper) {
  return std::toupper(static_cast<unsigned char>(byte)) == upper;
}

// Compares ASCII ranges directly, so the C locale has no influence and bytes above 127 never count
// as letters.
bool isLetterOrDigit(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

// Makes invisible bytes readable in a one-line message: '~' is shown in quotes, while a control
// byte such as 0x1D becomes "byte 29".
std::string describeByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (code == '\r') return "CR";
  if (code == '\n') return "LF";
  if (code == ' ') return "a blank";
  if (code > ' ' && code < 127) return std::string("'") + byte + "'";
  return "byte " + std::to_string(code);
}

// Where a 106-byte header keeps its sixteen element separators.
constexpr std::size_t kFixedSeparatorPositions[] = {3,  6,  17, 20, 31, 34, 50,  53,
                                                    69, 76, 81, 83, 89, 99, 101, 103};

// The byte at a fixed header position, a blank past the end as the delimiter read gives.
char fixedByte(std::string_view header, std::uint64_t position) {
  return position < header.size() ? header[position] : ' ';
}

// Only status and problem change; the delimiters found so far travel on with the refusal.
HeaderDelimiters refuse(HeaderDelimiters result, HeaderStatus status, std::string problem) {
  result.status = status;
  result.problem = std::move(problem);
  return result;
}

// A letter or digit is never a delimiter, and the three must differ, or segments and elements
// could not be told apart.
HeaderDelimiters checkDelimiters(HeaderDelimiters result) {
  const Delimiters d = result.delimiters;  // a copy: `result` moves into the refusal
  if (isLetterOrDigit(d.elementSeparator)) {
    return refuse(std::move(result), HeaderStatus::LetterOrDigit,
                  "the interchange header's element separator is a letter or digit (" +
                      describeByte(d.elementSeparator) + ")");
  }
  if (isLetterOrDigit(d.subElementSeparator)) {
    return refuse(std::move(result), HeaderStatus::LetterOrDigit,
                  "the interchange header's sub-element separator (ISA16) is a letter or digit (" +
                      describeByte(d.subElementSeparator) + ")");
  }
  // This catches a header that runs straight into the next segment: if "GS" follows ISA16
  // directly, the byte in the terminator's place is 'G'. It has its own status because the
  // terminator is absent rather than badly chosen.
  if (isLetterOrDigit(d.segmentTerminator)) {
    return refuse(std::move(result), HeaderStatus::NoTerminator,
                  "the interchange header has no segment terminator after ISA16 (" +
                      describeByte(d.segmentTerminator) + " follows it)");
  }
  const struct {
    char first;
    char second;
    const char* names;
  } pairs[] = {
      {d.segmentTerminator, d.elementSeparator, "segment terminator and element separator"},
      {d.segmentTerminator, d.subElementSeparator, "segment terminator and sub-element separator"},
      {d.elementSeparator, d.subElementSeparator, "element separator and sub-element separator"},
  };
  // The first equal pair is the one reported, so when all three bytes are the same the message
  // names the terminator and the element separator.
  for (const auto& pair : pairs) {
    if (pair.first == pair.second) {
      return refuse(std::move(result), HeaderStatus::SameDelimiters,
                    std::string("the interchange header's ") + pair.names + " are the same (" +
                        describeByte(pair.first) + ")");
    }
  }
  return result;
}

// Only Valid counts here: a candidate cut off by the end of the file is passed over like a wrong
// one. A read error also gives false, and the search goes on.
bool plausibleHeaderAt(const ReadOnlyFile& file, std::uint64_t offset) {
  char header[kHeaderWindow];
  const long long got = file.readAt(header, sizeof header, offset);
  if (got < 0) return false;
  return examineHeader(std::string_view(header, static_cast<std::size_t>(got))).status ==
         HeaderStatus::Valid;
}

}  // namespace

bool startsWithIsa(const ReadOnlyFile& file) {
  return headerBegins(file, "ISA", 3);
}

bool startsWithIsa(const std::string& path) {
  return startsWithIsa(ReadOnlyFile(path));
}

bool declaresBlankSeparator(const ReadOnlyFile& file) {
  return headerBegins(file, "ISA ", 4);
}

bool declaresBlankSeparator(const std::string& path) {
  return declaresBlankSeparator(ReadOnlyFile(path));
}

std::optional<std::uint64_t> searchIsa(const std::string& path) {
  return searchIsa(ReadOnlyFile(path));
}

// Scans the file block by block and returns the first "ISA" whose header passes examineHeader. A
// candidate that fails does not end the scan, and one that passes is returned at once, so later
// headers are not looked at.
std::optional<std::uint64_t> searchIsa(const ReadOnlyFile& file) {
  if (!file.isOpen()) {
    trace("<ERROR> ISA Check FC-Open #" + traceErrorNumber(file.errorNumber()));
    return std::nullopt;
  }
  constexpr std::size_t kBlock = 1 << 20;
  // The two extra bytes hold the tail carried over from the previous block, in front of a full new
  // one.
  std::vector<char> block(kBlock + 2);
  std::size_t carried = 0;  // bytes kept from the previous block, so a match may straddle blocks
  std::uint64_t blockStart = 0;  // file offset of block[carried]
  while (true) {
    long long got = file.readAt(block.data() + carried, kBlock, blockStart);
    if (got < 0) {
      trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
      return std::nullopt;
    }
    std::size_t available = carried + static_cast<std::size_t>(got);
    // Written as i + 2 < available, since available - 2 would wrap around for an empty or one-byte
    // file.
    for (std::size_t i = 0; i + 2 < available; ++i) {
      if (isIsaLetter(block[i], 'I') && isIsaLetter(block[i + 1], 'S') &&
          isIsaLetter(block[i + 2], 'A')) {
        // Index 0 of the buffer lies `carried` bytes before blockStart. In the second full block
        // blockStart is 1048576 and carried is 2, so a match at i = 0 is at offset 1048574.
        const std::uint64_t offset = blockStart - carried + i;
        if (plausibleHeaderAt(file, offset)) return offset;
      }
    }
    // Only a read of zero bytes ends the search; a short read simply leads to another one further
    // on.
    if (got == 0) return std::nullopt;
    // Two bytes are enough for a three-letter match to straddle blocks, and too few to hold a
    // whole match, so no candidate is tried twice.
    carried = std::min<std::size_t>(2, available);
    std::copy(block.begin() + static_cast<long>(available - carried),
              block.begin() + static_cast<long>(available), block.begin());
    blockStart += static_cast<std::uint64_t>(got);
  }
}

// Gives 0 both for a header at the very start and for none at all; a caller that must tell them
// apart needs searchIsa.
std::uint64_t findIsaOffset(const std::string& path) {
  return searchIsa(path).value_or(0);
}

char readDelimiter(const std::string& path, DelimiterKind kind, std::uint64_t isaOffset) {
  return readDelimiter(ReadOnlyFile(path), kind, isaOffset);
}

// Reads one byte at the ISA offset plus 103, 104 or 105, depending on the kind. With the ISA at
// offset 3, for example, the element separator is read from byte 106. The result alone can't
// distinguish a failure from a blank that is really in the file.
char readDelimiter(const ReadOnlyFile& file, DelimiterKind kind, std::uint64_t isaOffset) {
  if (!file.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(file.errorNumber()) + " " + file.path());
    return ' ';
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) {
    trace("Cfile <ERROR> FC-Fmax #" + traceErrorNumber(errno));
    return ' ';
  }
  if (info.st_size <= 0) return ' ';
  std::uint64_t position = isaOffset;
  switch (kind) {
    case DelimiterKind::SegmentTerminator:
      position += kIsaSegmentTerminatorOffset;
      break;
    case DelimiterKind::ElementSeparator:
      position += kIsaElementSeparatorOffset;
      break;
    case DelimiterKind::SubElementSeparator:
      position += kIsaSubElementSeparatorOffset;
      break;
  }
  char byte = ' ';
  long long got = file.readAt(&byte, 1, position);
  if (got < 0) {
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
    return ' ';
  }
  // A position past the end reads zero bytes, which gives a blank without a trace line.
  return got == 1 ? byte : ' ';
}

Delimiters readDelimiters(const std::string& path, std::uint64_t isaOffset) {
  return readDelimiters(ReadOnlyFile(path), isaOffset);
}

// Takes the bytes as they are, without checking that they make sense together. Each is read
// separately, so in a truncated file some may be real and the others blank.
Delimiters readDelimiters(const ReadOnlyFile& file, std::uint64_t isaOffset) {
  Delimiters delimiters;
  delimiters.segmentTerminator = readDelimiter(file, DelimiterKind::SegmentTerminator, isaOffset);
  delimiters.elementSeparator = readDelimiter(file, DelimiterKind::ElementSeparator, isaOffset);
  delimiters.subElementSeparator =
      readDelimiter(file, DelimiterKind::SubElementSeparator, isaOffset);
  return delimiters;
}

// Judges a header from its bytes alone. The character after "ISA" selects the path: a letter or
// digit is refused, a blank requires the fixed layout, and anything else is counted up to its
// sixteenth occurrence.
HeaderDelimiters examineHeader(std::string_view header) {
  HeaderDelimiters result;
  // Filled in before any check, so that a refusal also carries the bytes at the fixed positions,
  // with blanks where the header ends early.
  result.delimiters = Delimiters{fixedByte(header, kIsaSegmentTerminatorOffset),
                                 fixedByte(header, kIsaElementSeparatorOffset),
                                 fixedByte(header, kIsaSubElementSeparatorOffset)};
  const bool complete = header.size() >= kIsaLength;
  if (header.size() < 4) {
    return refuse(std::move(result), HeaderStatus::TooShort,
                  "is too short to hold an interchange header");
  }
  if (!equalsIgnoringCase(header.data(), "ISA", 3)) {
    return refuse(std::move(result), HeaderStatus::NotIsa,
                  "does not begin with an ISA interchange header");
  }
  const char separator = header[3];
  // This is a word such as "ISABEL": its 'B' is put in as the element separator so that
  // checkDelimiters refuses it and names that letter.
  if (isLetterOrDigit(separator)) {
    result.delimiters.elementSeparator = separator;
    return checkDelimiters(std::move(result));
  }
  // Blank padding inside the fields makes counting blank separators meaningless: a header with
  // a blank separator must have the fixed layout.
  if (separator == ' ') {
    if (!complete) {
      return refuse(std::move(result), HeaderStatus::TooShort,
                    "is too short to hold an interchange header");
    }
    // Indexing up to 103 is within bounds because a header of fewer than 106 bytes has been turned
    // away just above.
    for (std::size_t position : kFixedSeparatorPositions) {
      if (header[position] != ' ') {
        return refuse(std::move(result), HeaderStatus::MissingSeparators,
                      "the interchange header's blank element separators are not where a "
                      "106-byte header has them");
      }
    }
    return checkDelimiters(std::move(result));
  }
  int separatorsSeen = 0;
  for (std::size_t i = 3; i < header.size(); ++i) {
    // The count goes up only on a match, and the loop body continues past this line only at the
    // sixteenth one. The separator at index 3 is the first.
    if (header[i] != separator || ++separatorsSeen < 16) continue;
    // Both ISA16 and the terminator must still follow the sixteenth separator, or reading them
    // would run past the view.
    if (i + 2 >= header.size()) {
      return refuse(std::move(result), HeaderStatus::TooShort,
                    "is too short to hold an interchange header");
    }
    // ISA16 is the single byte after the sixteenth separator and the terminator the one after
    // that. In a standard header these are bytes 104 and 105; if the fields are two bytes shorter,
    // the separator is at 101, the terminator at 103, and the note says 104 bytes.
    result.delimiters = Delimiters{header[i + 2], separator, header[i + 1]};
    if (i != kIsaElementSeparatorOffset) {
      result.note = "interchange header is " + std::to_string(i + 3) +
                    " bytes long instead of 106; delimiters taken from its elements";
    }
    return checkDelimiters(std::move(result));
  }
  // With too few separators in under 106 bytes the file may just be cut off, which is TooShort.
  // From 106 bytes on, the same shortage means that this is no interchange header.
  if (header.size() < kHeaderWindow && !complete) {
    return refuse(std::move(result), HeaderStatus::TooShort,
                  "is too short to hold an interchange header");
  }
  return refuse(std::move(result), HeaderStatus::MissingSeparators,
                "the interchange header holds " + std::to_string(separatorsSeen) +
                    " element separators (" + describeByte(separator) + ") instead of 16");
}

HeaderDelimiters detectDelimiters(const std::string& path, std::uint64_t isaOffset) {
  return detectDelimiters(ReadOnlyFile(path), isaOffset);
}

HeaderDelimiters detectDelimiters(const ReadOnlyFile& file, std::uint64_t isaOffset) {
  if (!file.isOpen()) {
    // readDelimiters returns three blanks for a file that isn't open and traces the open error on
    // the way.
    HeaderDelimiters result{readDelimiters(file, isaOffset), {}, {}, {}};
    return refuse(std::move(result), HeaderStatus::Unreadable, std::strerror(file.errorNumber()));
  }
  char header[kHeaderWindow];
  const long long got = file.readAt(header, sizeof header, isaOffset);
  if (got < 0) {
    // Copied before the trace call, because later library calls may overwrite errno and the
    // message below needs the original value.
    const int error = errno;
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(error));
    HeaderDelimiters result{Delimiters{' ', ' ', ' '}, {}, {}, {}};
    return refuse(std::move(result), HeaderStatus::Unreadable, std::strerror(error));
  }
  // A short read is passed on with its real length, so examineHeader never looks at unfilled bytes
  // of the window.
  return examineHeader(std::string_view(header, static_cast<std::size_t>(got)));
}

std::string shortHeaderProblem(std::uint64_t bytesFromIsa) {
  return "is too short to hold an interchange header (" + std::to_string(bytesFromIsa) +
         " bytes from the ISA; the header alone takes 106)";
}

FileHeader checkFileHeader(const std::string& path) {
  return checkFileHeader(ReadOnlyFile(path));
}

// Runs from cheap to costly: the first letters, then the delimiters, then the file size. Each
// failure returns with its own status and message, and an early return for a wrong beginning keeps
// the default status NotAtStart. A file that could not be opened ends there too.
FileHeader checkFileHeader(const ReadOnlyFile& file) {
  FileHeader result;
  if (!startsWithIsa(file)) {
    char head[6] = {};
    const long long got = file.isOpen() ? file.readAt(head, sizeof head, 0) : -1;
    // The length is tested first, so the comparisons see six bytes that were really read: three of
    // the mark and three of "ISA".
    if (got != sizeof head || std::string_view(head, 3) != kUtf8ByteOrderMark ||
        !equalsIgnoringCase(head + 3, "ISA", 3)) {
      result.problem = "does not begin with an ISA interchange header";
      return result;
    }
    result.offset = kUtf8ByteOrderMark.size();
  }
  result.header = detectDelimiters(file, result.offset);
  // refused() leaves out Unreadable, so it is tested by name. TooShort is not a refusal either and
  // goes on to the size test below.
  if (result.header.status == HeaderStatus::Unreadable || result.header.refused()) {
    result.status = FileHeaderStatus::Refused;
    result.problem = result.header.problem;
    return result;
  }
  const std::uint64_t size = file.size();
  // Guards the unsigned subtraction, which would wrap to a huge value if the size came out below
  // the offset.
  const std::uint64_t fromIsa = size > result.offset ? size - result.offset : 0;
  // A note means that the header was found whole at another length, so a file holding just a
  // 104-byte header is not called too short. Without one, 106 bytes are required: a 90-byte file
  // with a byte-order mark has 87 from the ISA and fails.
  if (result.header.note.empty() && fromIsa < kIsaLength) {
    result.status = FileHeaderStatus::TooShort;
    result.problem = shortHeaderProblem(fromIsa);
    return result;
  }
  result.status = FileHeaderStatus::Found;
  return result;
}

}  // namespace vellumar::x12
