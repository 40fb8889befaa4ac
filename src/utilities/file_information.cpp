/*
 * Walks an X12 file block by block, first sending its control bytes to the report, then cutting
 * the bytes into segments at the terminator. A segment lying whole inside a block goes to the
 * scanner as a view into that block; one that crosses blocks is first joined in a pending buffer.
 * The scanner turns segments into counts, totals and tree nodes, remembering the latest set,
 * subscriber and remittance nodes as parents for what follows, so segments must arrive in file
 * order. Free functions for reading single fields and amounts stand beside the scan.
 */
#include "utilities/file_information.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/trace.h"
#include "utilities/block_reader.h"
#include "x12/interchange_header.h"

namespace vellumar::utilities {
namespace {

using shell::trace;
using shell::traceErrorNumber;
using NodeRef = InformationSink::NodeRef;
constexpr NodeRef kNoNode = InformationSink::kNoNode;

// A segment longer than this (a file whose terminator never comes) keeps only its beginning:
// the identifier and the elements the scan reads are all near the start.
constexpr std::size_t kMaxSegmentKept = std::size_t{4} << 20;

bool isLineSpace(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

// The result is a view into `text`, so it lives no longer than the text does; a text of nothing
// but blanks and line breaks gives an empty view.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Pads with blanks on the left: 7 in width 10 becomes nine blanks and "7". A number with more
// digits than the width is kept whole.
std::string rightAligned(std::uint64_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Passes on bytes of every value, through `add`; the SSE2 loop calls `addControl` instead, with
// bytes it has already found to be below 32.
void reportEachByte(const char* at, std::size_t count, std::uint64_t offset,
                    ControlReport& report) {
  for (std::size_t k = 0; k < count; ++k) report.add(static_cast<unsigned char>(at[k]), offset + k);
}

// Sends every byte below 32 of a block to the report. Most blocks hold none or a line break per
// segment, so 64 bytes are tested at once and only a hit is looked at byte by byte.
void reportControlBytes(std::span<const char> block, std::uint64_t blockOffset,
                        ControlReport& report) {
  const char* const base = block.data();
  std::size_t at = 0;
#if defined(__SSE2__)
  // The comparison must be unsigned: as signed values, bytes from 128 up would be negative and
  // count as below 32.
  const __m128i limit = _mm_set1_epi8(31);
  auto controls = [&](std::size_t from) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + from));
    // A byte is at most 31 when the smaller of it and 31 is itself.
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes)));
  };
  for (; block.size() - at >= 64; at += 64) {
    const unsigned a = controls(at), b = controls(at + 16), c = controls(at + 32),
                   d = controls(at + 48);
    if ((a | b | c | d) == 0) continue;
    // Each mask holds 16 bits, so after the shifts bit k stands for the byte at `at + k`: bit 3 of
    // `c` becomes bit 35.
    std::uint64_t hits =
        a | (std::uint64_t{b} << 16) | (std::uint64_t{c} << 32) | (std::uint64_t{d} << 48);
    while (hits != 0) {
      const auto bit = static_cast<std::size_t>(__builtin_ctzll(hits));
      report.addControl(static_cast<unsigned char>(base[at + bit]), blockOffset + at + bit);
      // Clears the lowest set bit, so the hits are reported in file order and the loop runs once
      // per hit.
      hits &= hits - 1;
    }
  }
#else
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  for (; block.size() - at >= 8; at += 8) {
    std::uint64_t word;
    // Copied rather than read through a cast pointer, since the block's bytes need not be aligned
    // for a 64-bit word.
    std::memcpy(&word, base + at, sizeof word);
    // Subtracting 32 from each byte sets the high bit of those below 32, and `~word` drops bytes
    // that had it already. A borrow can mark a neighbour wrongly, but only when a real hit lies
    // below it, so the test is right for the word as a whole and the bytes are then looked at
    // singly.
    if (((word - kOnes * 32) & ~word & kHighBits) == 0) continue;
    reportEachByte(base + at, 8, blockOffset + at, report);
  }
#endif
  // The tail, too short for another full step of the loop above; for a small block this is all of
  // it.
  reportEachByte(base + at, block.size() - at, blockOffset + at, report);
}

// Element n (1 = the first after the identifier) of a segment without its terminator.
std::string_view elementOf(std::string_view segment, char separator, std::size_t n) {
  // Takes n + 1 fields, as field 0 is the identifier: n = 2 in "CLM*A*150" gives "150". A segment
  // with too few fields gives an empty view, just as an empty element does.
  FieldWalk walk(segment, separator);
  std::string_view field;
  for (std::size_t k = 0; k <= n; ++k) {
    if (!walk.next(field)) return {};
  }
  return field;
}

// The segment rules and envelope rules of the scan, fed one whole segment at a time.
class InformationScanner {
 public:
  // Keeps references to the values and the sink, so both must outlive the scanner. `setRoot` has
  // to come before the first segment, or top-level nodes get `kNoNode` as their parent.
  InformationScanner(InformationValues& values, InformationSink& sink,
                     const x12::Delimiters& delimiters)
      : m_info(values), m_sink(sink), m_separator(delimiters.elementSeparator) {}

  // One segment without its terminator.
  void onSegment(std::string_view segment) {
    // Only the identifier's first three bytes (blanks and line breaks before it skipped) decide:
    // every identifier tested is a beginning of at most three letters.
    std::size_t at = 0;
    while (at < segment.size() && isLineSpace(segment[at])) ++at;
    // Places left unfilled stay 0, so "ST*" gives 'S', 'T', 0 and an empty segment matches no
    // case.
    char id[3] = {0, 0, 0};
    for (std::size_t k = 0; k < 3 && at + k < segment.size() && segment[at + k] != m_separator;
         ++k) {
      id[k] = segment[at + k];
    }
    switch (id[0]) {
      case 'C':
        if (id[1] == 'L' && id[2] == 'M') onClaim(segment);
        if (id[1] == 'L' && id[2] == 'P') onRemittance(segment);
        break;
      case 'H':
        // Only an HL segment lets the next SBR open a new subscriber node.
        if (id[1] == 'L') m_subscriberOpened = false;
        break;
      case 'I':
        if (id[1] == 'E' && id[2] == 'A') onInterchangeEnd();
        if (id[1] == 'S' && id[2] == 'A') onInterchangeStart();
        break;
      case 'S':
        onSegmentS(id, segment);
        break;
      default:
        break;
    }
  }

 private:
  std::string_view element(std::string_view segment, std::size_t n) const {
    return elementOf(segment, m_separator, n);
  }

  // The amount's place depends on the segment: element 3 in SV2, element 2 in SV1, SV3 and SVC.
  // SVC also gets a node of its own under the latest CLP.
  void onSegmentS(const char* id, std::string_view segment) {
    if (id[1] == 'V') {
      if (id[2] == '1') addServiceLine(element(segment, 2));
      if (id[2] == '2') addServiceLine(element(segment, 3));
      if (id[2] == '3') addServiceLine(element(segment, 2));
      if (id[2] == 'C') {
        const std::string_view amount = element(segment, 2);
        m_text.assign("SVC ");
        m_text += amount;
        m_sink.add(m_remittance, m_text);
        addServiceLine(amount);
      }
    } else if (id[1] == 'T') {
      onSetStart();
    } else if (id[1] == 'E') {
      onSetEnd();
    } else if (id[1] == 'B' && id[2] == 'R') {
      onSubscriber();
    }
  }

  // The claim's fields go under the latest subscriber node, which stays the parent until another
  // SBR opens one.
  void onClaim(std::string_view segment) {
    ++m_info.claimCount;
    m_info.claimsTotal.add(element(segment, 2));
    m_sink.addFields(m_subscriber, FieldNodes::Claim, segment, m_separator);
  }

  void onRemittance(std::string_view segment) {
    ++m_info.remittanceCount;
    const std::string_view amount = element(segment, 3);
    m_info.remittanceTotal.add(amount);
    m_text.assign("CLP  ");
    m_text += amount;
    // Remembered so that the SVC segments that follow hang under this CLP.
    m_remittance = m_sink.add(m_set, m_text);
    m_sink.addFields(m_remittance, FieldNodes::Remittance, segment, m_separator);
  }

  void addServiceLine(std::string_view amount) {
    ++m_info.serviceLineCount;
    m_info.serviceLineTotal.add(amount);
  }

  // The envelope rules: each fires once per occurrence, the flags stopping it until its
  // opposite has fired.
  void onInterchangeEnd() {
    // Starts out false, so an IEA ahead of any ISA still gets a node; a repeated one gets none
    // until an ISA has come between.
    if (m_ieaSeen) return;
    m_ieaSeen = true;
    m_interchangeOpen = false;
    m_sink.add(m_root, "IEA");
  }

  void onInterchangeStart() {
    if (m_interchangeOpen) return;
    m_interchangeOpen = true;
    m_ieaSeen = false;
    // Counts only interchanges that were opened: an ISA met while one is still open returns above
    // and uses up no number.
    ++m_interchangeNumber;
    m_sink.add(m_root, "INTERCHANGE CONTROL HEADER " + rightAligned(m_interchangeNumber, 10));
    // The numbered title and the "ISA" node are siblings under the root; sets are attached to the
    // latter.
    m_interchange = m_sink.add(m_root, "ISA");
  }

  void onSetStart() {
    // An ST before the previous set's SE adds neither a node nor a count.
    if (m_setOpen) return;
    m_setOpen = true;
    ++m_info.setCount;
    m_sink.add(m_interchange, "Batch");
    m_set = m_sink.add(m_interchange, "ST_" + rightAligned(m_info.setCount, 10));
  }

  void onSetEnd() {
    if (!m_setOpen) return;
    m_setOpen = false;
    m_sink.add(m_interchange, "SE");
  }

  void onSubscriber() {
    // Further SBR segments before the next HL add no node, and claims stay with the subscriber
    // already open.
    if (m_subscriberOpened) return;
    m_subscriberOpened = true;
    m_sink.add(m_set, "Subscriber");
    m_subscriber = m_sink.add(m_set, "SBR");
  }

 public:
  void setRoot(NodeRef root) { m_root = root; }

 private:
  InformationValues& m_info;
  InformationSink& m_sink;
  char m_separator;
  bool m_interchangeOpen = false;
  bool m_ieaSeen = false;
  bool m_setOpen = false;
  bool m_subscriberOpened = false;
  std::uint64_t m_interchangeNumber = 0;
  NodeRef m_root = kNoNode;
  NodeRef m_interchange = kNoNode;
  NodeRef m_set = kNoNode;
  NodeRef m_subscriber = kNoNode;
  NodeRef m_remittance = kNoNode;
  std::string m_text;  // a node's text being put together
};

}  // namespace

std::string_view segmentField(std::string_view segment, const x12::Delimiters& delimiters,
                              std::size_t n) {
  if (n == 0) return {};
  // Taken off only if present, so a segment already cut before its terminator works as well.
  if (!segment.empty() && segment.back() == delimiters.segmentTerminator) segment.remove_suffix(1);
  std::size_t start = 0;
  // Steps over n - 1 separators: for field 3 of "CLM*A*150~" `start` moves 0, 4, 6 and the result
  // is "150". Running out of separators means the field does not exist.
  for (std::size_t field = 1; field < n; ++field) {
    const std::size_t separator = segment.find(delimiters.elementSeparator, start);
    if (separator == std::string_view::npos) return {};
    start = separator + 1;
  }
  const std::size_t end = segment.find(delimiters.elementSeparator, start);
  return segment.substr(start,
                        end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::size_t segmentFieldCount(std::string_view segment, char elementSeparator) {
  // Drops the last byte whatever it is, so a segment passed without its terminator loses a data
  // byte. "SE*5*1~" gives 3, an empty segment 1.
  if (!segment.empty()) segment.remove_suffix(1);
  return 1 + static_cast<std::size_t>(std::count(segment.begin(), segment.end(), elementSeparator));
}

// "-12.50 X" is read as digits 1250 with two decimals, giving 1250 / 100 and then -12.5. A second
// point ends the number, so "1.2.3" gives 1.2.
double amountValue(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  // The longest prefix of digits with at most one decimal point.
  std::size_t end = at;
  std::size_t point = std::string_view::npos;
  // May wrap around on very long numbers, which does no harm: it is used only when there are at
  // most 15 digits.
  std::uint64_t digits = 0;
  std::size_t digitCount = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++digitCount;
    } else if (c == '.' && point == std::string_view::npos) {
      point = end;
    } else {
      break;
    }
  }
  // Covers a lone sign, a lone point and text that starts with no number.
  if (digitCount == 0) return 0;
  double value = 0;
  const std::size_t decimals = point == std::string_view::npos ? 0 : end - point - 1;
  // Both numbers exact in a double, so the one division rounds as a full conversion would.
  constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  // Fifteen digits stay below 2^53, the limit up to which a double holds every integer. Leading
  // zeros count as digits too, which at worst sends a number to the slower conversion.
  if (digitCount <= 15 && decimals < std::size(kPowers)) {
    value = static_cast<double>(digits) / kPowers[decimals];
  } else {
    // Starts after the sign, since `from_chars` accepts no '+' and the minus is applied at the
    // end.
    const std::string_view number = text.substr(at, end - at);
    std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  }
  return negative ? -value : value;
}

InformationValues scanFileInformation(const std::string& path, ControlReport& report,
                                      shell::Progress& progress, InformationSink& sink,
                                      std::size_t blockSize) {
  // The temporary file object lives until the call returns, so it stays open for the whole scan.
  return scanFileInformation(shell::ReadOnlyFile(path), report, progress, sink, blockSize);
}

InformationValues scanFileInformation(const shell::ReadOnlyFile& file, ControlReport& report,
                                      shell::Progress& progress, InformationSink& sink,
                                      std::size_t blockSize) {
  InformationValues information;
  const std::string& path = file.path();
  // Added before the file is known to be open, so a failed open still leaves a root. Progress is
  // opened next, and every return below has to close it.
  const NodeRef root = sink.addRoot(path);
  progress.open("Parsing File " + path, "Please Wait..");
  BlockReader reader(file, blockSize);
  if (!reader.isOpen()) {
    trace("Cfile <ERROR> FC-Open #" + traceErrorNumber(reader.openError()));
    information.status = ScanStatus::MissingFile;
    progress.close();
    return information;
  }
  // A byte-order mark before the header is no part of the first segment.
  const x12::FileHeader header = x12::checkFileHeader(file);
  // Without a header found, the scan starts at byte 0.
  const std::uint64_t isaOffset = header.status == x12::FileHeaderStatus::Found ? header.offset : 0;
  const x12::Delimiters delimiters = x12::detectDelimiters(file, isaOffset).delimiters;
  InformationScanner scanner(information, sink, delimiters);
  scanner.setRoot(root);
  // The part of a segment that began in an earlier block.
  std::string pending;
  while (true) {
    const std::span<char> block = reader.next();
    if (block.empty()) break;
    // Runs on the whole block, including bytes ahead of the header that the segment walk skips.
    // The reader's offset is already past the block, hence the subtraction.
    reportControlBytes(block, reader.offset() - block.size(), report);
    const char* at = block.data();
    if (reader.offset() - block.size() < isaOffset) {
      // Limited to the block's size, so with tiny blocks the skip can spread over several of them.
      at += std::min<std::uint64_t>(isaOffset - (reader.offset() - block.size()), block.size());
    }
    const char* const end = block.data() + block.size();
    while (at < end) {
      const char* terminator = static_cast<const char*>(
          std::memchr(at, delimiters.segmentTerminator, static_cast<std::size_t>(end - at)));
      if (terminator == nullptr) {
        // Room left under the cap, which falls to 0 once the buffer is full: later bytes are
        // dropped while the search for the terminator goes on.
        pending.append(at, std::min(static_cast<std::size_t>(end - at),
                                    kMaxSegmentKept - std::min(kMaxSegmentKept, pending.size())));
        break;
      }
      if (pending.empty()) {
        scanner.onSegment(std::string_view(at, static_cast<std::size_t>(terminator - at)));
      } else {
        // Adds nothing when the terminator is the block's first byte; the segment held from before
        // is then complete as it is.
        pending.append(at, std::min(static_cast<std::size_t>(terminator - at),
                                    kMaxSegmentKept - std::min(kMaxSegmentKept, pending.size())));
        scanner.onSegment(pending);
        pending.clear();
      }
      at = terminator + 1;
    }
    progress.setPercent(percentRead(reader));
    // Looked at once per block. A cancelled scan returns the counts so far, without the segment
    // still pending.
    if (progress.cancelRequested()) {
      information.status = ScanStatus::Cancelled;
      progress.close();
      return information;
    }
  }
  // An empty block ends the loop on a read error as well as at the end of the file, so the two are
  // told apart here. What was read before the error stays counted.
  if (reader.readError() != 0) {
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(reader.readError()));
    information.status = ScanStatus::ReadFailed;
  }
  // A last segment without its terminator still counts; line breaks alone are no segment.
  if (!trimmed(pending).empty()) scanner.onSegment(pending);
  progress.close();
  return information;
}

FileInformation scanFileInformation(const std::string& path, ControlReport& report,
                                    shell::Progress& progress, std::size_t blockSize) {
  FileInformation information;
  // Assigns only the base part; the tree has already been filled during the call, as the scan's
  // sink.
  static_cast<InformationValues&>(information) =
      scanFileInformation(path, report, progress, information.tree, blockSize);
  return information;
}

}  // namespace vellumar::utilities
