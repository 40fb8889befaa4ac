/*
 * Turns the problems found by checkEnvelopes, and the faults of the ISA header itself, into
 * validation errors with acknowledgement codes. Each problem is routed by its kind, its row's
 * identifier and whether a set holds that row, which decides between set, group and interchange
 * level. The findings are gathered in a structure of their own while the report is only read for
 * the place of rows. addEnvelopeErrors then moves them into the report.
 */
#include "validation/envelope_findings.h"

#include <array>
#include <optional>
#include <string>

#include "validation/calendar.h"
#include "validation/report_frame.h"
#include "x12/envelope_check.h"

namespace vellumar::validation {
namespace {

using x12::EnvelopeProblemKind;

// Fills the fields common to all levels. Position, loop, element and value keep their defaults
// unless the caller sets them, as addToSet and hlError do.
ValidationError errorAt(const x12::SegmentTable& table, std::size_t row, ErrorLevel level,
                        std::string code, std::string text) {
  ValidationError error;
  error.level = level;
  error.row = row;
  error.segment = std::string(table.identifier(row));
  error.code = std::move(code);
  error.text = std::move(text);
  return error;
}

// The set level's code (IK502/AK502) of a problem seen inside a set, with the clerk's sentence.
std::pair<const char*, const char*> setCode(EnvelopeProblemKind kind) {
  // The kinds without a set code fall to the empty pair. findEnvelopeErrors sends HL problems and
  // stray trailers elsewhere before it asks here.
  switch (kind) {
    case EnvelopeProblemKind::MissingTrailer:
      return {"2", "The transaction set has no SE trailer, so it is incomplete"};
    case EnvelopeProblemKind::Count:
      return {"4", "The segment count in the set's SE trailer is wrong"};
    case EnvelopeProblemKind::ControlNumber:
      return {"3", "The set's SE trailer carries another control number than its ST header"};
    case EnvelopeProblemKind::DuplicateControlNumber:
      return {"23", "Two transaction sets of the group carry the same control number"};
    default:
      return {"", ""};
  }
}

// AK905 of a problem of a group's envelope.
std::pair<const char*, const char*> groupCode(EnvelopeProblemKind kind) {
  // The numbers are not shared between levels: "3" is a missing trailer here but a differing
  // control number in setCode, so the tables cannot be merged.
  switch (kind) {
    case EnvelopeProblemKind::MissingTrailer:
      return {"3", "The functional group has no GE trailer, so it is incomplete"};
    case EnvelopeProblemKind::Count:
      return {"5", "The number of sets in the group's GE trailer is wrong"};
    case EnvelopeProblemKind::ControlNumber:
      return {"4", "The group's GE trailer carries another control number than its GS header"};
    case EnvelopeProblemKind::DuplicateControlNumber:
      return {"19", "Two functional groups of the interchange carry the same control number"};
    default:
      return {"", ""};
  }
}

// TA105 of a problem of an interchange's envelope.
std::pair<const char*, const char*> interchangeCode(EnvelopeProblemKind kind) {
  // Unlike the other two tables this one has a real default: a stray trailer of any level ends up
  // here and gets 024.
  switch (kind) {
    case EnvelopeProblemKind::MissingTrailer:
      return {"023", "The interchange has no IEA trailer: the file ends too early"};
    case EnvelopeProblemKind::Count:
      return {"021", "The number of groups in the interchange's IEA trailer is wrong"};
    case EnvelopeProblemKind::ControlNumber:
      return {"001", "The IEA trailer carries another control number than the ISA header"};
    case EnvelopeProblemKind::DuplicateControlNumber:
      return {"025", "Two interchanges of the file carry the same control number"};
    default:
      return {"024", "An envelope segment stands where it does not belong"};
  }
}

void addToSet(EnvelopeFindings& findings, const ValidationReport& report, std::size_t set,
              ValidationError error) {
  // Positions count from 1 at the ST: with the ST in row 40, an error in row 42 has position 3.
  // The row must not lie before the ST, because the subtraction is unsigned.
  error.position = error.row - report.sets[set].stRow + 1;
  findings.setErrors.emplace_back(set, std::move(error));
}

// An HL problem is an error of the HL segment's element, as a receiver reports it.
ValidationError hlError(const x12::SegmentTable& table, const x12::EnvelopeProblem& problem) {
  // Both HL kinds share code 7. The flag selects the element at fault, HL02 for the parent or HL01
  // for the number, and must steer text, name, position and value alike.
  const bool parent = problem.kind == EnvelopeProblemKind::HlParent;
  ValidationError error = errorAt(
      table, problem.row, ErrorLevel::Element, "7",
      parent ? "The HL segment names a parent level that does not come before it in the set ("
             : "The HL segments of the set are not numbered 1, 2, 3 ... in order (");
  // The lead sentence ends with an open parenthesis, which is closed here after the problem's own
  // message.
  error.text += problem.message + ")";
  error.element = parent ? "HL02" : "HL01";
  error.elementPosition = parent ? 2 : 1;
  error.dataElement = parent ? "734" : "628";
  error.value = std::string(table.element(problem.row, parent ? 2 : 1));
  return error;
}

// The interchange header has a fixed layout: each element has its exact length.
constexpr std::array<int, 16> kIsaLengths{2, 10, 2, 10, 2, 15, 2, 15, 6, 4, 1, 5, 9, 1, 1, 1};

void checkInterchangeHeader(const x12::SegmentTable& table, std::size_t row,
                            EnvelopeFindings& report) {
  // Pads the element number to two digits, so 9 gives ISA09 and 13 gives ISA13.
  const auto add = [&](const char* code, std::string text, std::size_t n) {
    ValidationError error = errorAt(table, row, ErrorLevel::Interchange, code, std::move(text));
    error.element = "ISA" + std::string(n < 10 ? "0" : "") + std::to_string(n);
    error.elementPosition = static_cast<int>(n);
    error.value = std::string(table.element(row, n));
    report.envelopeErrors.push_back(std::move(error));
  };
  // Elements count from 1 and the array from 0, so ISA06 is held against kIsaLengths[5], which is
  // 15. The checks below run whatever this loop finds: an ISA13 of eight digits gets both 024 and
  // 018.
  for (std::size_t n = 1; n <= kIsaLengths.size(); ++n) {
    if (static_cast<int>(table.element(row, n).size()) == kIsaLengths[n - 1]) continue;
    add("024",
        "ISA" + std::string(n < 10 ? "0" : "") + std::to_string(n) + " must be exactly " +
            std::to_string(kIsaLengths[n - 1]) + " characters long in the interchange header",
        n);
  }
  if (!isCalendarDate(table.element(row, 9), false)) {
    add("014", "The interchange date (ISA09) is not a real date", 9);
  }
  if (!isClockTime(table.element(row, 10))) {
    add("015", "The interchange time (ISA10) is not a real time of day", 10);
  }
  const std::string_view control = table.element(row, 13);
  // The size test is needed beside the digit test, since an empty value contains no wrong
  // character and would pass the latter.
  if (control.size() != 9 || control.find_first_not_of("0123456789") != std::string_view::npos) {
    add("018", "The interchange control number (ISA13) must be nine digits", 13);
  }
  const std::string_view usage = table.element(row, 15);
  if (usage != "P" && usage != "T") {
    add("020", "The usage indicator (ISA15) must be P (production) or T (test)", 15);
  }
}

}  // namespace

EnvelopeFindings findEnvelopeErrors(const x12::SegmentTable& table,
                                    const ValidationReport& report) {
  // Header errors are collected first, so they stand before the group and interchange problems in
  // envelopeErrors.
  EnvelopeFindings findings;
  for (const InterchangeResult& interchange : report.interchanges) {
    checkInterchangeHeader(table, interchange.isaRow, findings);
  }
  for (const x12::EnvelopeProblem& problem : x12::checkEnvelopes(table)) {
    const std::string_view id = table.identifier(problem.row);
    const std::optional<std::size_t> set = setHoldingRow(report, problem.row);
    if (problem.kind == EnvelopeProblemKind::HlNumbering ||
        problem.kind == EnvelopeProblemKind::HlParent) {
      // An HL problem in a row that no set holds is dropped, as there is no ST to count its
      // position from.
      if (set) addToSet(findings, report, *set, hlError(table, problem));
      continue;
    }
    // Stray trailers are kept out even when a set holds their row, because setCode has no code for
    // them. They go on to the interchange level below.
    if (set && (id == "ST" || id == "SE") && problem.kind != EnvelopeProblemKind::StrayTrailer) {
      const auto [code, lead] = setCode(problem.kind);
      addToSet(findings, report, *set,
               errorAt(table, problem.row, ErrorLevel::Set, code,
                       std::string(lead) + " (" + problem.message + ")"));
      continue;
    }
    // The identifier of the row picks the level here: GS and GE rows are the group's, and whatever
    // is left counts as the interchange's.
    const bool group =
        (id == "GS" || id == "GE") && problem.kind != EnvelopeProblemKind::StrayTrailer;
    const auto [code, lead] = group ? groupCode(problem.kind) : interchangeCode(problem.kind);
    findings.envelopeErrors.push_back(
        errorAt(table, problem.row, group ? ErrorLevel::Group : ErrorLevel::Interchange, code,
                std::string(lead) + " (" + problem.message + ")"));
  }
  return findings;
}

void addEnvelopeErrors(const x12::SegmentTable& table, ValidationReport& report) {
  // The findings are complete before the report changes. Their set indexes refer to report.sets as
  // it stood then, so the sets must not be reordered in between.
  EnvelopeFindings findings = findEnvelopeErrors(table, report);
  for (auto& [set, error] : findings.setErrors) report.sets[set].errors.push_back(std::move(error));
  for (ValidationError& error : findings.envelopeErrors) {
    report.envelopeErrors.push_back(std::move(error));
  }
}

}  // namespace vellumar::validation
