#pragma once
// How the reader finds segments in a file's bytes, shared by the segment list and the message
// stream: lines, what senders put before a segment, control bytes squeezed out in place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_file.h"
#include "hl7/hl7_tables.h"
#include "shell/progress.h"

namespace vellumar::hl7::detail {

inline constexpr std::size_t kWalkBlock = std::size_t{1} << 20;
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

inline bool isControl(char c) {
  return static_cast<unsigned char>(c) < 32;
}

// The bytes MLLP frames a message with: a vertical tab before it, a file separator after it.
inline bool isMllpFrameByte(char c) {
  return c == '\x0B' || c == '\x1C';
}

// `identifier` (upper case) at the text's start in any letter case.
inline bool upperIs(std::string_view text, std::string_view identifier) {
  if (text.size() < identifier.size()) return false;
  for (std::size_t k = 0; k < identifier.size(); ++k) {
    const char c = text[k];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != identifier[k]) {
      return false;
    }
  }
  return true;
}

// The kind of header a segment is, if any.
inline HeaderKind headerKind(std::string_view segment) {
  if (segment.size() < 3) return HeaderKind::None;
  if (upperIs(segment, "MSH")) return HeaderKind::Message;
  if (upperIs(segment, "FHS") || upperIs(segment, "BHS")) return HeaderKind::BatchHeader;
  if (upperIs(segment, "BTS") || upperIs(segment, "FTS")) return HeaderKind::BatchTrailer;
  return HeaderKind::None;
}

// The first byte below 32 (a line end or another control byte) from `at`, or `end`. Eight bytes
// are tested at once: most segments hold none until their line end.
inline const char* findControlByte(const char* at, const char* end) {
#ifdef __SSE2__
  // Sixteen at once where the processor has the instructions: a byte is below 32 when the larger
  // of it and 31 is 31.
  const __m128i limit = _mm_set1_epi8(31);
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, limit), limit));
    if (below != 0) return at + __builtin_ctz(static_cast<unsigned>(below));
    at += 16;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (end - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (((word - kOnes * 32) & ~word & kHighBits) != 0) break;
    at += 8;
  }
  while (at < end && static_cast<unsigned char>(*at) >= 32) ++at;
  return at;
}

// The dictionary version an MSH declares in MSH-12 (its first component). A file's messages
// mostly declare one version, so the last one looked up is remembered.
class DeclaredVersions {
 public:
  std::size_t of(std::string_view msh) {
    if (msh.size() < 4) return kNewestVersion;
    const std::string_view field = msh.substr(3, 1);
    const std::string_view component = msh.substr(std::min<std::size_t>(msh.size(), 4), 1);
    const std::string_view version = pieceOf(pieceOf(msh, 12, field.empty() ? '\0' : field[0]), 1,
                                             component.empty() ? '\0' : component[0]);
    if (!m_known || version != m_text) {
      m_text.assign(version);
      m_version = nearestVersion(version);
      m_known = true;
    }
    return m_version;
  }

 private:
  bool m_known = false;
  std::string m_text;
  std::size_t m_version = 0;
};

// Walks the lines of [base, base + size): each segment without its line end, with what senders
// put before it (MLLP frame bytes, a byte-order mark) passed over and other control bytes
// squeezed out in place; a line of blanks is empty, a line of frame bytes alone no line. Calls
// visit(start, length, ended) for every line, `ended` false for text after the last line end. With
// a progress, shows the share walked every block (within long lines too); false when cancelled.
template <typename Visit>
bool walkSegments(char* base, std::size_t size, shell::Progress* progress, Visit&& visit) {
  char* const end = base + size;
  char* read = base;
  char* nextReport = base + kWalkBlock;
  auto carryOn = [&](char* at) {
    if (at < nextReport) return true;
    nextReport = at + kWalkBlock;
    if (progress == nullptr) return true;
    progress->setPercent(100.0 * static_cast<double>(at - base) / static_cast<double>(size));
    return !progress->cancelRequested();
  };
  while (read < end) {
    if (!carryOn(read)) return false;
    bool framed = false;  // an MLLP start or end byte before the segment
    while (read < end && !isLineEnd(*read)) {
      if (isControl(*read)) {
        framed = framed || isMllpFrameByte(*read);
        ++read;
      } else if (std::string_view(read, static_cast<std::size_t>(end - read))
                     .starts_with(kByteOrderMark)) {
        read += kByteOrderMark.size();
      } else {
        break;
      }
    }
    // A segment runs to its line end; control bytes inside it are squeezed out in place, so a
    // segment is moved only when it holds one.
    char* const start = read;
    char* write = start;
    char* stop = end;
    while (read < end) {
      char* const limit = std::min(end, std::max(nextReport, read + 1));
      char* control = read + (findControlByte(read, limit) - read);
      if (write != read) std::memmove(write, read, static_cast<std::size_t>(control - read));
      write += control - read;
      read = control;
      if (read == end) break;
      if (read == limit) {
        if (!carryOn(read)) return false;
        continue;
      }
      if (isLineEnd(*read)) {
        stop = read;
        break;
      }
      ++read;  // another control byte: dropped
    }
    const bool ended = stop != end;
    if (ended) read = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
    std::size_t length = static_cast<std::size_t>(write - start);
    if (length > 0 && *start == ' ' && std::all_of(start, write, [](char c) { return c == ' '; })) {
      length = 0;
    }
    // A line of MLLP frame bytes alone (the end frame after the last message) is no segment.
    if (framed && length == 0 && ended) continue;
    visit(start, length, ended);
  }
  return true;
}

}  // namespace vellumar::hl7::detail
