/*
 * Turns the outcome of marking a table from an acknowledgement into stderr lines and an exit code.
 */
#include "cli/acknowledgement.h"

#include "cli/output.h"

namespace vellumar::cli {

int reportMarking(const app::AcknowledgementMarking& marking) {
  if (marking.outcome != app::MarkingOutcome::Marked) {
    printError(marking.error);
    return marking.outcome == app::MarkingOutcome::Unreadable ? kNotX12 : kFailure;
  }
  // Warnings leave the exit code at success, because the table was marked all the same.
  for (const std::string& warning : marking.warnings) printError(warning);
  return kSuccess;
}

int markWithAcknowledgement(const std::string& acknowledgementPath, x12::SegmentTable& table,
                            const x12::SegmentTable& whole) {
  return reportMarking(app::markWithAcknowledgement(acknowledgementPath, table, whole));
}

}  // namespace vellumar::cli
