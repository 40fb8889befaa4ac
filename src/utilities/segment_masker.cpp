#include "utilities/segment_masker.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "utilities/date_mask.h"
#include "utilities/segment_catalogue.h"

namespace vellumar::utilities {
namespace {

constexpr std::uint64_t kAllElements = ~std::uint64_t{0};

constexpr std::uint64_t elements(std::initializer_list<int> positions) {
  std::uint64_t bits = 0;
  for (int position : positions) bits |= std::uint64_t{1} << position;
  return bits;
}

// The standard list: segment identifier (compared by its beginning) and its masked elements.
struct ListedSegment {
  std::string_view identifier;
  std::uint64_t masked;
};
constexpr std::array kStandardList = {
    ListedSegment{"NM1", elements({3, 4, 5, 9})},
    ListedSegment{"N3", kAllElements},
    ListedSegment{"N4", kAllElements},
    ListedSegment{"REF", elements({2})},
    ListedSegment{"PER", elements({2, 4})},
    ListedSegment{"SBR", elements({4})},
    ListedSegment{"CLM", elements({1})},
    ListedSegment{"CLP", elements({6})},
};

bool isLineBreak(char byte) {
  return byte == '\r' || byte == '\n';
}

bool isLineSpace(char byte) {
  return byte == ' ' || isLineBreak(byte);
}

bool isMasked(std::uint64_t rule, std::size_t element) {
  return element >= 64 ? rule == kAllElements : ((rule >> element) & 1) != 0;
}

// What each byte becomes when masked as text.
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
constexpr MaskTable kStandardMask = maskTable(false);
constexpr MaskTable kStrictMask = maskTable(true);

// A short value without its line breaks: a date format qualifier.
class Qualifier {
 public:
  void set(const char* begin, const char* end) {
    m_length = 0;
    for (; begin < end && m_length < m_text.size(); ++begin) {
      if (!isLineBreak(*begin)) m_text[m_length++] = *begin;
    }
  }
  std::string_view text() const { return {m_text.data(), m_length}; }

 private:
  std::array<char, 8> m_text{};
  std::size_t m_length = 0;
};

// Masks one value (an element or a component) by its kind.
void maskByKind(char* begin, char* end, char kind, const Qualifier& before, char keep) {
  switch (static_cast<ElementKind>(kind)) {
    case ElementKind::Other:
      return;
    case ElementKind::Date:
      return maskDate(begin, end, {}, false);
    case ElementKind::Time:
      return maskDate(begin, end, {}, true);
    case ElementKind::DatePeriod:
      return maskDate(begin, end, before.text(), false);
    default:
      return maskTextInPlace(begin, end, keep, true);
  }
}

constexpr std::string_view kLikelySeparators = ":^>|\\";

// Masks an element by the catalogue's kinds: one kind for the whole element (each of its
// components when it has them), or one per component of a composite.
void maskElementByKinds(char* begin, char* end, std::string_view kinds, const Qualifier& before,
                        char keep) {
  if (kinds.size() == 1 && (kinds[0] == 'N' || kinds[0] == 'A' || kinds[0] == 'I' ||
                            kinds[0] == 'C' || kinds[0] == 'F')) {
    return maskTextInPlace(begin, end, keep, true);
  }
  if (kinds.size() > 1 && std::find(begin, end, keep) == end) {
    // A composite written with another separator than the header's (a file that declares "^"
    // and writes "BH:A1:D8:19261111") is split by the one it uses, so its dates are found.
    const char* used =
        std::find_first_of(begin, end, kLikelySeparators.begin(), kLikelySeparators.end());
    if (used != end) keep = *used;
  }
  Qualifier previous = before;
  std::size_t component = 0;
  char* start = begin;
  for (char* at = begin;; ++at) {
    if (at < end && *at != keep) continue;
    const char kind =
        kinds.size() == 1 ? kinds[0] : (component < kinds.size() ? kinds[component] : '-');
    Qualifier current;
    current.set(start, at);
    maskByKind(start, at, kind, previous, keep);
    previous = current;
    if (at >= end) break;
    start = at + 1;
    ++component;
  }
}

}  // namespace

void maskTextInPlace(char* begin, char* end, char keep, bool strict) {
  const MaskTable& table = strict ? kStrictMask : kStandardMask;
  for (char* at = begin; at < end; ++at) {
    if (*at != keep) *at = table[static_cast<unsigned char>(*at)];
  }
}

std::string segmentIdentifier(std::string_view segment, char elementSeparator) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::size_t separator = segment.find(elementSeparator);
  std::string_view gathered = segment.substr(0, separator);
  std::string identifier;
  for (char byte : gathered) {
    if (!isLineBreak(byte)) identifier.push_back(byte);
  }
  std::string_view text = identifier;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::uint64_t standardListElements(std::string_view identifier) {
  // Every listed identifier begins with C, N, P, R or S: most segments are passed at once.
  if (identifier.empty()) return 0;
  const char initial = identifier[0];
  if (initial != 'N' && initial != 'R' && initial != 'P' && initial != 'S' && initial != 'C') {
    return 0;
  }
  for (const ListedSegment& rule : kStandardList) {
    if (identifier.size() >= rule.identifier.size() && identifier[0] == rule.identifier[0] &&
        identifier.compare(0, rule.identifier.size(), rule.identifier) == 0) {
      return rule.masked;
    }
  }
  return 0;
}

bool matchesRule(std::string_view identifier, bool strict) {
  if (segmentKinds(identifier)) return true;
  return !strict && standardListElements(identifier) != 0;
}

MaskedSegment maskSegmentInPlace(char* begin, char* end, const x12::Delimiters& delimiters,
                                 SegmentMasking masking) {
  MaskedSegment result;
  const char separator = delimiters.elementSeparator;
  const char keep = delimiters.subElementSeparator;
  char* at = begin;
  // The identifier, gathered as the table reads it: line breaks inside it are left out.
  std::array<char, 16> gathered{};
  std::size_t length = 0;
  bool tooLong = false;
  for (; at < end && *at != separator; ++at) {
    if (!isLineSpace(*at)) result.blank = false;
    if (isLineBreak(*at)) continue;
    if (length < gathered.size()) {
      gathered[length++] = *at;
    } else {
      tooLong = true;
    }
  }
  if (at < end) result.blank = false;
  if (result.blank || (masking.firstSegment && !masking.strict)) return result;
  // Most identifiers have nothing around them to trim, and are taken as gathered.
  std::string trimmedCopy;
  std::string_view identifier(gathered.data(), length);
  if (tooLong || length == 0 || identifier.front() == ' ' || identifier.back() == ' ' ||
      identifier.front() == '\xEF') {
    trimmedCopy = tooLong
                      ? segmentIdentifier({begin, static_cast<std::size_t>(at - begin)}, separator)
                      : segmentIdentifier(identifier, separator);
    identifier = trimmedCopy;
  }
  const std::uint64_t listed = standardListElements(identifier);
  const std::optional<std::string_view> kinds =
      masking.strict ? segmentKinds(identifier) : std::nullopt;
  result.unmatched = listed == 0 && !kinds && !matchesRule(identifier, masking.strict);
  if (result.unmatched) result.identifier = std::string(identifier);
  const bool maskAll = masking.strict && result.unmatched;
  if (listed == 0 && !kinds && !maskAll) return result;
  Qualifier before;
  ElementKindsCursor cursor(kinds.value_or(std::string_view{}));
  if (listed == 0 && !maskAll && !cursor.identifyingLeft()) return result;
  std::size_t element = 0;
  while (at < end) {
    // Once no later element is masked, the rest of the segment stays as it is.
    if (!maskAll && (element >= 63 ? listed != kAllElements : (listed >> (element + 1)) == 0) &&
        !cursor.identifyingLeft()) {
      break;
    }
    char* const start = ++at;  // past the separator
    ++element;
    char* const stop =
        static_cast<char*>(std::memchr(start, separator, static_cast<std::size_t>(end - start)));
    at = stop == nullptr ? end : stop;
    Qualifier current;
    if (kinds) current.set(start, at);
    const std::string_view these = cursor.next();
    if (maskAll || isMasked(listed, element)) {
      maskTextInPlace(start, at, keep, masking.strict);
    } else if (kinds && anyIdentifying(these)) {
      maskElementByKinds(start, at, these, before, keep);
    }
    before = current;
  }
  return result;
}

}  // namespace vellumar::utilities
