/*
 * Turns the problems reported by the x12 envelope check into findings, in the same order, with a
 * fixed short name in place of each kind.
 */
#include "app/envelope_findings.h"

#include <utility>

#include "x12/envelope_check.h"

namespace vellumar::app {
namespace {

// Every name is a string literal, so the view kept in a finding stays valid after the problem it
// came from is gone.
std::string_view kindName(x12::EnvelopeProblemKind kind) {
  switch (kind) {
    case x12::EnvelopeProblemKind::MissingTrailer:
      return "missingTrailer";
    case x12::EnvelopeProblemKind::StrayTrailer:
      return "strayTrailer";
    case x12::EnvelopeProblemKind::Count:
      return "count";
    case x12::EnvelopeProblemKind::ControlNumber:
      return "controlNumber";
    case x12::EnvelopeProblemKind::DuplicateControlNumber:
      return "duplicateControlNumber";
    case x12::EnvelopeProblemKind::HlNumbering:
      return "hlNumbering";
    case x12::EnvelopeProblemKind::HlParent:
      return "hlParent";
  }
  return "";
}

}  // namespace

std::vector<EnvelopeFinding> envelopeFindings(const x12::SegmentTable& table) {
  std::vector<EnvelopeFinding> findings;
  for (x12::EnvelopeProblem& problem : x12::checkEnvelopes(table)) {
    // The loop takes each problem by non-const reference so that its message can be moved out
    // instead of copied.
    findings.push_back(
        {x12::RowNumber(problem.row), kindName(problem.kind), std::move(problem.message)});
  }
  return findings;
}

}  // namespace vellumar::app
