#pragma once
// A 277CA claim acknowledgement read against an 837: each claim group's line tells whether its
// claims were accepted or rejected, with the status in words, each claim matched by its patient
// control number and charge.

#include <string>
#include <string_view>
#include <vector>

#include "claims837/claim_field_context.h"
#include "transactions/claim_acknowledgement.h"

namespace vellumar::app {

enum class ClaimAcknowledgementStatus {
  Marked,
  Unreadable,              // missing or not X12
  NotClaimAcknowledgement  // X12, but holds no 277 that answers claims
};

struct ClaimAcknowledgementMarks {
  ClaimAcknowledgementStatus status = ClaimAcknowledgementStatus::Unreadable;
  std::string message;             // for every status but Marked: one line naming what is wrong
  std::vector<std::string> lines;  // one per claim group
  std::string summary;             // "277CA: 1 accepted, 1 rejected, 0 not answered"
};

// What the answers say of each claim group of `context`: the group's claim line, then from column
// 63 "Accepted", "Rejected" or "Not in the 277CA" and the status in words.
ClaimAcknowledgementMarks markClaimGroups(
    claims837::ClaimFieldContext& context,
    const std::vector<transactions::AcknowledgedClaim>& answers);

// Whether an answer is one to the claim of this patient control number and charge: the same
// number and charge (an answer without a charge matches on the number alone). Each claim takes
// the first answer not yet taken that answers it.
bool answersClaim(const transactions::AcknowledgedClaim& answer, std::string_view controlNumber,
                  std::string_view charge);

// The claim's status in words: the one that says why it was rejected, else its first.
std::string claimStatusWords(const transactions::AcknowledgedClaim& claim);

// The claims a 277CA answers, read (with its own delimiters, on any thread) from `path`.
struct ClaimAcknowledgementFile {
  ClaimAcknowledgementStatus status = ClaimAcknowledgementStatus::Unreadable;  // Marked: read
  std::string message;  // for every status but Marked
  std::vector<transactions::AcknowledgedClaim> claims;
};
ClaimAcknowledgementFile readClaimAcknowledgement(const std::string& path);

// Reads `path` (with its own delimiters) and marks the claim groups of `context` with it.
ClaimAcknowledgementMarks loadClaimAcknowledgement(const std::string& path,
                                                   claims837::ClaimFieldContext& context);

// Whether the file at `path` holds a 277 set that answers claims (so `ack` reads it as a 277CA).
bool isClaimAcknowledgementFile(const std::string& path);

}  // namespace vellumar::app
