/*
 * Gives each CLM row of a table a verdict from the answers of a 277CA. The 277CA is read first,
 * and one that cannot be used ends the work with its message. Its answers are indexed by patient
 * control number, then one walk down the table gives each claim the first unused answer that fits.
 */
#include "app/workbench_claim_answers.h"

#include <string_view>
#include <unordered_map>

namespace vellumar::app {

namespace {

// Rows looked at between two looks at Cancel.
constexpr std::size_t kRowsBetweenLooks = 0x10000;

bool stopped(const FindControl& control, std::size_t row, std::size_t rows) {
  // Rows 1, 65537, 131073 and so on get past this; at row 65537 of 131072 the percentage stored is
  // 50.
  if ((row - 1) % kRowsBetweenLooks != 0) return false;
  if (control.percent != nullptr && rows > 0) {
    control.percent->store(static_cast<int>(row * 100 / rows), std::memory_order_relaxed);
  }
  return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed);
}

}  // namespace

WorkbenchClaimAnswers answerClaims(const std::string& path, const x12::SegmentTable& claims,
                                   const FindControl& control) {
  WorkbenchClaimAnswers result;
  ClaimAcknowledgementFile read = readClaimAcknowledgement(path);
  result.status = read.status;
  if (read.status != ClaimAcknowledgementStatus::Marked) {
    result.message = std::move(read.message);
    return result;
  }
  // The answers by patient control number, each number's in file order.
  std::unordered_map<std::string_view, std::vector<std::size_t>> byNumber;
  // The keys are only views, so `read` must stay as it is while the map is in use.
  for (std::size_t k = 0; k < read.claims.size(); ++k) {
    byNumber[read.claims[k].patientControlNumber].push_back(k);
  }
  std::vector<bool> used(read.claims.size(), false);
  std::size_t accepted = 0, rejected = 0, unanswered = 0;
  const std::size_t rows = claims.rowCount();
  for (std::size_t row = 1; row <= rows; ++row) {
    if (stopped(control, row, rows)) {
      result.cancelled = true;
      // The status is still Marked here, so `cancelled` alone tells a stopped run from a finished
      // one.
      result.claims.clear();
      return result;
    }
    if (claims.identifier(row) != "CLM") continue;
    const std::string_view number = claims.element(row, 1);
    const std::string_view charge = claims.element(row, 2);
    const transactions::AcknowledgedClaim* answer = nullptr;
    if (const auto found = byNumber.find(number); found != byNumber.end()) {
      for (std::size_t k : found->second) {
        // An answer serves one claim: when two CLM rows fit the same two answers, the first row
        // takes the earlier and the second the later, and a third is left unanswered.
        if (used[k] || !answersClaim(read.claims[k], number, charge)) continue;
        used[k] = true;
        answer = &read.claims[k];
        break;
      }
    }
    WorkbenchClaimAnswer line;
    line.row = row;
    if (answer == nullptr) {
      line.verdict = ClaimVerdict::NotAnswered;
      line.text = "Not in the 277CA";
      ++unanswered;
    } else if (answer->accepted()) {
      line.verdict = ClaimVerdict::Accepted;
      line.text = "Accepted in the 277CA: " + claimStatusWords(*answer);
      ++accepted;
    } else {
      line.verdict = ClaimVerdict::Rejected;
      line.text = "Rejected in the 277CA: " + claimStatusWords(*answer);
      ++rejected;
    }
    result.claims.push_back(std::move(line));
  }
  if (result.claims.empty()) {
    // Reading had set Marked, a status under which no message is expected.
    result.status = ClaimAcknowledgementStatus::NotClaimAcknowledgement;
    result.message = "This file holds no claims for the 277CA to answer; nothing was marked";
    return result;
  }
  result.summary = "277CA: " + std::to_string(accepted) + " accepted, " + std::to_string(rejected) +
                   " rejected, " + std::to_string(unanswered) + " not answered";
  return result;
}

}  // namespace vellumar::app
