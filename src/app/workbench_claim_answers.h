#pragma once
// What a 277CA says of each claim of an 837 open in the workbench: its CLM row accepted,
// rejected or not answered, with the status in words. Reading and matching may run on any
// thread; the claims are matched as the claims listing's Load 277CA matches them.

#include <cstddef>
#include <string>
#include <vector>

#include "app/claim_acknowledgement_marks.h"
#include "app/workbench_find.h"
#include "x12/segment_table.h"

namespace vellumar::app {

enum class ClaimVerdict { Accepted, Rejected, NotAnswered };

struct WorkbenchClaimAnswer {
  std::size_t row = 0;  // the claim's CLM
  ClaimVerdict verdict = ClaimVerdict::NotAnswered;
  std::string text;  // "Rejected in the 277CA: ...", for the element pane and the error list
};

struct WorkbenchClaimAnswers {
  ClaimAcknowledgementStatus status = ClaimAcknowledgementStatus::Unreadable;  // Marked: read
  std::string message;  // for every status but Marked
  bool cancelled = false;
  std::vector<WorkbenchClaimAnswer> claims;  // in row order
  std::string summary;                       // "277CA: 1 accepted, 1 rejected, 0 not answered"
};

// The answers the 277CA at `path` gives the claims of `claims`; `control` may stop it.
WorkbenchClaimAnswers answerClaims(const std::string& path, const x12::SegmentTable& claims,
                                   const FindControl& control = {});

}  // namespace vellumar::app
