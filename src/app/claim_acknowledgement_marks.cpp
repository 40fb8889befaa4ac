/*
 * Matches claims of an 837 with the answers of a 277CA and turns the result into one text line per
 * claim group plus a summary of totals. A path goes first to readClaimAcknowledgement, which loads
 * the file, checks that it is a claim acknowledgement and collects its answers; markClaimGroups
 * then walks the groups of the 837 and gives each claim one answer. Answers are used up as they
 * are matched, so the order of groups and claims decides who gets which. Failures travel back as a
 * status and a message, and then no group is marked.
 */
#include "app/claim_acknowledgement_marks.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
#include "claims837/claim_listing.h"
#include "shell/regular_file.h"
#include "transactions/claim_acknowledgement_lines.h"
#include "x12/file_loader.h"

namespace vellumar::app {

using transactions::AcknowledgedClaim;

namespace {

// Counted from 0, so the verdict starts at column 63 when the claim line has fewer than 62
// characters.
constexpr std::size_t kVerdictColumn = 62;

// Amounts are compared as whole cents, so "100" and "100.00" both give 10000 and match. The whole
// text must parse: an empty amount or one with trailing characters gives no value.
std::optional<long long> cents(std::string_view amount) {
  double value = 0;
  const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
  if (amount.empty() || error != std::errc() || end != amount.data() + amount.size()) return {};
  return std::llround(value * 100);
}

}  // namespace

// The control number must match character for character, while the charge is compared by value.
bool answersClaim(const AcknowledgedClaim& answer, std::string_view controlNumber,
                  std::string_view charge) {
  if (answer.patientControlNumber != controlNumber) return false;
  const std::string answered = answer.charge();
  return answered.empty() || cents(answered) == cents(charge);
}

namespace {

// The answer to one claim: the first unused one that answers it.
const AcknowledgedClaim* answerFor(const std::vector<AcknowledgedClaim>& answers,
                                   std::vector<bool>& used, std::string_view controlNumber,
                                   std::string_view charge) {
  for (std::size_t k = 0; k < answers.size(); ++k) {
    // Skipping used answers lets two claims with the same number and charge take two different
    // answers, in file order.
    if (used[k] || !answersClaim(answers[k], controlNumber, charge)) continue;
    used[k] = true;
    return &answers[k];
  }
  return nullptr;
}

// The status that says why a claim was rejected, else its first.
const transactions::StatusTriple* tellingStatus(const AcknowledgedClaim& claim) {
  // The result points into the claim, so it is valid only as long as the claim is. It is null when
  // the claim has no status at all.
  const transactions::StatusTriple* first = nullptr;
  for (const transactions::StatusSegment& segment : claim.statuses) {
    for (const transactions::StatusTriple& triple : segment.statuses) {
      if (first == nullptr) first = &triple;
      // A rejecting status wins wherever it stands, even in a later segment than the first status.
      if (transactions::isRejectingCategory(triple.category)) return &triple;
    }
  }
  return first;
}

}  // namespace

std::string claimStatusWords(const AcknowledgedClaim& claim) {
  const transactions::StatusTriple* status = tellingStatus(claim);
  return status == nullptr ? std::string("no claim status") : transactions::statusWords(*status);
}

ClaimAcknowledgementMarks markClaimGroups(claims837::ClaimFieldContext& context,
                                          const std::vector<AcknowledgedClaim>& answers) {
  ClaimAcknowledgementMarks marks;
  marks.status = ClaimAcknowledgementStatus::Marked;
  // Shared by all groups, so an answer taken by a claim in group 1 cannot also answer one in group
  // 2.
  std::vector<bool> used(answers.size(), false);
  std::size_t accepted = 0, rejected = 0, unanswered = 0;
  const int groups = claims837::claimGroupCount(context.table());
  for (int group = 1; group <= groups; ++group) {
    const int claims = claims837::claimCount(context, group);
    const AcknowledgedClaim* firstAccepted = nullptr;
    const AcknowledgedClaim* firstRejected = nullptr;
    std::string rejectedNumber;
    int missing = 0;
    for (int ordinal = 1; ordinal <= claims; ++ordinal) {
      const std::string number = claims837::claimField(context, ordinal, group, "CLAIMID");
      const std::string charge = claims837::claimField(context, ordinal, group, "CLAIMAMT");
      const AcknowledgedClaim* answer = answerFor(answers, used, number, charge);
      if (answer == nullptr) {
        ++missing;
        ++unanswered;
      } else if (answer->accepted()) {
        ++accepted;
        if (firstAccepted == nullptr) firstAccepted = answer;
      } else {
        ++rejected;
        if (firstRejected == nullptr) {
          firstRejected = answer;
          rejectedNumber = number;
        }
      }
    }
    std::string text = claims837::claimLine(context, group);
    // A claim line of 50 characters gets 12 blanks; one of 62 or more gets a single blank, so the
    // verdict never touches the text.
    text.append(text.size() < kVerdictColumn ? kVerdictColumn - text.size() : 1, ' ');
    // One rejected claim makes the whole group read "Rejected", whatever its other claims got;
    // accepted and missing claims then show only in the summary's totals.
    if (firstRejected != nullptr) {
      text += "Rejected ";
      // The control number is needed only where the group holds several claims and the line alone
      // would not tell which was rejected.
      if (claims > 1) text += rejectedNumber + " ";
      text += claimStatusWords(*firstRejected);
    } else if (firstAccepted != nullptr) {
      text += "Accepted " + claimStatusWords(*firstAccepted);
      // With three claims, two accepted and one unanswered, the line ends in "(1 of 3 claims not
      // in the 277CA)".
      if (missing > 0) {
        text += " (" + std::to_string(missing) + " of " + std::to_string(claims) +
                " claims not in the 277CA)";
      }
    } else {
      text += "Not in the 277CA";
    }
    marks.lines.push_back(std::move(text));
  }
  // These totals count claims, not groups, so they can add up to more than the number of lines.
  marks.summary = "277CA: " + std::to_string(accepted) + " accepted, " + std::to_string(rejected) +
                  " rejected, " + std::to_string(unanswered) + " not answered";
  return marks;
}

ClaimAcknowledgementFile readClaimAcknowledgement(const std::string& path) {
  ClaimAcknowledgementFile read;
  const shell::ReadOnlyFile file(path);
  x12::LoadedFile loaded = x12::loadX12File(file);
  if (loaded.status == x12::LoadStatus::NotStandard) loaded = x12::loadX12File(file, {true});
  // The status keeps its default, Unreadable, on this return.
  if (loaded.status != x12::LoadStatus::Loaded) {
    read.message = loaded.message;
    return read;
  }
  bool claimStatusSet = false;
  for (std::size_t row = 1; row <= loaded.table.rowCount(); ++row) {
    if (loaded.table.identifier(row) == "ST" && loaded.table.element(row, 1).starts_with("277")) {
      claimStatusSet = true;
    }
  }
  // Here an ST row anywhere in the file may be the 277, unlike isClaimAcknowledgementFile, where
  // the first ST row decides.
  if (!claimStatusSet || !transactions::isClaimAcknowledgement(loaded.table)) {
    read.status = ClaimAcknowledgementStatus::NotClaimAcknowledgement;
    read.message = path + ": holds no 277CA claim acknowledgement; nothing was marked";
    return read;
  }
  read.status = ClaimAcknowledgementStatus::Marked;
  read.claims = transactions::acknowledgedClaims(loaded.table);
  return read;
}

ClaimAcknowledgementMarks loadClaimAcknowledgement(const std::string& path,
                                                   claims837::ClaimFieldContext& context) {
  ClaimAcknowledgementFile read = readClaimAcknowledgement(path);
  if (read.status != ClaimAcknowledgementStatus::Marked) {
    ClaimAcknowledgementMarks marks;
    marks.status = read.status;
    marks.message = std::move(read.message);
    return marks;
  }
  return markClaimGroups(context, read.claims);
}

bool isClaimAcknowledgementFile(const std::string& path) {
  const shell::ReadOnlyFile file(path);
  x12::LoadedFile loaded = x12::loadX12File(file);
  if (loaded.status == x12::LoadStatus::NotStandard) loaded = x12::loadX12File(file, {true});
  if (loaded.status != x12::LoadStatus::Loaded) return false;
  for (std::size_t row = 1; row <= loaded.table.rowCount(); ++row) {
    if (loaded.table.identifier(row) == "ST") {
      return loaded.table.element(row, 1).starts_with("277") &&
             transactions::isClaimAcknowledgement(loaded.table);
    }
  }
  return false;
}

}  // namespace vellumar::app
