/*
 * Copies an HL7 file to a sink while overwriting the fields its rule table names, byte for byte,
 * so no offset or length changes. The file is held whole in memory and walked line by line; a
 * header line sets the delimiters for the segments after it, and each line is masked where it
 * lies. The segment masker numbers the fields, asks the rule table about each and hands the field
 * to one of two rewriters, full masking or reduction to the year. Finished stretches go to the
 * sink in order, and a report counts the changed fields as they are met.
 */
#include "hl7/hl7_deidentifier.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <memory>

#include "hl7/hl7_field_parts.h"
#include "hl7/hl7_tables.h"
#include "shell/trace.h"
#include "x12/mapped_file.h"

namespace vellumar::hl7 {
namespace {

// One field to change. A strictOnly rule is ignored in an ordinary run, and here each Year rule is
// strictOnly, so an ordinary run never shortens a date. PID-7 has a Mask rule, so 19800512 becomes
// 00000000 in both modes.
struct Rule {
  std::string_view identifier;
  std::uint8_t field;
  bool strictOnly;
  MaskKind kind;
};

constexpr MaskKind kMask = MaskKind::Mask;
constexpr MaskKind kYear = MaskKind::Year;

// Sorted by identifier, then field. The person's own identifiers, those of their next of kin,
// guarantor and insured, and the visit's numbers; strict adds the rest of what identifies them.
constexpr std::array kRules = {
    Rule{"EVN", 2, true, kYear},   Rule{"EVN", 6, true, kYear},   Rule{"GT1", 2, false, kMask},
    Rule{"GT1", 3, false, kMask},  Rule{"GT1", 4, false, kMask},  Rule{"GT1", 5, false, kMask},
    Rule{"GT1", 6, false, kMask},  Rule{"GT1", 7, false, kMask},  Rule{"GT1", 8, false, kMask},
    Rule{"GT1", 12, false, kMask}, Rule{"GT1", 13, true, kYear},  Rule{"GT1", 14, true, kYear},
    Rule{"GT1", 16, false, kMask}, Rule{"GT1", 17, false, kMask}, Rule{"GT1", 18, false, kMask},
    Rule{"GT1", 19, false, kMask}, Rule{"GT1", 24, true, kYear},  Rule{"GT1", 29, false, kMask},
    Rule{"GT1", 42, false, kMask}, Rule{"GT1", 45, false, kMask}, Rule{"GT1", 46, false, kMask},
    Rule{"GT1", 56, false, kMask}, Rule{"IN1", 8, true, kMask},   Rule{"IN1", 10, false, kMask},
    Rule{"IN1", 11, false, kMask}, Rule{"IN1", 16, false, kMask}, Rule{"IN1", 18, false, kMask},
    Rule{"IN1", 19, false, kMask}, Rule{"IN1", 36, false, kMask}, Rule{"IN1", 44, false, kMask},
    Rule{"IN1", 49, false, kMask}, Rule{"IN1", 52, false, kMask}, Rule{"IN2", 1, false, kMask},
    Rule{"IN2", 2, false, kMask},  Rule{"IN2", 3, false, kMask},  Rule{"IN2", 6, false, kMask},
    Rule{"IN2", 7, false, kMask},  Rule{"IN2", 8, false, kMask},  Rule{"IN2", 9, false, kMask},
    Rule{"IN2", 10, false, kMask}, Rule{"IN2", 26, false, kMask}, Rule{"IN2", 40, false, kMask},
    Rule{"IN2", 49, false, kMask}, Rule{"IN2", 50, false, kMask}, Rule{"IN2", 52, false, kMask},
    Rule{"IN2", 53, false, kMask}, Rule{"IN2", 61, false, kMask}, Rule{"IN2", 63, false, kMask},
    Rule{"IN2", 64, false, kMask}, Rule{"MRG", 1, false, kMask},  Rule{"MRG", 2, false, kMask},
    Rule{"MRG", 3, false, kMask},  Rule{"MRG", 4, false, kMask},  Rule{"MRG", 5, false, kMask},
    Rule{"MRG", 6, false, kMask},  Rule{"MRG", 7, false, kMask},  Rule{"MSH", 7, true, kYear},
    Rule{"NK1", 2, false, kMask},  Rule{"NK1", 4, false, kMask},  Rule{"NK1", 5, false, kMask},
    Rule{"NK1", 6, false, kMask},  Rule{"NK1", 8, true, kYear},   Rule{"NK1", 9, true, kYear},
    Rule{"NK1", 12, false, kMask}, Rule{"NK1", 16, false, kMask}, Rule{"NK1", 26, false, kMask},
    Rule{"NK1", 30, false, kMask}, Rule{"NK1", 31, false, kMask}, Rule{"NK1", 32, false, kMask},
    Rule{"NK1", 33, false, kMask}, Rule{"NK1", 37, false, kMask}, Rule{"NK1", 38, false, kMask},
    Rule{"OBR", 7, true, kYear},   Rule{"OBR", 8, true, kYear},   Rule{"OBX", 14, true, kYear},
    Rule{"ORC", 9, true, kYear},   Rule{"PID", 2, false, kMask},  Rule{"PID", 3, false, kMask},
    Rule{"PID", 4, false, kMask},  Rule{"PID", 5, false, kMask},  Rule{"PID", 6, false, kMask},
    Rule{"PID", 7, false, kMask},  Rule{"PID", 9, false, kMask},  Rule{"PID", 11, false, kMask},
    Rule{"PID", 12, true, kMask},  Rule{"PID", 13, false, kMask}, Rule{"PID", 14, false, kMask},
    Rule{"PID", 18, false, kMask}, Rule{"PID", 19, false, kMask}, Rule{"PID", 20, false, kMask},
    Rule{"PID", 21, false, kMask}, Rule{"PID", 23, false, kMask}, Rule{"PID", 29, true, kYear},
    Rule{"PID", 33, true, kYear},  Rule{"PV1", 5, false, kMask},  Rule{"PV1", 7, true, kMask},
    Rule{"PV1", 8, true, kMask},   Rule{"PV1", 9, true, kMask},   Rule{"PV1", 17, true, kMask},
    Rule{"PV1", 19, false, kMask}, Rule{"PV1", 44, true, kYear},  Rule{"PV1", 45, true, kYear},
    Rule{"PV1", 50, false, kMask}, Rule{"PV1", 52, true, kMask},
};

// Lets a segment without rules be left after one look at the table instead of one look for each of
// its fields. It ignores strictOnly, so an EVN passes here in an ordinary run and then has every
// field refused by isMaskedField.
bool hasRules(std::string_view identifier) {
  return std::any_of(kRules.begin(), kRules.end(),
                     [identifier](const Rule& rule) { return rule.identifier == identifier; });
}

// A delimiter the message does not declare comes back as a zero byte; callers that must not treat
// zero as a real character test for it.
char firstOf(const std::string& delimiter) {
  return delimiter.empty() ? '\0' : delimiter.front();
}

// The escape character is not in this list because maskValue deals with it before asking.
bool isDelimiter(char c, const Hl7Delimiters& delimiters) {
  return c == firstOf(delimiters.field) || c == firstOf(delimiters.component) ||
         c == firstOf(delimiters.repetition) || c == firstOf(delimiters.subcomponent);
}

// A name in any script is a name: every byte outside ASCII becomes "X" too.
char maskedCharacter(char c) {
  if (c >= '0' && c <= '9') return '0';
  if (c >= 'A' && c <= 'Z') return 'X';
  if (c >= 'a' && c <= 'z') return 'x';
  // This works on bytes, not characters: a two-byte UTF-8 letter becomes "XX", which keeps the
  // field's length.
  if ((static_cast<unsigned char>(c) & 0x80) != 0) return 'X';
  return c;
}

// Masks [at, end) of one field. Delimiters stay, so do escape sequences but for the bytes of
// \Xhh\, which would spell the value out.
void maskValue(char* at, char* end, const Hl7Delimiters& delimiters) {
  const char escape = firstOf(delimiters.escape);
  while (at < end) {
    if (escape != '\0' && *at == escape) {
      char* close = std::find(at + 1, end, escape);
      // An escape character without a partner in this field is left as it is, and masking goes on
      // with the very next byte, so the text after it is not spared.
      if (close == end) {
        ++at;
        continue;
      }
      if (at + 1 < close && at[1] == 'X') {
        for (char* digit = at + 2; digit + 1 < close; digit += 2) {
          digit[0] = '5';
          digit[1] = '8';
        }
      }
      at = close + 1;
      continue;
    }
    if (!isDelimiter(*at, delimiters)) *at = maskedCharacter(*at);
    ++at;
  }
}

// A date kept to its year in every repetition: the four digits of the year stay, month and day
// become 01 and the time's digits 0; everything after the first component stays.
void reduceToYear(char* at, char* end, const Hl7Delimiters& delimiters) {
  const char component = firstOf(delimiters.component);
  const char repetition = firstOf(delimiters.repetition);
  // Counts the digits seen in the current repetition, not the bytes, so signs and points do not
  // shift the positions. 19800512143000-0500 becomes 19800101000000-0000: digits 0 to 3 stay, 4 to
  // 7 become 0101, and the rest become 0, those of the zone offset included.
  std::size_t digit = 0;
  bool inFirstComponent = true;
  for (; at < end; ++at) {
    // The next repetition is a date of its own, so its first four digits are again a year to keep.
    if (*at == repetition) {
      digit = 0;
      inFirstComponent = true;
      continue;
    }
    if (*at == component) inFirstComponent = false;
    if (!inFirstComponent || *at < '0' || *at > '9') continue;
    // Even positions (4 and 6) take 0 and odd ones (5 and 7) take 1, which gives month 01 and day
    // 01. A value that holds just a year has no such digits and stays unchanged.
    if (digit >= 4 && digit < 8) *at = (digit % 2 == 0) ? '0' : '1';
    if (digit >= 8) *at = '0';
    ++digit;
  }
}

bool isHeader(std::string_view text) {
  return text.starts_with("MSH") || text.starts_with("FHS") || text.starts_with("BHS");
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The table holds at most one rule for an identifier and field, so the first match decides. `kind`
// may be null, and it is written only when the answer is true.
bool isMaskedField(std::string_view identifier, std::size_t field, bool strict, MaskKind* kind) {
  for (const Rule& rule : kRules) {
    if (rule.identifier != identifier || rule.field != field) continue;
    if (rule.strictOnly && !strict) return false;
    if (kind != nullptr) *kind = rule.kind;
    return true;
  }
  return false;
}

// Adds one changed field to its entry, or opens an entry at the end, which gives the order of
// first meeting. The search is linear, but the list cannot outgrow the rule table. The kind is
// stored once because a field has a single rule.
void Hl7MaskReport::count(std::string_view identifier, std::size_t field, MaskKind kind) {
  for (Hl7MaskCount& entry : m_counts) {
    if (entry.field == field && entry.identifier == identifier) {
      ++entry.values;
      return;
    }
  }
  m_counts.push_back({std::string(identifier), field, kind, 1});
}

std::vector<std::string> Hl7MaskReport::lines(std::size_t version) const {
  std::vector<std::string> lines;
  for (const Hl7MaskCount& entry : m_counts) {
    std::string line = entry.identifier + "-" + std::to_string(entry.field) + "\t";
    line += fieldDefinition(entry.identifier, entry.field, version).name;
    line += "\t" + std::to_string(entry.values);
    line += entry.kind == MaskKind::Year ? " reduced to the year" : " masked";
    lines.push_back(std::move(line));
  }
  return lines;
}

void maskSegmentInPlace(char* segment, std::size_t length, const Hl7Delimiters& delimiters,
                        bool strict, Hl7MaskReport& report) {
  const char separator = firstOf(delimiters.field);
  // Without a field separator, or with fewer than three bytes, there is no field to number; the
  // empty line between CR and LF ends here too.
  if (separator == '\0' || length < 3) return;
  const std::string_view identifier(segment, 3);
  if (!hasRules(identifier)) return;
  char* const end = segment + length;
  // Starts at the first separator, so the identifier is never rewritten.
  char* at = std::find(segment, end, separator);
  // Field numbers as HL7 counts them: MSH-1 is the separator, so MSH's next piece is field 2.
  std::size_t field = isHeader(identifier) ? 1 : 0;
  while (at < end) {
    ++field;
    char* const start = at + 1;
    char* const stop = std::find(start, end, separator);
    MaskKind kind = MaskKind::Mask;
    // Empty fields are neither changed nor counted. A field that repeats adds one to the report,
    // not one for each repetition.
    if (stop > start && isMaskedField(identifier, field, strict, &kind)) {
      if (kind == MaskKind::Year) {
        reduceToYear(start, stop, delimiters);
      } else {
        maskValue(start, stop, delimiters);
      }
      report.count(identifier, field, kind);
    }
    // `stop` is the separator before the next field, or the end of the segment, which ends the
    // loop.
    at = stop;
  }
}

Hl7DeidentifyResult deidentifyHl7File(const std::string& path, const Hl7OutputSink& sink,
                                      shell::Progress& progress, bool strict) {
  Hl7DeidentifyResult result;
  progress.open("Parsing File " + path, "Please Wait..");
  std::shared_ptr<x12::TextStore> store = x12::mapWholeFile(path);
  if (store == nullptr) {
    // Empty, or not a file that maps: read it whole.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      shell::trace("Cfile <ERROR> FC-Open Read #" + shell::traceErrorNumber(errno));
      progress.close();
      result.status = Hl7DeidentifyStatus::MissingInput;
      return result;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are copied into a store of the same type as a mapped file's, so the walk below has
    // one form for both. An empty file gives an empty store: the sink is not called and the status
    // stays Written.
    store = std::make_shared<x12::TextStore>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), store->data());
    store->setSize(bytes.size());
  }
  char* const base = store->data();
  char* const end = base + store->size();
  char* written = base;  // bytes before this went to the sink
  // These delimiters hold for segments that come before any header line.
  Hl7Delimiters delimiters = readDelimiters("MSH|^~\\&");
  bool versionKnown = false;
  // Output and the progress check happen about once per mebibyte rather than once per line.
  constexpr std::size_t kReport = std::size_t{1} << 20;
  char* nextReport = base + kReport;
  for (char* line = base; line < end;) {
    // Either CR or LF ends a line. A CR LF pair therefore gives the line and then an empty one,
    // and both bytes reach the sink.
    char* lineEnd = line;
    while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
    char* segment = line;
    // What senders put before a segment: MLLP frame bytes, a byte-order mark.
    while (segment < lineEnd) {
      if (static_cast<unsigned char>(*segment) < 32) {
        ++segment;
      } else if (std::string_view(segment, static_cast<std::size_t>(lineEnd - segment))
                     .starts_with(kByteOrderMark)) {
        segment += kByteOrderMark.size();
      } else {
        break;
      }
    }
    // The skipped bytes are kept out of the segment so that its identifier starts at the first
    // byte, but they still go to the sink, since `written` lies at or before them.
    const std::string_view text(segment, static_cast<std::size_t>(lineEnd - segment));
    std::string upper(text.substr(0, 3));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (isHeader(upper) && text.size() > 3) {
      // The new delimiters stay in force until the next header, so a file may hold messages with
      // different ones. The size test makes sure there is a character after the identifier to
      // serve as separator.
      delimiters = readDelimiters(text);
      // The first MSH settles the version, even when its field 12 is empty. It plays no part in
      // the masking.
      if (!versionKnown && upper == "MSH") {
        const std::string_view declared =
            pieceOf(segmentField(text, 12, delimiters), 1, firstOf(delimiters.component));
        result.version = nearestVersion(declared);
        versionKnown = true;
      }
    }
    // This must come before the stretch is handed to the sink, because the masking is done in the
    // same memory.
    maskSegmentInPlace(segment, text.size(), delimiters, strict, result.report);
    line = lineEnd + (lineEnd < end ? 1 : 0);
    // `line` stands at the start of a line or at the end of the data, so no segment is split or
    // sent out before it is masked. The second test sends the last, shorter stretch.
    if (line >= nextReport || line >= end) {
      // The unchanged stretches and the masked segments go out together, as they lie.
      if (!sink(std::string_view(written, static_cast<std::size_t>(line - written)))) {
        progress.close();
        result.status = Hl7DeidentifyStatus::WriteFailed;
        return result;
      }
      result.bytes += static_cast<std::uint64_t>(line - written);
      written = line;
      nextReport = line + kReport;
      if (progress.stopRequested(static_cast<std::size_t>(line - base), store->size())) {
        progress.close();
        result.status = Hl7DeidentifyStatus::Cancelled;
        return result;
      }
    }
  }
  progress.close();
  return result;
}

}  // namespace vellumar::hl7
