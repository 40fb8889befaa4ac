#pragma once
// Loading a 997/999 acknowledgement against an 837: the segments and elements it rejects get
// error notes in the 837's segment table, and its set response becomes a summary text.

#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::claims837 {

// GS06 of the last GS row of the 837 table: the batch an acknowledgement must answer.
std::string groupControlNumber(const x12::SegmentTable& claims);

// What a marking did; every outcome but Marked leaves the 837 table unmarked.
enum class AcknowledgementStatus {
  Marked,              // it answers a batch of the 837: its errors are on the rows they name
  NoFile,              // no acknowledgement was chosen
  Unreadable,          // missing, empty, UTF-16 or not X12
  NotAcknowledgement,  // X12, but holds no 997 or 999 set
  OtherBatch,          // its AK1 answers another functional group than the 837's
};

struct MarkingResult {
  AcknowledgementStatus status = AcknowledgementStatus::NoFile;
  std::string message;  // one line for every status but Marked, naming what is wrong
  // AK2 set control numbers of an answered batch that name no set of the 837 (their errors
  // are not marked anywhere).
  std::vector<std::string> setsNotFound;
};

// CTL39400O on an acknowledgement already read. Each AK1 names a functional group of `whole`
// by its GS06, each AK2/IK2 the set of that group whose ST02 is its control number; AK3/IK3
// positions count from that set's ST (position 1) and AK4/IK4 and CTX go to the row of the last
// AK3/IK3. The notes land on `claims`, which is `whole` or a table cut or merged from it (rows
// are matched by the segment they hold), so a merged table is marked on the right claims.
MarkingResult markAcknowledgedSets(const x12::SegmentTable& acknowledgement,
                                   x12::SegmentTable& claims, const x12::SegmentTable& whole);

// The same for one batch: only AK1s answering `groupControlNumber` are read. True when one did.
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
  AcknowledgementStatus status = AcknowledgementStatus::NoFile;
  std::string message;   // one line for every status but Marked, naming what is wrong
  bool read = false;     // the file was read as X12
  bool matched = false;  // it answered a batch of the 837 (status Marked)
  std::string summary;   // "" unless it matched
  std::vector<std::string> setsNotFound;
};

// An acknowledgement file read with its own delimiters (any thread may read one), for marking a
// table later.
struct ReadAcknowledgement {
  AcknowledgementStatus status = AcknowledgementStatus::NoFile;  // Marked: it was read
  std::string message;
  x12::SegmentTable table;
};
ReadAcknowledgement readAcknowledgement(const std::string& path);

// Both of the above from one read of the file: what the claims listing's "Load 997/999" does.
// `whole` is the table `claims` was cut or merged from, when it was.
AcknowledgementLoad loadAcknowledgement(const std::string& path, x12::SegmentTable& claims);
AcknowledgementLoad loadAcknowledgement(const std::string& path, x12::SegmentTable& claims,
                                        const x12::SegmentTable& whole);
// The same with the file read already (`path` names it in the messages).
AcknowledgementLoad loadAcknowledgement(const ReadAcknowledgement& acknowledgement,
                                        const std::string& path, x12::SegmentTable& claims,
                                        const x12::SegmentTable& whole);

}  // namespace vellumar::claims837
