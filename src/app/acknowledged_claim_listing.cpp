/*
 * Marks a segment table with an acknowledgement file and renders the 837 claims listing as it
 * reads afterwards. Reading is kept apart from marking: readAcknowledgementFile needs only a path,
 * and its result goes to the four-argument markWithAcknowledgement, which takes the table to
 * change. A file that is refused, unreadable or unsuitable comes back as an outcome with one line
 * of error text. acknowledgedClaimListing builds the plain listing first, then replaces its lines
 * by one of two routes, depending on the kind of acknowledgement at the path.
 */
#include "app/acknowledged_claim_listing.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/claim_acknowledgement_marks.h"
#include "claims837/acknowledgement_marking.h"
#include "claims837/claim_field_context.h"
#include "claims837/claim_listing.h"
#include "shell/regular_file.h"

namespace vellumar::app {

AcknowledgementFile readAcknowledgementFile(const std::string& path) {
  AcknowledgementFile file;
  std::error_code error;
  // The error_code overload does not throw, so a lookup that fails is reported as a missing file
  // too.
  if (!std::filesystem::exists(path, error)) {
    file.refusal = path + ": no such file";
    return file;
  }
  // An empty text means no problem. Returning here leaves file.read untouched, so it holds
  // something only when refusal is empty.
  if (const std::string problem = shell::regularFileProblem(path); !problem.empty()) {
    file.refusal = path + ": " + problem;
    return file;
  }
  file.read = claims837::readAcknowledgement(path);
  return file;
}

AcknowledgementMarking markWithAcknowledgement(const std::string& path, x12::SegmentTable& table,
                                               const x12::SegmentTable& whole) {
  return markWithAcknowledgement(path, readAcknowledgementFile(path), table, whole);
}

AcknowledgementMarking markWithAcknowledgement(const std::string& path,
                                               const AcknowledgementFile& file,
                                               x12::SegmentTable& table,
                                               const x12::SegmentTable& whole) {
  AcknowledgementMarking marking;
  // The outcome is not set here because a new AcknowledgementMarking already starts as Refused.
  if (!file.refusal.empty()) {
    marking.error = file.refusal;
    return marking;
  }
  claims837::AcknowledgementLoad loaded =
      claims837::loadAcknowledgement(file.read, path, table, whole);
  // Marked is the one status that goes on past the switch; the other cases return with an error
  // and without warnings or summary.
  switch (loaded.status) {
    case claims837::AcknowledgementStatus::Marked:
      break;
    case claims837::AcknowledgementStatus::Unreadable:
      marking.outcome = MarkingOutcome::Unreadable;
      marking.error = std::move(loaded.message);
      return marking;
    case claims837::AcknowledgementStatus::NotAcknowledgement:
    case claims837::AcknowledgementStatus::OtherBatch:
    case claims837::AcknowledgementStatus::NoFile:
      marking.outcome = MarkingOutcome::NotMarked;
      marking.error = loaded.message + "; nothing was marked";
      return marking;
  }
  marking.outcome = MarkingOutcome::Marked;
  // Sets that were not found do not lower the outcome: two of them give two warnings and the
  // marking still counts as Marked.
  for (const std::string& set : loaded.setsNotFound) {
    marking.warnings.push_back("warning: " + path + ": set " + set +
                               " that it answers is not in this file; its errors are not marked");
  }
  marking.summary = std::move(loaded.summary);
  return marking;
}

AcknowledgedClaimListing acknowledgedClaimListing(ViewerContext& context,
                                                  const x12::SegmentTable& whole,
                                                  const std::string& path) {
  const std::vector<std::size_t>& index = context.itemStartIndex.get();
  claims837::ClaimFieldContext fields =
      index.empty()
          ? claims837::ClaimFieldContext(context.table, context.settings.userFields)
          : claims837::ClaimFieldContext(context.table, index, context.settings.userFields);
  claims837::ClaimListing listing =
      claims837::buildClaimListing(fields, claims837::ListingColumns{});
  AcknowledgedClaimListing result;
  if (isClaimAcknowledgementFile(path)) {
    ClaimAcknowledgementMarks marks = loadClaimAcknowledgement(path, fields);
    // With no lines from the acknowledgement, the plain listing built above stays as it is.
    if (!marks.lines.empty()) {
      listing.lines = shell::LineStore();
      for (const std::string& line : marks.lines) listing.lines.push_back(line);
    }
    result.marking.outcome = MarkingOutcome::Marked;
    result.marking.summary = std::move(marks.summary);
  } else {
    // Marking has to come before the error lines are made, since the notes they report are written
    // into the table by it. If it fails, the caller gets the reason and an empty list of lines.
    result.marking = markWithAcknowledgement(path, context.table, whole);
    if (result.marking.outcome != MarkingOutcome::Marked) return result;
    claims837::replaceWithErrorLines(listing.lines, fields);
  }
  // Line numbers passed to displayText start at 1, hence the inclusive upper bound.
  for (std::size_t k = 1; k <= listing.lines.size(); ++k) {
    result.lines.push_back(claims837::displayText(listing.lines, k));
  }
  return result;
}

}  // namespace vellumar::app
