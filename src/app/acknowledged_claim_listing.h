#pragma once
// A table marked with a 997/999 without a window (a file that cannot mark it says why, never a
// silent "No Errors Noted"), and the claims listing as it reads after a 997/999 or a 277CA.

#include <string>
#include <vector>

#include "app/viewer_context.h"
#include "claims837/acknowledgement_marking.h"
#include "x12/segment_table.h"

namespace vellumar::app {

enum class MarkingOutcome {
  Marked,
  Refused,     // missing, or not a regular file
  Unreadable,  // not X12
  NotMarked    // not an acknowledgement, or one of another batch
};

struct AcknowledgementMarking {
  MarkingOutcome outcome = MarkingOutcome::Refused;
  std::string error;                  // one line for every outcome but Marked
  std::vector<std::string> warnings;  // sets it answers that the file lacks, when marked
  std::string summary;                // the acknowledgement's summary, when marked
};

// Marks `table`, which is `whole` or a table cut or merged from it, with the 997/999 at `path`.
AcknowledgementMarking markWithAcknowledgement(const std::string& path, x12::SegmentTable& table,
                                               const x12::SegmentTable& whole);

// The 997/999 at `path` read for marking, on any thread: why it is refused, or what was read.
struct AcknowledgementFile {
  std::string refusal;  // empty unless the file is missing or no regular file
  claims837::ReadAcknowledgement read;
};
AcknowledgementFile readAcknowledgementFile(const std::string& path);
// The marking of the file read already, on the table's own thread.
AcknowledgementMarking markWithAcknowledgement(const std::string& path,
                                               const AcknowledgementFile& file,
                                               x12::SegmentTable& table,
                                               const x12::SegmentTable& whole);

struct AcknowledgedClaimListing {
  AcknowledgementMarking marking;
  std::vector<std::string> lines;  // as the listing shows them, once marked
};

// The context's 837 listing after the acknowledgement at `path` was loaded: a 277CA's line for
// each claim group, or a 997/999's error line for each (its notes are written into the table).
AcknowledgedClaimListing acknowledgedClaimListing(ViewerContext& context,
                                                  const x12::SegmentTable& whole,
                                                  const std::string& path);

}  // namespace vellumar::app
