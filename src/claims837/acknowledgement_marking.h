#pragma once
// Loading a 997/999 acknowledgement against an 837: the segments and elements it rejects get
// error notes in the 837's segment table, and its set response becomes a summary text.

#include <string>
#include <string_view>

#include "x12/segment_table.h"

namespace vellumar::claims837 {

// GS06 of the last GS row of the 837 table: the batch an acknowledgement must answer.
std::string groupControlNumber(const x12::SegmentTable& claims);

// CTL39400O on an acknowledgement already read: AK3/IK3 and AK4/IK4 of the matching group set the
// segment and element error notes of the 837 rows they point at (position + 2, the set's ST being
// position 1 and row 3), CTX adds its context to the segment note. True when the group matched
// at the end of the acknowledgement.
bool markAcknowledgement(const x12::SegmentTable& acknowledgement, x12::SegmentTable& claims,
                         std::string_view groupControlNumber);

// CTL39400P on an acknowledgement already read: the text of AK502 of the last AK5 of the
// matching group, or "".
std::string acknowledgementSummary(const x12::SegmentTable& acknowledgement,
                                   std::string_view groupControlNumber);

// The trace line written when the acknowledgement does not answer the batch ("?": no file read).
std::string batchNotFoundLine(std::string_view groupControlNumber);

// CTL39400O: reads the file with its own delimiters and marks the 837 table; nothing is marked
// when the path is empty or the file cannot be read. Writes the batch-not-found trace line when
// the group did not match. True when it matched.
bool markAcknowledgementFile(const std::string& path, x12::SegmentTable& claims);

// CTL39400P: the summary of the file, read with its own delimiters; "" when it cannot be read.
std::string acknowledgementSummaryFile(const std::string& path, const x12::SegmentTable& claims);

struct AcknowledgementLoad {
  bool read = false;     // the file was read as X12
  bool matched = false;  // its group answered the 837's batch
  std::string summary;
};

// Both of the above from one read of the file: what the claims listing's "Load 997/999" does.
AcknowledgementLoad loadAcknowledgement(const std::string& path, x12::SegmentTable& claims);

}  // namespace vellumar::claims837
