/*
 * Turns a segment into display rows by cutting it at the field separator, numbering the pieces as
 * fields, and looking up each field's name and the meaning of its code. Names and descriptions
 * come from the tables here first and from the versioned dictionary after that. segmentViewLines
 * builds all rows at once, while pieceStarts with segmentViewRow lets a caller build a single one.
 */
#include "hl7/hl7_segment_view.h"

#include <algorithm>
#include <array>
#include <utility>

#include "hl7/hl7_segment_fields.h"
#include "hl7/hl7_tables.h"

namespace vellumar::hl7 {
namespace {

using Texts = std::pair<std::string_view, std::string_view>;

// Searched from the front before the dictionary is asked, so these texts apply whatever version
// the message declares.
constexpr std::array kDescriptions = {
    Texts{"MSH", "Message Header"},
    Texts{"EVN", "Event"},
    Texts{"PID", "Patient Information"},
    Texts{"PV1", "Patient Visit"},
    Texts{"PV2", "Patient Visit"},
    Texts{"DG1", "Diagnosis Information"},
    Texts{"FT1", "Change Information"},
    Texts{"GT1", "Guarnator Information"},
    Texts{"IN1", "Insurance Information"},
    Texts{"IN2", "Insurance Information"},
    Texts{"IN3", "Insurance Information"},
    Texts{"MRG", "Merge Information"},
    Texts{"NK1", "Next of Kin Information"},
    Texts{"NTE", "Notes and Comments"},
    Texts{"OBR", "Order Information"},
    Texts{"OBX", "Observation Information"},
    Texts{"ORC", "Order Common Information"},
    Texts{"PD1", "Patient Demographics"},
    Texts{"PR1", "Procedure Information"},
};

// The viewer's own names of three segments, by index from 1; they win over the dictionary's.
constexpr std::array<std::string_view, 6> kEvnNames = {
    "Event Type Code",   "Date/Time of Event", "Date/Time Planned Event",
    "Event Reason Code", "Operator ID",        "Event Occurred"};

// Position 0 names field 1, as in the other two lists, so an entry put in or taken out shifts the
// name of every field after it.
constexpr std::array<std::string_view, 19> kMshNames = {"Field Separator",
                                                        "Encoding Characters",
                                                        "Sending Application",
                                                        "Sending Facility",
                                                        "Receiving Application",
                                                        "Receiving Facility",
                                                        "Date/Time Of Message",
                                                        "Security",
                                                        "Message Type",
                                                        "Message Control ID",
                                                        "Processing ID",
                                                        "Version ID",
                                                        "Sequence Number",
                                                        "Continuation Pointer",
                                                        "Accept Acknowledgment Type",
                                                        "Application Acknowledgment Type",
                                                        "Country Code",
                                                        "Character Set",
                                                        "Principal Language Of Message"};

constexpr std::array<std::string_view, 30> kPidNames = {
    "Set ID - Patient ID",
    "Patient ID (External ID)",
    "Patient ID (Internal ID)",
    "Alternate Patient ID - PID",
    "Patient Name",
    "Mother\u2019s Maiden Name",  // the typographic apostrophe, in UTF-8
    "Date/Time of Birth",
    "Sex",
    "Patient Alias",
    "Race",
    "Patient Address",
    "County Code",
    "Phone Number - Home",
    "Phone Number - Business",
    "Primary Language",
    "Marital Status",
    "Religion",
    "Patient Account Number",
    "SSN Number - Patient",
    "Driver's License Number - Patient",
    "Mother's Identifier",
    "Ethnic Group",
    "Birth Place",
    "Multiple Birth Indicator",
    "Birth Order",
    "Citizenship",
    "Veterans Military Status",
    "Nationality",
    "Patient Death Date and Time",
    "Patient Death Indicator"};

// The segments the viewer has always listed, named "Segment Name" even where the dictionary
// has no such identifier ("ORB" among them).
constexpr std::array<std::string_view, 19> kListedSegments = {
    "DG1", "EVN", "FT1", "GT1", "IN1", "IN2", "IN3", "MRG", "NK1", "NTE",
    "ORB", "OBX", "ORC", "MSH", "PID", "PD1", "PR1", "PV1", "PV2"};

// An index of 0 or past the end of the list gives an empty name, which sends fieldName on to the
// dictionary: PID 30 is answered here, PID 31 is not.
std::string_view ownName(std::string_view identifier, std::size_t index) {
  auto pick = [index](const auto& names) -> std::string_view {
    return index >= 1 && index <= names.size() ? names[index - 1] : std::string_view();
  };
  if (identifier == "EVN") return pick(kEvnNames);
  if (identifier == "MSH") return pick(kMshNames);
  if (identifier == "PID") return pick(kPidNames);
  return {};
}

// Never cuts: a text already at the width or beyond it comes back unchanged.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::string_view segmentDescription(std::string_view identifier, std::size_t version) {
  for (const auto& [id, text] : kDescriptions) {
    if (id == identifier) return text;
  }
  return dictionarySegmentDescription(identifier, version);
}

std::string fieldName(std::string_view identifier, std::size_t index, std::size_t version) {
  if (index == 0) {
    // Index 0 is the identifier itself; it gets its label when either the fixed list or the
    // dictionary has the segment, and an empty name otherwise.
    const bool listed = std::find(kListedSegments.begin(), kListedSegments.end(), identifier) !=
                        kListedSegments.end();
    return listed || isKnownSegment(identifier) ? "Segment Name" : "";
  }
  // The viewer's own name wins in every version; only the dictionary's answer depends on the
  // version.
  if (std::string_view own = ownName(identifier, index); !own.empty()) return std::string(own);
  return std::string(fieldDefinition(identifier, index, version).name);
}

bool isHeaderSegment(std::string_view identifier) {
  return identifier == "MSH" || identifier == "FHS" || identifier == "BHS";
}

std::string_view segmentIdentifier(std::string_view segment, std::string_view fieldSeparator) {
  return fieldPiece(segment, 1, fieldSeparator);
}

// The row's value is the caller's view, not a copy, so the segment's bytes must outlive the row;
// head and tail own their text.
SegmentViewRow segmentViewRow(std::string_view identifier, std::size_t p, std::string_view value,
                              const Hl7Delimiters& delimiters, std::size_t version) {
  // In a header segment the separator after the identifier is itself field 1, so no piece holds
  // it: MSH piece 1 is index 0 and piece 2 is already index 2. Elsewhere the identifier only
  // shifts the count by one, so PID piece 6 is index 5, "Patient Name".
  const std::size_t index = isHeaderSegment(identifier) ? (p == 1 ? 0 : p) : p - 1;
  SegmentViewRow row{padded(std::to_string(p) + ">", 6), value, {}};
  const std::size_t width = row.head.size() + value.size();
  // With a head of 6 and the value "ADT" the width is 9, so 15 blanks bring the name to column 24.
  // A value of 18 bytes or more gets no blank, and the name follows it directly.
  if (width < 24) row.tail.append(24 - width, ' ');
  row.tail += fieldName(identifier, index, version);
  if (index > 0) {
    // The definition is needed for its code table even when the name shown came from the viewer's
    // own list.
    const FieldDefinition definition = fieldDefinition(identifier, index, version);
    // A coded field's code is its first component of its first repetition.
    std::string_view code = fieldPiece(value, 1, delimiters.repetition);
    // The order matters: "A^B~C" is cut to "A^B" at the repetition and then to "A" at the
    // component. An empty delimiter leaves the text whole.
    code = fieldPiece(code, 1, delimiters.component);
    std::string_view meaning = codeDescription(definition.table, code);
    // A field without a table, or a code the table lacks, gives an empty meaning, and the row then
    // ends with the name.
    if (!code.empty() && !meaning.empty()) {
      row.tail += " (";
      row.tail += meaning;
      row.tail += ')';
    }
  }
  return row;
}

std::string segmentViewLine(std::string_view identifier, std::size_t p, std::string_view value,
                            const Hl7Delimiters& delimiters, std::size_t version) {
  SegmentViewRow row = segmentViewRow(identifier, p, value, delimiters, version);
  std::string line = std::move(row.head);
  line += row.value;
  line += row.tail;
  return line;
}

// Gives one start more than there are separators, so even an empty segment has one piece:
// "PID|1||7" gives 0, 4, 6, 7. Only the separator's first character is searched for.
std::vector<std::size_t> pieceStarts(std::string_view segment, std::string_view separator) {
  std::vector<std::size_t> starts{0};
  // Must come before separator[0] is read below.
  if (separator.empty()) return starts;
  for (std::size_t at = segment.find(separator[0]); at != std::string_view::npos;
       at = segment.find(separator[0], at + 1)) {
    starts.push_back(at + 1);
  }
  return starts;
}

std::vector<std::string> segmentViewLines(std::string_view segment, const Hl7Delimiters& delimiters,
                                          std::size_t version) {
  const std::string_view identifier = segmentIdentifier(segment, delimiters.field);
  const std::vector<std::size_t> starts = pieceStarts(segment, delimiters.field);
  std::vector<std::string> lines;
  lines.reserve(starts.size());
  for (std::size_t p = 1; p <= starts.size(); ++p) {
    // One before the next start is the separator, which is left out; the last piece runs to the
    // segment's end. In "PID|1||7" piece 3 starts and ends at 6, so an empty field still gets its
    // row.
    const std::size_t end = p < starts.size() ? starts[p] - 1 : segment.size();
    lines.push_back(segmentViewLine(
        identifier, p, segment.substr(starts[p - 1], end - starts[p - 1]), delimiters, version));
  }
  return lines;
}

}  // namespace vellumar::hl7
