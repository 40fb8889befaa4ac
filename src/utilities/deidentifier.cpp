#include "utilities/deidentifier.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>

#include "shell/trace.h"
#include "utilities/block_reader.h"
#include "x12/interchange_header.h"

namespace vellumar::utilities {
namespace {

using shell::trace;
using shell::traceErrorNumber;

constexpr std::uint64_t kAllElements = ~std::uint64_t{0};

constexpr std::uint64_t elements(std::initializer_list<int> positions) {
  std::uint64_t bits = 0;
  for (int position : positions) bits |= std::uint64_t{1} << position;
  return bits;
}

// The masked elements per segment identifier (compared by its beginning), as bit sets of X12
// positions: the designed list, and what strict mode masks in addition.
struct MaskRule {
  std::string_view identifier;
  std::uint64_t designed;
  std::uint64_t strict;
};

constexpr std::array kRules = {
    MaskRule{"NM1", elements({3, 4, 5, 9}), elements({6, 7, 12})},
    MaskRule{"N3", kAllElements, 0},
    MaskRule{"N4", kAllElements, 0},
    MaskRule{"REF", elements({2}), 0},
    MaskRule{"PER", elements({2, 4}), elements({6, 8})},
    MaskRule{"SBR", elements({4}), 0},
    MaskRule{"CLM", elements({1}), 0},
    MaskRule{"CLP", elements({6}), elements({1, 7})},
    MaskRule{"ISA", 0, elements({6, 8})},
    MaskRule{"GS", 0, elements({2, 3})},
    MaskRule{"N1", 0, elements({2, 4})},
    MaskRule{"N2", 0, kAllElements},
    MaskRule{"DMG", 0, elements({2})},
    MaskRule{"DTP", 0, elements({3})},
    MaskRule{"DTM", 0, elements({2, 3, 6})},
};

bool isLineSpace(char byte) {
  return byte == ' ' || byte == '\r' || byte == '\n';
}

std::string_view trimmed(std::string_view text) {
  // A byte-order mark before the header belongs to no identifier, so the header's rule holds.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (!text.empty() && text[0] == kByteOrderMark[0] && text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  while (!text.empty() && isLineSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isLineSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool beginsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    if (text[k] != prefix[k]) return false;
  }
  return true;
}

// Per first letter, the rules whose identifier begins with it (bit k: kRules[k]), so most
// segments are told apart by one look-up.
constexpr auto kRulesByInitial = [] {
  std::array<std::uint16_t, 256> rules{};
  for (std::size_t k = 0; k < kRules.size(); ++k) {
    rules[static_cast<unsigned char>(kRules[k].identifier[0])] |=
        static_cast<std::uint16_t>(1u << k);
  }
  return rules;
}();
static_assert(kRules.size() <= 16);

// The masked elements of a segment, by its trimmed identifier.
inline std::uint64_t maskedElements(std::string_view identifier, bool strict) {
  if (identifier.empty()) return 0;
  // Blanks after the identifier cannot change whether a rule's identifier begins it, so only
  // an identifier with something before it needs trimming.
  if (isLineSpace(identifier[0]) || identifier[0] == '\xEF') identifier = trimmed(identifier);
  if (identifier.empty()) return 0;
  for (unsigned rules = kRulesByInitial[static_cast<unsigned char>(identifier[0])]; rules != 0;
       rules &= rules - 1) {
    const MaskRule& rule = kRules[static_cast<std::size_t>(__builtin_ctz(rules))];
    if (beginsWith(identifier, rule.identifier)) return rule.designed | (strict ? rule.strict : 0);
  }
  return 0;
}

// What each byte becomes when masked: digits "0", letters "X" or "x", the rest unchanged; in
// strict mode bytes outside ASCII "X" too.
using MaskTable = std::array<char, 256>;
constexpr MaskTable maskTable(bool strict) {
  MaskTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    char shown = static_cast<char>(byte);
    if (byte >= '0' && byte <= '9') shown = '0';
    if (byte >= 'A' && byte <= 'Z') shown = 'X';
    if (byte >= 'a' && byte <= 'z') shown = 'x';
    if (strict && byte >= 0x80) shown = 'X';
    table[static_cast<std::size_t>(byte)] = shown;
  }
  return table;
}
constexpr MaskTable kDesignedMask = maskTable(false);
constexpr MaskTable kStrictMask = maskTable(true);

void maskBytes(char* at, char* end, char keep, bool strict) {
  const MaskTable& table = strict ? kStrictMask : kDesignedMask;
  for (; at < end; ++at) {
    if (*at != keep) *at = table[static_cast<unsigned char>(*at)];
  }
}

// Masks a stream of X12 bytes in place, block after block: a segment or element may straddle
// blocks, so the walk keeps its place between calls.
class StreamMasker {
 public:
  // With `fileStart`, the first segment is the file's ISA.
  StreamMasker(const x12::Delimiters& delimiters, bool strict, bool fileStart)
      : m_delimiters(delimiters), m_strict(strict), m_firstSegment(fileStart) {}

  // Masks bytes [at, end) in place; returns the number of segments that ended in them. A
  // segment that masks nothing is passed over with one search for its terminator; the identifier
  // and a masked segment's bytes are walked one by one.
  std::uint64_t mask(char* at, char* const end) {
    const char terminator = m_delimiters.segmentTerminator;
    const char separator = m_delimiters.elementSeparator;
    std::uint64_t ended = 0;
    while (at < end) {
      if (m_element == 0) {
        for (; at < end && *at != terminator && *at != separator; ++at) {
          if (m_blankSoFar && !isLineSpace(*at)) m_blankSoFar = false;
          if (m_identifierLength < kIdentifierRoom) m_identifier[m_identifierLength++] = *at;
        }
        if (at == end) break;
        if (*at != terminator) {
          if (!isLineSpace(separator)) m_blankSoFar = false;
          startElement();
          ++at;
          continue;
        }
      } else if (m_rule == 0) {
        char* const stop =
            static_cast<char*>(std::memchr(at, terminator, static_cast<std::size_t>(end - at)));
        if (stop == nullptr) {
          if (m_blankSoFar) m_blankSoFar = std::all_of(at, end, isLineSpace);
          break;
        }
        at = stop;
      } else {
        at = maskElements(at, end);
        if (at == end) break;
      }
      // At the segment's terminator.
      endSegment();
      ++ended;
      ++at;
    }
    return ended;
  }

  // True while the current segment has shown only blanks and line breaks.
  bool segmentIsBlank() const { return m_blankSoFar; }

 private:
  // Masks the listed elements from `at` to the segment's terminator or `end`; gives where it
  // stopped. Once no later element is listed, the rest is passed over at once.
  char* maskElements(char* at, char* const end) {
    const char separator = m_delimiters.elementSeparator;
    const char keep = m_delimiters.subElementSeparator;
    const MaskTable& table = m_strict ? kStrictMask : kDesignedMask;
    char* stop = static_cast<char*>(
        std::memchr(at, m_delimiters.segmentTerminator, static_cast<std::size_t>(end - at)));
    if (stop == nullptr) stop = end;
    while (at < stop) {
      if (m_maskCurrent) {
        for (; at < stop && *at != separator; ++at) {
          if (*at != keep) *at = table[static_cast<unsigned char>(*at)];
        }
      } else if (!laterElementMasked()) {
        return stop;
      } else {
        while (at < stop && *at != separator) ++at;
      }
      if (at < stop) {
        startElement();
        ++at;
      }
    }
    return stop;
  }

  // Whether an element after the current one is masked.
  bool laterElementMasked() const {
    return m_element >= 63 ? m_rule == kAllElements : (m_rule >> (m_element + 1)) != 0;
  }

  void startElement() {
    if (m_element == 0) {
      // The file's first segment, its ISA, is copied as it stands unless strict.
      m_rule =
          (m_firstSegment && !m_strict)
              ? 0
              : maskedElements(std::string_view(m_identifier.data(), m_identifierLength), m_strict);
    }
    ++m_element;
    m_maskCurrent = m_element >= 64 ? m_rule == kAllElements : ((m_rule >> m_element) & 1) != 0;
  }

  void endSegment() {
    m_identifierLength = 0;
    m_element = 0;
    m_maskCurrent = false;
    m_rule = 0;
    m_firstSegment = false;
    m_blankSoFar = true;
  }

  static constexpr std::size_t kIdentifierRoom = 32;
  x12::Delimiters m_delimiters;
  bool m_strict;
  std::array<char, kIdentifierRoom> m_identifier{};
  std::size_t m_identifierLength = 0;
  int m_element = 0;
  std::uint64_t m_rule = 0;
  bool m_maskCurrent = false;
  bool m_firstSegment;
  bool m_blankSoFar = true;
};

}  // namespace

std::filesystem::path deidentifiedPath(const std::filesystem::path& input) {
  return input.parent_path() / (std::string(kDeidentifiedPrefix) + input.filename().string());
}

std::string replaceQuestion(const std::filesystem::path& output) {
  return "Replace " + output.string() + "?";
}

std::string maskText(std::string_view text, char subElementSeparator, bool strict) {
  std::string masked(text);
  maskBytes(masked.data(), masked.data() + masked.size(), subElementSeparator, strict);
  return masked;
}

bool isMaskedElement(std::string_view identifier, int element, bool strict) {
  if (element < 1) return false;
  const std::uint64_t rule = maskedElements(identifier, strict);
  return element >= 64 ? rule == kAllElements : ((rule >> element) & 1) != 0;
}

std::string maskSegment(std::string_view segment, const x12::Delimiters& delimiters, bool strict) {
  if (!segment.empty() && segment.back() == delimiters.segmentTerminator) segment.remove_suffix(1);
  std::string masked(segment);
  StreamMasker(delimiters, strict, false).mask(masked.data(), masked.data() + masked.size());
  return masked;
}

DeidentifyResult deidentifyFile(const std::string& path, const OutputSink& sink,
                                shell::Progress& progress, const DeidentifyOptions& options) {
  DeidentifyResult result;
  progress.open("Parsing File " + path, "Please Wait..");
  BlockReader reader(path, options.blockSize);
  if (!reader.isOpen()) {
    trace("Cfile <ERROR> FC-Open Read #" + traceErrorNumber(reader.openError()));
    progress.close();
    result.status = DeidentifyStatus::MissingInput;
    return result;
  }
  const x12::Delimiters delimiters = x12::detectDelimiters(path, options.isaOffset).delimiters;
  StreamMasker masker(delimiters, options.strict, true);
  // Blanks and line breaks after the last terminator are held back: when the file ends there,
  // they are left out of the copy; anything else is a last segment and is written.
  std::string held;
  auto write = [&](std::string_view bytes) {
    if (bytes.empty()) return true;
    if (!sink(bytes)) {
      trace("Cfile <ERROR> FC-Open Read #" + traceErrorNumber(errno));
      result.status = DeidentifyStatus::WriteFailed;
      return false;
    }
    result.bytes += bytes.size();
    return true;
  };
  while (true) {
    std::span<char> block = reader.next();
    if (block.empty()) break;
    result.segments += masker.mask(block.data(), block.data() + block.size());
    const std::string_view bytes(block.data(), block.size());
    const std::size_t lastTerminator = bytes.rfind(delimiters.segmentTerminator);
    std::string_view tail = bytes;
    if (lastTerminator != std::string_view::npos) {
      if (!write(held) || !write(bytes.substr(0, lastTerminator + 1))) break;
      held.clear();
      tail = bytes.substr(lastTerminator + 1);
    }
    if (masker.segmentIsBlank()) {
      held.append(tail);
    } else {
      if (!write(held) || !write(tail)) break;
      held.clear();
    }
    progress.setPercent(percentRead(reader));
    if (progress.cancelRequested()) {
      result.status = DeidentifyStatus::Cancelled;
      break;
    }
  }
  if (result.status == DeidentifyStatus::Written && reader.readError() != 0) {
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(reader.readError()));
    result.status = DeidentifyStatus::ReadFailed;
  }
  // A last segment without its terminator has been written already unless it was blank.
  if (result.status == DeidentifyStatus::Written && !masker.segmentIsBlank()) ++result.segments;
  progress.close();
  return result;
}

}  // namespace vellumar::utilities
