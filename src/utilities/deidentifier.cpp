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

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \r\n";
  // A byte-order mark before the header belongs to no identifier, so the header's rule holds.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The masked elements of a segment, by its trimmed identifier.
std::uint64_t maskedElements(std::string_view identifier, bool strict) {
  identifier = trimmed(identifier);
  for (const MaskRule& rule : kRules) {
    if (identifier.substr(0, rule.identifier.size()) != rule.identifier) continue;
    return rule.designed | (strict ? rule.strict : 0);
  }
  return 0;
}

void maskBytes(char* at, char* end, char keep, bool strict) {
  for (; at < end; ++at) {
    const unsigned char byte = static_cast<unsigned char>(*at);
    if (*at == keep) continue;
    if (byte >= '0' && byte <= '9') {
      *at = '0';
    } else if (byte >= 'A' && byte <= 'Z') {
      *at = 'X';
    } else if (byte >= 'a' && byte <= 'z') {
      *at = 'x';
    } else if (strict && byte >= 0x80) {
      *at = 'X';
    }
  }
}

bool isLineSpace(char byte) {
  return byte == ' ' || byte == '\r' || byte == '\n';
}

// Masks a stream of X12 bytes in place, block after block: a segment or element may straddle
// blocks, so the walk keeps its place between calls.
class StreamMasker {
 public:
  // With `fileStart`, the first segment is the file's ISA.
  StreamMasker(const x12::Delimiters& delimiters, bool strict, bool fileStart)
      : m_delimiters(delimiters), m_strict(strict), m_firstSegment(fileStart) {}

  // Masks bytes [at, end) in place; returns the number of segments that ended in them.
  std::uint64_t mask(char* at, char* end) {
    std::uint64_t ended = 0;
    while (at < end) {
      char* terminator = static_cast<char*>(
          std::memchr(at, m_delimiters.segmentTerminator, static_cast<std::size_t>(end - at)));
      char* stop = terminator != nullptr ? terminator : end;
      walkSegmentPart(at, stop);
      if (terminator == nullptr) break;
      endSegment();
      ++ended;
      at = terminator + 1;
    }
    return ended;
  }

  // True while the current segment has shown only blanks and line breaks.
  bool segmentIsBlank() const { return m_blankSoFar; }

 private:
  void walkSegmentPart(char* at, char* end) {
    if (m_blankSoFar) {
      m_blankSoFar = std::all_of(at, end, isLineSpace);
    }
    while (at < end) {
      char* separator = static_cast<char*>(
          std::memchr(at, m_delimiters.elementSeparator, static_cast<std::size_t>(end - at)));
      char* stop = separator != nullptr ? separator : end;
      if (m_element == 0) {
        // Only the identifier's beginning decides; a long one need not be kept whole.
        const std::size_t room = kIdentifierRoom - m_identifier.size();
        m_identifier.append(at, std::min(room, static_cast<std::size_t>(stop - at)));
      } else if (m_maskCurrent) {
        maskBytes(at, stop, m_delimiters.subElementSeparator, m_strict);
      }
      if (separator == nullptr) break;
      startElement();
      at = separator + 1;
    }
  }

  void startElement() {
    if (m_element == 0) {
      // The file's first segment, its ISA, is copied as it stands unless strict.
      m_rule = (m_firstSegment && !m_strict) ? 0 : maskedElements(m_identifier, m_strict);
    }
    ++m_element;
    m_maskCurrent = m_element >= 64 ? m_rule == kAllElements : ((m_rule >> m_element) & 1) != 0;
  }

  void endSegment() {
    m_identifier.clear();
    m_element = 0;
    m_maskCurrent = false;
    m_rule = 0;
    m_firstSegment = false;
    m_blankSoFar = true;
  }

  static constexpr std::size_t kIdentifierRoom = 32;
  x12::Delimiters m_delimiters;
  bool m_strict;
  std::string m_identifier;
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
