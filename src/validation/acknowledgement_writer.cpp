/*
 * Writes the 997 and 999 answers to the chosen sets of a validation report as one X12 text.
 * writeAcknowledgement sorts the sets by interchange, kind and group and writes the envelopes,
 * with sender and receiver swapped; writeGroupResponse answers one group with one ST to SE set,
 * and writeSetResponse answers each set within it. They all append to one SegmentWriter, whose
 * count since startSet gives the SE total, so startSet must come just before ST. The errors of a
 * set must be in row order, since neighbouring ones are merged into one segment response.
 */
#include "validation/acknowledgement_writer.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <span>
#include <string_view>

#include "validation/report_frame.h"
#include "validation/validator.h"

namespace vellumar::validation {
namespace {

constexpr std::size_t kMostSetCodes = 5;  // IK502 .. IK506
constexpr std::size_t kMostBadValue = 99;

// For the fixed-width ISA: longer text is cut and shorter text filled with blanks, since a wrong
// width would shift every element after it.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// 7 at width 4 gives "0007"; a number with more digits than the width is not cut.
std::string zeroPadded(std::size_t number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Builds segments with the file's own delimiters and counts those of the open set.
class SegmentWriter {
 public:
  explicit SegmentWriter(const x12::Delimiters& delimiters) : m_delimiters(delimiters) {}

  void segment(std::initializer_list<std::string_view> elements) {
    segment(std::span<const std::string_view>(elements.begin(), elements.size()));
  }
  void segment(std::span<const std::string_view> elements) {
    // Trailing empty elements are left out, as X12 asks.
    std::size_t last = elements.size();
    while (last > 1 && elements[last - 1].empty()) --last;
    // Only empty elements at the end are dropped; one in the middle keeps its separator so that
    // later elements hold their positions.
    for (std::size_t i = 0; i < last; ++i) {
      if (i > 0) m_text += m_delimiters.elementSeparator;
      m_text += elements[i];
    }
    m_text += m_delimiters.segmentTerminator;
    m_text += '\n';
    ++m_inSet;
  }
  void startSet() { m_inSet = 0; }
  std::size_t segmentsInSet() const { return m_inSet; }
  char subElement() const { return m_delimiters.subElementSeparator; }
  // Moves the text out, so it is called once, after the last segment.
  std::string take() { return std::move(m_text); }

 private:
  x12::Delimiters m_delimiters;
  std::string m_text;
  std::size_t m_inSet = 0;
};

// IK401 (AK401): the element's position, then its component and repetition where there are any.
std::string elementPosition(const ValidationError& error, char subElement) {
  // With ":" as separator, element 2 gives "2", its component 1 "2:1", and its repetition 3
  // without a component "2::3": the empty middle keeps the repetition in third place.
  std::string position = std::to_string(error.elementPosition);
  if (error.componentPosition > 0 || error.repetition > 0) {
    position += subElement;
    if (error.componentPosition > 0) position += std::to_string(error.componentPosition);
  }
  if (error.repetition > 0) {
    position += subElement;
    position += std::to_string(error.repetition);
  }
  return position;
}

// An element code a 997 has no word for ("I12", the implementation codes of a 999).
bool onlyIn999(std::string_view code) {
  return !code.empty() && code.front() == 'I';
}

// The IK3/IK4 (AK3/AK4) and IK5 (AK5) of one set.
void writeSetResponse(SegmentWriter& out, const SetResult& set, bool is999) {
  out.segment({"AK2", set.setId, set.control, is999 ? std::string_view(set.reference) : ""});
  std::vector<std::string> setCodes;
  const auto addSetCode = [&](const std::string& code) {
    // A repeated code is reported once, and codes past the fifth are dropped because the closing
    // segment has no place for them.
    if (setCodes.size() < kMostSetCodes &&
        std::find(setCodes.begin(), setCodes.end(), code) == setCodes.end()) {
      setCodes.push_back(code);
    }
  };
  bool segmentsInError = false;
  // Errors come in row order; each segment of a row and identifier gets one IK3.
  for (std::size_t i = 0; i < set.errors.size();) {
    const ValidationError& first = set.errors[i];
    if (first.level == ErrorLevel::Set) {
      addSetCode(first.code);
      ++i;
      continue;
    }
    // The run starts with the error at i itself, so end always moves on and the outer loop ends. A
    // set-level error closes the run.
    std::size_t end = i;
    std::string segmentCode;
    while (end < set.errors.size() && set.errors[end].row == first.row &&
           set.errors[end].segment == first.segment && set.errors[end].level != ErrorLevel::Set) {
      // The segment response has room for one code, so the first segment-level error of the run
      // supplies it.
      if (set.errors[end].level == ErrorLevel::Segment && segmentCode.empty()) {
        segmentCode = set.errors[end].code;
      }
      ++end;
    }
    // No segment-level error in the run: code 8 says that the segment has element errors.
    if (segmentCode.empty()) segmentCode = "8";
    segmentsInError = true;
    const std::string position = std::to_string(first.position);
    out.segment({is999 ? "IK3" : "AK3", first.segment, position, first.loop, segmentCode});
    for (std::size_t k = i; k < end; ++k) {
      const ValidationError& error = set.errors[k];
      if (error.level != ErrorLevel::Element || (!is999 && onlyIn999(error.code))) continue;
      const std::string where = elementPosition(error, out.subElement());
      const std::string value = error.value.substr(0, kMostBadValue);
      out.segment({is999 ? "IK4" : "AK4", where, error.dataElement, error.code, value});
    }
    i = end;
  }
  // Code 5 says that segments are in error. It is added after the loop, so set-level codes take
  // the five places first.
  if (segmentsInError) addSetCode("5");
  std::vector<std::string_view> elements{is999 ? "IK5" : "AK5", set.accepted() ? "A" : "R"};
  // These are views into setCodes, which must not change until the segment is written.
  for (const std::string& code : setCodes) elements.push_back(code);
  out.segment(elements);
}

// The group envelope errors of group `group`: their AK905 codes.
std::vector<std::string> groupCodes(const ValidationReport& report, const GroupResult& group,
                                    std::size_t nextGsRow) {
  std::vector<std::string> codes;
  for (const ValidationError& error : report.envelopeErrors) {
    // A group owns the rows from its GS up to the next GS: with GS rows 2 and 40, an error in row
    // 39 is the first group's and one in row 40 the second's. A nextGsRow of 0 means that no group
    // follows.
    if (error.level != ErrorLevel::Group || error.row < group.gsRow) continue;
    if (nextGsRow != 0 && error.row >= nextGsRow) continue;
    if (codes.size() < kMostSetCodes &&
        std::find(codes.begin(), codes.end(), error.code) == codes.end()) {
      codes.push_back(error.code);
    }
  }
  return codes;
}

// The first TA105 of an interchange's own envelope errors; "" when it has none.
std::string interchangeCode(const ValidationReport& report, std::size_t interchange) {
  // Interchange numbers count from 1, so index interchange - 1 is this one and index interchange
  // the one after it.
  const std::size_t first = report.interchanges[interchange - 1].isaRow;
  const std::size_t next =
      interchange < report.interchanges.size() ? report.interchanges[interchange].isaRow : 0;
  for (const ValidationError& error : report.envelopeErrors) {
    if (error.level != ErrorLevel::Interchange || error.row < first) continue;
    if (next != 0 && error.row >= next) continue;
    return error.code;
  }
  return {};
}

void writeGroupResponse(SegmentWriter& out, const ValidationReport& report, std::size_t groupIndex,
                        const std::vector<std::size_t>& sets, bool is999, std::size_t setNumber) {
  const GroupResult& group = report.groups[groupIndex];
  // The same control number must stand in ST and SE.
  const std::string control = zeroPadded(setNumber, 4);
  out.startSet();
  out.segment({"ST", is999 ? "999" : "997", control, is999 ? "005010X231A1" : ""});
  out.segment(
      {"AK1", group.functionalId, group.control, is999 ? std::string_view(group.version) : ""});
  std::size_t accepted = 0;
  for (std::size_t set : sets) {
    writeSetResponse(out, report.sets[set], is999);
    if (report.sets[set].accepted()) ++accepted;
  }
  // Taken from the report, not from the chosen sets, so that errors of a following group nobody
  // chose are not counted here.
  const std::size_t nextGs =
      groupIndex + 1 < report.groups.size() ? report.groups[groupIndex + 1].gsRow : 0;
  const std::vector<std::string> codes = groupCodes(report, group, nextGs);
  // Any group code rejects the group even when all its sets are accepted. Without codes, 2
  // accepted of 3 gives "P", 3 of 3 "A" and 0 of 3 "R".
  const char* verdict = !codes.empty() || accepted == 0 ? "R" : accepted == sets.size() ? "A" : "P";
  const std::string count = std::to_string(sets.size());
  const std::string acceptedCount = std::to_string(accepted);
  // groupCodes gives at most five codes, one for each place here; unused places are empty and are
  // dropped by the writer.
  out.segment({"AK9", verdict, count, count, acceptedCount, codes.size() > 0 ? codes[0] : "",
               codes.size() > 1 ? codes[1] : "", codes.size() > 2 ? codes[2] : "",
               codes.size() > 3 ? codes[3] : "", codes.size() > 4 ? codes[4] : ""});
  // The count so far includes ST; the 1 added is SE itself. ST, AK1, AK2, AK5 and AK9 make 5, so
  // SE says 6.
  out.segment({"SE", std::to_string(out.segmentsInSet() + 1), control});
}

}  // namespace

// Local time, as CCYYMMDD and HHMM; the control numbers keep the defaults of the stamp.
AcknowledgementStamp stampOfNow() {
  AcknowledgementStamp stamp;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  char time[8];
  std::strftime(date, sizeof date, "%Y%m%d", &local);
  std::strftime(time, sizeof time, "%H%M", &local);
  stamp.date = date;
  stamp.time = time;
  return stamp;
}

std::string writeAcknowledgement(const ValidationReport& report,
                                 const std::vector<std::size_t>& chosen,
                                 const x12::Delimiters& delimiters,
                                 const AcknowledgementStamp& stamp) {
  SegmentWriter out(delimiters);
  // Interchange -> kind (999 or not) -> group -> its chosen sets, all in file order.
  std::map<std::size_t, std::map<bool, std::map<std::size_t, std::vector<std::size_t>>>> plan;
  for (std::size_t set : chosen) {
    const SetResult& result = report.sets[set];
    // A set outside any group has no GS to answer and gets no response.
    if (result.group == kNoGroup) continue;
    // Entries come into being only here, so every group in the plan has at least one set and every
    // kind at least one group.
    plan[result.interchange][answeredBy999(report, result)][result.group].push_back(set);
  }
  // Counted up in local copies: an interchange with both kinds uses one interchange number and two
  // group numbers. The caller's stamp stays as it was.
  std::size_t interchangeControl = stamp.interchangeControl;
  std::size_t groupControl = stamp.groupControl;
  // ISA and TA1 take YYMMDD, GS the full CCYYMMDD; a date of another length is passed on as it is.
  const std::string shortDate = stamp.date.size() == 8 ? stamp.date.substr(2) : stamp.date;
  for (const auto& [interchangeNumber, kinds] : plan) {
    const InterchangeResult& interchange = report.interchanges[interchangeNumber - 1];
    // One ISA serves both kinds, so a single 999 makes the whole interchange 00501. ISA11 is then
    // the repetition separator, "^" unless the file gave exactly one character; in 00401 it is the
    // standards identifier "U".
    const bool any999 = kinds.contains(true);
    const std::string isaControl = zeroPadded(interchangeControl++, 9);
    const std::string subElement(1, delimiters.subElementSeparator);
    const std::string repetition = any999 && interchange.repetitionSeparator.size() == 1
                                       ? interchange.repetitionSeparator
                                   : any999 ? std::string("^")
                                            : std::string("U");
    out.segment({"ISA", "00", padded("", 10), "00", padded("", 10),
                 padded(interchange.receiverQualifier, 2), padded(interchange.receiver, 15),
                 padded(interchange.senderQualifier, 2), padded(interchange.sender, 15), shortDate,
                 stamp.time, repetition, any999 ? "00501" : "00401", isaControl, "0",
                 interchange.usage.empty() ? "P" : interchange.usage, subElement});
    std::size_t groupsWritten = 0;
    // TA1 stands before the groups and outside them, so IEA does not count it.
    if (const std::string note = interchangeCode(report, interchangeNumber); !note.empty()) {
      out.segment({"TA1", interchange.control, shortDate, stamp.time, "R", note});
    }
    // false sorts before true, so the 997 group comes before the 999 group.
    for (const auto& [is999, groups] : kinds) {
      // One GS answers all groups of this kind, addressed from the first of them.
      const GroupResult& firstGroup = report.groups[groups.begin()->first];
      const std::string control = std::to_string(groupControl++);
      out.segment({"GS", "FA", firstGroup.receiver, firstGroup.sender, stamp.date, stamp.time,
                   control, "X", is999 ? "005010X231A1" : "004010"});
      // Set numbers start again at 1 in each GS, so the last one is also the set count for GE.
      std::size_t setNumber = 0;
      for (const auto& [group, sets] : groups) {
        writeGroupResponse(out, report, group, sets, is999, ++setNumber);
      }
      out.segment({"GE", std::to_string(setNumber), control});
      ++groupsWritten;
    }
    out.segment({"IEA", std::to_string(groupsWritten), isaControl});
  }
  return out.take();
}

}  // namespace vellumar::validation
