/*
 * Carries the rejections of a 997 or 999 over to an 837's segment table as error notes. Loading
 * runs in three steps: read the file, mark the table, then take the set response as a summary. The
 * marking first lists the 837's groups and sets, then walks the acknowledgement's rows once,
 * remembering the current group, set and marked row. Each of these is chosen by its own segment
 * and cleared when a segment above it in the hierarchy comes, so the order of rows decides where a
 * note lands. Failures come back as a status and a message.
 */
#include "claims837/acknowledgement_marking.h"

#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

#include "shell/regular_file.h"
#include "shell/text_helpers.h"
#include "shell/trace.h"
#include "x12/acknowledgement_codes.h"
#include "x12/elements.h"
#include "x12/envelope_check.h"
#include "x12/file_loader.h"
#include "x12/interchange_header.h"

namespace vellumar::claims837 {
namespace {

using shell::allDigits;
using shell::beginsWith;
using shell::trimBlanks;
using x12::sameControlNumber;

// One transaction set of the 837: its ST02 and the rows from its ST to its SE (or to the row
// before whatever ends it when the SE is missing).
struct SetSpan {
  // A view into the table's text, so the table must outlive the spans.
  std::string_view controlNumber;
  std::size_t stRow = 0;
  std::size_t lastRow = 0;
};

struct GroupSpan {
  std::string_view controlNumber;  // GS06; empty for sets outside any GS
  std::vector<SetSpan> sets;
};

// Lists the sets in row order under the GS they follow. A set from ST at row 3 to SE at row 9
// spans 3 to 9; if the SE is missing and a GE stands at row 10, the span is the same.
std::vector<GroupSpan> groupsOf(const x12::SegmentTable& table) {
  std::vector<GroupSpan> groups;
  SetSpan* open = nullptr;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    const bool startsSet = id == "ST";
    // Runs before the row's own handling, so a set without an SE is closed by the next ST or
    // envelope segment. It also clears the pointer before a push below can move the span it points
    // at.
    if (open != nullptr && (startsSet || id == "GS" || id == "GE" || id == "ISA" || id == "IEA")) {
      open->lastRow = row - 1;
      open = nullptr;
    }
    if (id == "GS") {
      groups.push_back({table.element(row, 6), {}});
    } else if (startsSet) {
      // Sets that come before any GS are gathered in a group with an empty control number.
      if (groups.empty()) groups.push_back({});
      // The last row starts as the table's end, which stands if nothing closes the set.
      groups.back().sets.push_back({table.element(row, 2), row, table.rowCount()});
      open = &groups.back().sets.back();
    } else if (id == "SE" && open != nullptr) {
      open->lastRow = row;
      open = nullptr;
    }
  }
  return groups;
}

// Finds, for a row of the table the positions are counted in, the row of the marked table that
// holds the same segment: the same row, or in a cut or merged table the row sharing its text.
class RowLocator {
 public:
  RowLocator(const x12::SegmentTable& marked, const x12::SegmentTable& source) {
    // For one and the same table, find gives back the row it was asked for and no map is built.
    if (&marked == &source) return;
    m_mapped = true;
    for (std::size_t row = 1; row <= marked.rowCount(); ++row) {
      // Offsets identify a segment only when both tables share one text store, which markSets
      // ensures by its choice of source. If an offset occurs twice, the first row is kept.
      m_rows.emplace(marked.textOffset(row), row);
    }
    m_source = &source;
  }

  std::optional<std::size_t> find(std::size_t sourceRow) const {
    if (!m_mapped) return sourceRow;
    auto found = m_rows.find(m_source->textOffset(sourceRow));
    // The segment was left out of the marked table, so there is no row to put a note on.
    if (found == m_rows.end()) return std::nullopt;
    return found->second;
  }

 private:
  bool m_mapped = false;
  const x12::SegmentTable* m_source = nullptr;
  std::unordered_map<std::uint64_t, std::size_t> m_rows;
};

// The row a segment position of an acknowledged set points at, when it lies in that set.
std::optional<std::size_t> rowOfPosition(std::string_view position, const SetSpan& set) {
  position = trimBlanks(position);
  // Eighteen digits fit a 64-bit value, so the sum below cannot overflow.
  if (position.size() > 18 || !allDigits(position)) return std::nullopt;
  std::size_t value = 0;
  for (char c : position) value = value * 10 + static_cast<std::size_t>(c - '0');
  if (value == 0) return std::nullopt;
  // Position 1 is the ST itself: in a set with its ST at row 12, position 3 is row 14. If that set
  // ended at row 13, the position would be refused below.
  const std::size_t row = set.stRow + value - 1;
  if (row > set.lastRow) return std::nullopt;
  return row;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) {
    if (!out.empty()) out += ", ";
    out += text;
  }
  return out;
}

std::string otherBatchMessage(const std::vector<std::string>& answered,
                              const std::vector<GroupSpan>& groups) {
  std::vector<std::string> ours;
  for (const GroupSpan& group : groups) {
    if (!group.controlNumber.empty()) ours.emplace_back(group.controlNumber);
  }
  std::string message =
      answered.empty() ? "answers no batch (it has no AK1)" : "answers batch " + joined(answered);
  // Without a GS number there is nothing to compare with, so the message says that instead of
  // naming batches.
  if (ours.empty()) return message + ", and the 837 has no GS batch number";
  return message + ", not this file's batch" + (ours.size() > 1 ? "es " : " ") + joined(ours);
}

// The walk behind both markings; `onlyBatch` restricts it to AK1s answering that batch.
MarkingResult markSets(const x12::SegmentTable& acknowledgement, x12::SegmentTable& claims,
                       const x12::SegmentTable& whole, std::optional<std::string_view> onlyBatch) {
  // Rows are matched through the texts they share; a table of other texts is its own source.
  const x12::SegmentTable& source = claims.textStore() == whole.textStore() ? whole : claims;
  // Positions are counted in the source table, because a cut or merged one may lack rows or hold
  // them in another order; the locator then translates each row found.
  const std::vector<GroupSpan> groups = groupsOf(source);
  const RowLocator locate(claims, source);
  const char subElement = acknowledgement.delimiters().subElementSeparator;

  MarkingResult result;
  bool acknowledgementSeen = false;
  bool inAcknowledgement = false;
  bool answeredOne = false;
  std::vector<std::string> setTypes;
  std::vector<std::string> answered;
  const GroupSpan* group = nullptr;
  const SetSpan* set = nullptr;
  std::optional<std::size_t> markedRow;  // the row of the last AK3/IK3 position
  for (std::size_t row = 1; row <= acknowledgement.rowCount(); ++row) {
    const std::string_view id = acknowledgement.identifier(row);
    // Each set starts afresh. A set of another type turns inAcknowledgement off, so its segments
    // are passed over until the next 997 or 999.
    if (id == "ST") {
      const std::string_view type = acknowledgement.element(row, 1);
      inAcknowledgement = beginsWith(type, "997") || beginsWith(type, "999");
      acknowledgementSeen = acknowledgementSeen || inAcknowledgement;
      setTypes.emplace_back(type);
      group = nullptr;
      set = nullptr;
      markedRow.reset();
      continue;
    }
    if (!inAcknowledgement) continue;
    if (beginsWith(id, "AK1")) {
      const std::string_view batch = acknowledgement.element(row, 2);
      // Noted before any test, so that the message for a mismatch can name the batches that were
      // answered.
      answered.emplace_back(batch);
      group = nullptr;
      set = nullptr;
      markedRow.reset();
      // With group left empty, the AK2 to CTX segments below this AK1 have no effect.
      if (onlyBatch && !sameControlNumber(*onlyBatch, batch)) continue;
      for (const GroupSpan& candidate : groups) {
        if (sameControlNumber(candidate.controlNumber, batch)) {
          group = &candidate;
          break;
        }
      }
      // One matching AK1 is enough for the status Marked, even if none of its sets is found.
      if (group != nullptr) answeredOne = true;
    } else if (beginsWith(id, "AK2") || beginsWith(id, "IK2")) {
      set = nullptr;
      markedRow.reset();
      // Sets of a batch that is not ours are not reported as missing.
      if (group == nullptr) continue;
      const std::string_view controlNumber = acknowledgement.element(row, 2);
      for (const SetSpan& candidate : group->sets) {
        if (sameControlNumber(candidate.controlNumber, controlNumber)) {
          set = &candidate;
          break;
        }
      }
      if (set == nullptr) result.setsNotFound.emplace_back(controlNumber);
    } else if (beginsWith(id, "AK3") || beginsWith(id, "IK3")) {
      // Cleared first, so that the AK4 and CTX segments after a position that cannot be placed do
      // not land on the previous segment's row.
      markedRow.reset();
      if (set == nullptr) continue;
      // The row stays empty when the position lies outside the set or when the claims table does
      // not hold that segment.
      if (auto sourceRow = rowOfPosition(acknowledgement.element(row, 2), *set)) {
        markedRow = locate.find(*sourceRow);
      }
      if (!markedRow) continue;
      const std::string_view text = x12::segmentErrorText(acknowledgement.element(row, 4));
      // A code without a text writes no note, but markedRow stays set and the AK4 segments that
      // follow still get theirs.
      if (!text.empty()) claims.setSegmentErrorNote(*markedRow, std::string(text));
    } else if (beginsWith(id, "AK4") || beginsWith(id, "IK4")) {
      if (!markedRow) continue;
      const std::string_view text = x12::elementErrorText(acknowledgement.element(row, 3));
      if (!text.empty()) claims.setElementErrorNote(*markedRow, std::string(text));
    } else if (beginsWith(id, "CTX")) {
      if (!markedRow) continue;
      const std::string_view context = acknowledgement.element(row, 1);
      // Extends the note already on the row instead of replacing it. With ':' as the separator, a
      // context of CLM01:123 adds " CLM01 123".
      std::string note(claims.segmentErrorNote(*markedRow));
      note += ' ';
      note += x12::element(context, 0, subElement);
      note += ' ';
      note += x12::element(context, 1, subElement);
      claims.setSegmentErrorNote(*markedRow, std::move(note));
    }
  }

  // Tested first because a file without any 997 or 999 has no answered batch either, and this
  // message says more.
  if (!acknowledgementSeen) {
    result.status = AcknowledgementStatus::NotAcknowledgement;
    result.message = "is not a 997 or 999 acknowledgement (" +
                     (setTypes.empty() ? std::string("it holds no transaction set")
                                       : "its sets are " + joined(setTypes)) +
                     ")";
  } else if (!answeredOne) {
    // Nothing has been marked in this case: without a matching group no set is chosen, and without
    // a set no row.
    result.status = AcknowledgementStatus::OtherBatch;
    result.message = otherBatchMessage(answered, groups);
  } else {
    result.status = AcknowledgementStatus::Marked;
  }
  return result;
}

// A UTF-8 byte-order mark straight before "ISA".
bool beginsWithMarkedIsa(const shell::ReadOnlyFile& file) {
  const x12::FileHeader header = x12::checkFileHeader(file);
  return header.status != x12::FileHeaderStatus::NotAtStart && header.offset != 0;
}

}  // namespace

ReadAcknowledgement readAcknowledgement(const std::string& path) {
  ReadAcknowledgement result;
  if (path.empty()) {
    result.message = "no acknowledgement file was chosen";
    return result;
  }
  // The file is opened once, and both loads and the header check work on this one object.
  const shell::ReadOnlyFile file(path);
  x12::LoadedFile loaded = x12::loadX12File(file);
  if (loaded.status == x12::LoadStatus::NotStandard) {
    // An editor's byte-order mark before the header is read past, as when a file is opened; any
    // other bytes there make it no acknowledgement this program wrote or received whole.
    if (beginsWithMarkedIsa(file)) {
      loaded = x12::loadX12File(file, {true, nullptr});
    } else {
      loaded.message = path + ": does not begin with an ISA interchange header";
    }
  }
  // Also catches the case above where other bytes precede the header, with the message set there.
  if (loaded.status != x12::LoadStatus::Loaded) {
    result.status = AcknowledgementStatus::Unreadable;
    result.message = std::move(loaded.message);
    return result;
  }
  result.status = AcknowledgementStatus::Marked;
  result.table = std::move(loaded.table);
  return result;
}

std::string groupControlNumber(const x12::SegmentTable& claims) {
  // Searching from the end finds the last GS first. The count stops at 0, so the unsigned row does
  // not wrap round, and an empty table skips the loop.
  for (std::size_t row = claims.rowCount(); row >= 1; --row) {
    if (beginsWith(claims.identifier(row), "GS")) return std::string(claims.element(row, 6));
  }
  return {};
}

MarkingResult markAcknowledgedSets(const x12::SegmentTable& acknowledgement,
                                   x12::SegmentTable& claims, const x12::SegmentTable& whole) {
  return markSets(acknowledgement, claims, whole, std::nullopt);
}

bool markAcknowledgement(const x12::SegmentTable& acknowledgement, x12::SegmentTable& claims,
                         std::string_view groupControlNumber) {
  // The table is its own source here, so positions are counted in its own rows; the message and
  // the sets not found are dropped.
  return markSets(acknowledgement, claims, claims, groupControlNumber).status ==
         AcknowledgementStatus::Marked;
}

std::string acknowledgementSummary(const x12::SegmentTable& acknowledgement,
                                   std::string_view groupControlNumber) {
  std::string summary;
  bool matched = false;
  bool groupMatched = false;
  for (std::size_t row = 1; row <= acknowledgement.rowCount(); ++row) {
    const std::string_view id = acknowledgement.identifier(row);
    // An absent element is empty text, which every control number begins with.
    if (beginsWith(id, "AK1")) {
      matched = beginsWith(groupControlNumber, acknowledgement.element(row, 2));
      // Kept apart from matched, which a following AK2 may overwrite, so that an IK5 still goes by
      // the AK1.
      groupMatched = matched;
    } else if (beginsWith(id, "AK2")) {
      matched = beginsWith(groupControlNumber, acknowledgement.element(row, 3));
    } else if ((matched && beginsWith(id, "AK5")) || (groupMatched && beginsWith(id, "IK5"))) {
      // A 999's IK5 is its set response, read as a 997's AK5. Its AK2 always names the guide
      // in AK203, never a batch, so the AK1 alone decides whether it answers this batch.
      const std::string_view code = acknowledgement.element(row, 2);
      // A later response replaces an earlier one, so the last matching set with a code decides; an
      // empty code leaves the summary as it was.
      if (!code.empty()) summary = x12::setErrorText(code);
    }
  }
  return summary;
}

std::string batchNotFoundLine(std::string_view groupControlNumber) {
  return "The 997/999 for batch " + std::string(groupControlNumber) +
         " was not found in this file.";
}

bool markAcknowledgementFile(const std::string& path, x12::SegmentTable& claims) {
  // Only the match is passed on; a caller that needs the reason for a failure has to call
  // loadAcknowledgement.
  return loadAcknowledgement(path, claims).matched;
}

std::string acknowledgementSummaryFile(const std::string& path, const x12::SegmentTable& claims) {
  ReadAcknowledgement acknowledgement = readAcknowledgement(path);
  if (acknowledgement.status != AcknowledgementStatus::Marked) return {};
  return acknowledgementSummary(acknowledgement.table, groupControlNumber(claims));
}

AcknowledgementLoad loadAcknowledgement(const std::string& path, x12::SegmentTable& claims) {
  return loadAcknowledgement(path, claims, claims);
}

AcknowledgementLoad loadAcknowledgement(const std::string& path, x12::SegmentTable& claims,
                                        const x12::SegmentTable& whole) {
  return loadAcknowledgement(readAcknowledgement(path), path, claims, whole);
}

AcknowledgementLoad loadAcknowledgement(const ReadAcknowledgement& acknowledgement,
                                        const std::string& path, x12::SegmentTable& claims,
                                        const x12::SegmentTable& whole) {
  AcknowledgementLoad result;
  if (acknowledgement.status != AcknowledgementStatus::Marked) {
    // No file was read, so "?" stands in the trace line where the batch number would be.
    shell::trace(batchNotFoundLine("?"));
    result.status = acknowledgement.status;
    result.message = acknowledgement.message;
    return result;
  }
  result.read = true;
  MarkingResult marking = markAcknowledgedSets(acknowledgement.table, claims, whole);
  result.status = marking.status;
  result.setsNotFound = std::move(marking.setsNotFound);
  if (marking.status != AcknowledgementStatus::Marked) {
    shell::trace(batchNotFoundLine(groupControlNumber(claims)));
    // The marking's message starts with a verb, so the path is put before it, as in "a.999:
    // answers batch 12, not this file's batch 34".
    result.message = path + ": " + marking.message;
    return result;
  }
  result.matched = true;
  // Marking looks at all groups of the 837, while the summary is asked for the last GS only.
  result.summary = acknowledgementSummary(acknowledgement.table, groupControlNumber(claims));
  return result;
}

}  // namespace vellumar::claims837
