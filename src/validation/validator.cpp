#include "validation/validator.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "shell/parallel_parts.h"
#include "validation/balancing_check.h"
#include "validation/element_check.h"
#include "validation/envelope_findings.h"
#include "validation/guide_check.h"
#include "validation/report_frame.h"
#include "validation/segment_syntax.h"

namespace vellumar::validation {
namespace {

// Fewer rows than this are checked on the calling thread alone: a thread costs more.
constexpr std::size_t kLeastRowsPerPart = 20000;

// An error the guide does not give a loop (balancing, the envelope's) takes the loop another
// error of its row names, so that the acknowledgement names it once.
void fillLoops(SetResult& set) {
  std::unordered_map<std::size_t, std::string> loops;
  for (const ValidationError& error : set.errors) {
    if (!error.loop.empty()) loops.emplace(error.row, error.loop);
  }
  if (loops.empty()) return;
  for (ValidationError& error : set.errors) {
    if (!error.loop.empty()) continue;
    if (auto found = loops.find(error.row); found != loops.end()) error.loop = found->second;
  }
}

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

// ISA11 separates repeats in 5010 and later; earlier interchanges write no repeats.
char repetitionSeparatorOf(const ValidationReport& report, const SetResult& set) {
  if (set.interchange < 1 || !answeredBy999(report, set)) return '\0';
  const std::string& separator = report.interchanges[set.interchange - 1].repetitionSeparator;
  if (separator.size() != 1) return '\0';
  const char c = separator[0];
  const bool letterOrDigit =
      (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
  return letterOrDigit ? '\0' : c;
}

}  // namespace

bool answeredBy999(const ValidationReport& report, const SetResult& set) {
  const std::string_view version = versionOf(report, set);
  // 00501 in the interchange, 005010... in the group: the release is its first six digits.
  return version.size() >= 5 && version.substr(0, 5) >= "00501";
}

ValidationReport validateTable(const x12::SegmentTable& table, const CheckChoice& checks) {
  return validateTable(table, checks, ValidationControl{});
}

ValidationReport validateTable(const x12::SegmentTable& table, const CheckChoice& checks,
                               const ValidationControl& control) {
  ValidationReport report = frameReport(table);
  GuideKnowledge knowledge;
  const auto check = [&](SetResult& set, ValueRules& rules) {
    if (checks.envelopes) addIdentifierErrors(table, set);
    if (checks.balancing) addBalancingErrors(table, set, answeredBy999(report, set));
    // After the others, whose errors take the loops the guide's walk finds.
    if (checks.guide) {
      const GuideCheckInput input{table, rules, answeredBy999(report, set),
                                  repetitionSeparatorOf(report, set), versionOf(report, set)};
      addGuideErrors(input, knowledge, set);
    }
    fillLoops(set);
    sortErrors(set);
  };
  // Sets are checked apart from each other, so a file of many sets is checked on every thread:
  // each part takes the sets that begin in its share of the rows.
  std::vector<SetResult>& sets = report.sets;
  const std::size_t rows = table.rowCount();
  const unsigned parts = sets.size() < 2 ? 1 : shell::partCount(rows, kLeastRowsPerPart);
  std::vector<std::size_t> firstSet(parts + 1, sets.size());
  for (unsigned part = 0; part < parts; ++part) {
    const std::size_t firstRow = shell::partStart(1, rows, part, parts);
    firstSet[part] = static_cast<std::size_t>(
        std::lower_bound(sets.begin(), sets.end(), firstRow,
                         [](const SetResult& set, std::size_t row) { return set.stRow < row; }) -
        sets.begin());
  }
  firstSet[0] = 0;
  // The envelopes are checked over the whole table beside the sets, in a part of their own that
  // only reads the report's frame.
  EnvelopeFindings envelopes;
  std::atomic<std::size_t> setsDone{0};
  shell::runParts(parts + 1, [&](unsigned part) {
    if (part == parts) {
      const bool cancelled =
          control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed);
      if (checks.envelopes && !cancelled) envelopes = findEnvelopeErrors(table, report);
      return;
    }
    ValueRules rules;
    for (std::size_t i = firstSet[part]; i < firstSet[part + 1]; ++i) {
      if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) return;
      check(sets[i], rules);
      if (control.percent != nullptr) {
        const std::size_t done = setsDone.fetch_add(1, std::memory_order_relaxed) + 1;
        control.percent->store(static_cast<int>(done * 100 / sets.size()),
                               std::memory_order_relaxed);
      }
    }
  });
  report.envelopeErrors = std::move(envelopes.envelopeErrors);
  std::vector<std::size_t> touched;
  for (auto& [index, error] : envelopes.setErrors) {
    SetResult& set = sets[index];
    if (error.loop.empty()) error.loop = loopOfRow(table, set, error.row);
    set.errors.push_back(std::move(error));
    if (touched.empty() || touched.back() != index) touched.push_back(index);
  }
  for (std::size_t index : touched) {
    fillLoops(sets[index]);
    sortErrors(sets[index]);
  }
  return report;
}

}  // namespace vellumar::validation
