#include "validation/validator.h"

#include <algorithm>

#include "validation/balancing_check.h"
#include "validation/envelope_findings.h"
#include "validation/report_frame.h"
#include "validation/segment_syntax.h"

namespace vellumar::validation {
namespace {

// Errors of one row together, the segment's before its elements', as an acknowledgement lists them.
void sortErrors(SetResult& set) {
  std::stable_sort(set.errors.begin(), set.errors.end(),
                   [](const ValidationError& a, const ValidationError& b) {
                     if (a.row != b.row) return a.row < b.row;
                     return a.level == ErrorLevel::Segment && b.level != ErrorLevel::Segment;
                   });
}

std::string_view versionOf(const ValidationReport& report, const SetResult& set) {
  if (set.group != kNoGroup) return report.groups[set.group].version;
  if (set.interchange >= 1) return report.interchanges[set.interchange - 1].version;
  return {};
}

void noGuide(const ValidationReport& report, SetResult& set) {
  const std::string_view version = versionOf(report, set);
  set.note = "no implementation guide for GS08 " +
             std::string(version.empty() ? std::string_view("(none)") : version) +
             "; syntax and envelopes checked";
}

}  // namespace

bool answeredBy999(const ValidationReport& report, const SetResult& set) {
  const std::string_view version = versionOf(report, set);
  // 00501 in the interchange, 005010... in the group: the release is its first six digits.
  return version.size() >= 5 && version.substr(0, 5) >= "00501";
}

ValidationReport validateTable(const x12::SegmentTable& table, const CheckChoice& checks) {
  ValidationReport report = frameReport(table);
  if (checks.envelopes) addEnvelopeErrors(table, report);
  for (SetResult& set : report.sets) {
    if (checks.envelopes) addIdentifierErrors(table, set);
    if (checks.guide) noGuide(report, set);
    if (checks.balancing) addBalancingErrors(table, set, answeredBy999(report, set));
    sortErrors(set);
  }
  return report;
}

}  // namespace vellumar::validation
