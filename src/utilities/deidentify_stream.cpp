#include "utilities/deidentify_stream.h"

#include <algorithm>
#include <cstring>

#include "utilities/segment_masker.h"
#include "x12/interchange_header.h"

namespace vellumar::utilities {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kIdentifiersNamed = 5;

bool isLineBreak(char byte) {
  return byte == '\r' || byte == '\n';
}

bool isLetterOrDigit(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

char upper(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}

struct Header {
  bool read = false;
  x12::Delimiters delimiters;
  std::size_t length = 0;  // with its terminator
};

// The length of a header examineHeader accepted: 106 bytes with blank separators, else up to
// the byte after ISA16.
std::size_t headerLength(std::string_view header) {
  const char separator = header[3];
  if (separator == ' ') return x12::kIsaLength;
  int seen = 0;
  for (std::size_t i = 3; i < header.size(); ++i) {
    if (header[i] == separator && ++seen == 16) return i + 3;
  }
  return header.size();
}

bool usable(const x12::HeaderDelimiters& examined) {
  return examined.status == x12::HeaderStatus::Valid;
}

// Reads an interchange header that begins at `text`. The header is read as it stands; when that
// fails or ends at a line break, it is read again without line breaks, as a file wrapped into
// lines holds it, and that reading wins unless it makes the next line's indent a terminator.
// How many bytes that are no line break `text` holds, counted up to a header window.
std::size_t bytesWithoutBreaks(const char* text, std::size_t available) {
  std::size_t counted = 0;
  for (std::size_t i = 0; i < available && counted < x12::kHeaderWindow; ++i) {
    if (!isLineBreak(text[i])) ++counted;
  }
  return counted;
}

Header readHeader(const char* text, std::size_t available) {
  const std::string_view raw(text, std::min(available, x12::kHeaderWindow));
  const x12::HeaderDelimiters asItStands = x12::examineHeader(raw);
  Header header;
  if (usable(asItStands) && !isLineBreak(asItStands.delimiters.segmentTerminator)) {
    return {true, asItStands.delimiters, headerLength(raw)};
  }
  std::string joined;
  std::size_t used = 0;
  for (; used < available && joined.size() < x12::kHeaderWindow; ++used) {
    if (!isLineBreak(text[used])) joined.push_back(text[used]);
  }
  const x12::HeaderDelimiters withoutBreaks = x12::examineHeader(joined);
  // A blank after the line break is the indent of the next segment, not a terminator.
  const char joinedTerminator = withoutBreaks.delimiters.segmentTerminator;
  if (usable(withoutBreaks) && !isLineBreak(joinedTerminator) &&
      !(usable(asItStands) && joinedTerminator == ' ')) {
    // Back from the joined length to the bytes of the file it covers.
    const std::size_t wanted = headerLength(joined);
    std::size_t kept = 0, length = 0;
    while (kept < wanted) {
      if (!isLineBreak(text[length])) ++kept;
      ++length;
    }
    return {true, withoutBreaks.delimiters, length};
  }
  if (usable(asItStands)) return {true, asItStands.delimiters, headerLength(raw)};
  return header;
}

}  // namespace

DeidentifyStream::DeidentifyStream(const x12::Delimiters& first, bool strict,
                                   const OutputSink& sink, DeidentifyResult& result)
    : m_delimiters(first), m_strict(strict), m_sink(sink), m_result(result) {}

DeidentifyStream::Scan DeidentifyStream::scan(const char* data, std::size_t size, bool atEnd) {
  const char terminator = m_delimiters.segmentTerminator;
  const char* const end = data + size;
  const char* at = data;
  while (at < end && (*at == ' ' || isLineBreak(*at)) && *at != terminator) ++at;
  if (m_fileStart &&
      std::string_view(at, static_cast<std::size_t>(end - at)).starts_with(kByteOrderMark)) {
    at += kByteOrderMark.size();
  }
  // An interchange header brings its own delimiters: "ISA" and a separator that is no letter
  // or digit, line breaks inside it left out.
  const char* const first = at;
  std::array<char, 4> head{};
  std::size_t gathered = 0;
  for (; at < end && gathered < head.size() && *at != terminator; ++at) {
    if (!isLineBreak(*at)) head[gathered++] = *at;
  }
  Scan result;
  if (gathered < head.size() && at == end && !atEnd) return result;
  // The file's first header was read before the copy began, as every reader of the file reads it.
  if (!m_firstSegment && gathered == head.size() && upper(head[0]) == 'I' &&
      upper(head[1]) == 'S' && upper(head[2]) == 'A' && !isLetterOrDigit(head[3])) {
    const std::size_t available = static_cast<std::size_t>(end - first);
    // A header is read from a window of its bytes with line breaks left out: wait until the
    // whole window is here, so that where a block happens to end never changes what is read.
    if (!atEnd && bytesWithoutBreaks(first, available) < x12::kHeaderWindow) return result;
    const Header header = readHeader(first, available);
    if (header.read) {
      result.length = static_cast<std::size_t>(first - data) + header.length;
      result.header = true;
      result.delimiters = header.delimiters;
      return result;
    }
    result.unreadableHeader = true;
  }
  const void* found = std::memchr(data, terminator, size);
  if (found == nullptr) {
    if (!atEnd) return Scan{};
    result.length = size;
    result.terminated = false;
    return result;
  }
  result.length = static_cast<std::size_t>(static_cast<const char*>(found) - data) + 1;
  return result;
}

bool DeidentifyStream::maskAndCount(char* begin, const Scan& scanned) {
  if (scanned.header) m_delimiters = scanned.delimiters;
  char* const end = begin + scanned.length - (scanned.terminated ? 1 : 0);
  const MaskedSegment masked =
      maskSegmentInPlace(begin, end, m_delimiters, {m_strict, m_firstSegment});
  m_fileStart = false;
  if (!scanned.terminated && masked.blank) return false;
  if (scanned.unreadableHeader) ++m_result.unreadableHeaders;
  if (masked.unmatched) {
    ++m_result.unmatchedSegments;
    auto& named = m_result.unmatchedIdentifiers;
    if (std::find(named.begin(), named.end(), masked.identifier) == named.end()) {
      if (named.size() < kIdentifiersNamed) {
        named.push_back(masked.identifier);
      } else {
        m_result.moreUnmatchedIdentifiers = true;
      }
    }
  }
  if (!m_firstSegment && scanned.terminated) ++m_terminatedAfterFirst;
  if (!m_firstSegment && !scanned.terminated && m_terminatedAfterFirst == 0) {
    // The rest of the file after its header is one segment: it cannot be split.
    ++m_result.unsplitSegments;
  }
  m_firstSegment = false;
  ++m_result.segments;
  return true;
}

bool DeidentifyStream::write(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (!m_sink(bytes)) return false;
  m_result.bytes += bytes.size();
  return true;
}

bool DeidentifyStream::feedLong(char*& at, char* end) {
  char* const stop = static_cast<char*>(std::memchr(at, m_delimiters.segmentTerminator, end - at));
  char* const until = stop == nullptr ? end : stop;
  if (m_longMasked) maskTextInPlace(at, until, m_delimiters.subElementSeparator, m_strict);
  const std::size_t length = static_cast<std::size_t>(until - at) + (stop == nullptr ? 0 : 1);
  if (!write({at, length})) return false;
  at += length;
  if (stop != nullptr) m_long = false;
  return true;
}

bool DeidentifyStream::feedPending(char*& at, char* end) {
  while (!m_pending.empty()) {
    if (at == end) return true;
    const char* const stop = static_cast<const char*>(
        std::memchr(at, m_delimiters.segmentTerminator, static_cast<std::size_t>(end - at)));
    std::size_t taken = stop == nullptr ? static_cast<std::size_t>(end - at)
                                        : static_cast<std::size_t>(stop - at) + 1;
    // A header may end elsewhere than at the earlier terminator: give it its whole window.
    if (m_pending.size() < x12::kHeaderWindow) {
      taken = std::max(taken, std::min(static_cast<std::size_t>(end - at), x12::kHeaderWindow));
    }
    m_pending.append(at, taken);
    const Scan scanned = scan(m_pending.data(), m_pending.size(), false);
    if (scanned.length == 0) {
      at += taken;
      if (m_pending.size() > kLongestHeldSegment) {
        // Too long to hold: what is held is masked as one segment, the rest as it comes.
        const MaskedSegment masked =
            maskSegmentInPlace(m_pending.data(), m_pending.data() + m_pending.size(), m_delimiters,
                               {m_strict, m_firstSegment});
        m_longMasked =
            !masked.blank && (m_strict || standardListElements(segmentIdentifier(
                                              m_pending, m_delimiters.elementSeparator)) != 0);
        m_long = true;
        m_firstSegment = false;
        ++m_result.unsplitSegments;
        ++m_result.segments;
        const bool written = write(m_pending);
        m_pending.clear();
        if (!written) return false;
        return feedLong(at, end);
      }
      continue;
    }
    maskAndCount(m_pending.data(), scanned);
    if (!write({m_pending.data(), scanned.length})) return false;
    const std::size_t left = m_pending.size() - scanned.length;
    if (left <= taken) {
      at += taken - left;
      m_pending.clear();
    } else {
      // Part of what is left came from earlier blocks; the rest is still in this one.
      m_pending.erase(0, scanned.length);
      m_pending.resize(left - taken);
    }
  }
  return true;
}

bool DeidentifyStream::feed(char* data, std::size_t size) {
  char* at = data;
  char* const end = data + size;
  if (m_long && !feedLong(at, end)) return false;
  if (!m_long && !feedPending(at, end)) return false;
  if (m_long) return true;
  char* flushed = at;
  while (at < end && m_pending.empty()) {
    const Scan scanned = scan(at, static_cast<std::size_t>(end - at), false);
    if (scanned.length == 0) {
      m_pending.assign(at, end);
      break;
    }
    maskAndCount(at, scanned);
    at += scanned.length;
  }
  return write({flushed, static_cast<std::size_t>(at - flushed)});
}

bool DeidentifyStream::finish() {
  if (m_long) {
    m_long = false;
    return true;
  }
  std::size_t at = 0;
  while (at < m_pending.size()) {
    const Scan scanned = scan(m_pending.data() + at, m_pending.size() - at, true);
    if (maskAndCount(m_pending.data() + at, scanned) &&
        !write({m_pending.data() + at, scanned.length})) {
      return false;
    }
    at += scanned.length;
  }
  m_pending.clear();
  return true;
}

}  // namespace vellumar::utilities
