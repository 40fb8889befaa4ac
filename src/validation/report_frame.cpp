/*
 * Builds the skeleton of a report in one pass over the table's envelope rows, and finds the set a
 * given row falls in. frameReport appends interchanges, groups and sets in the order met and links
 * them by number or index, leaving the error lists empty. setHoldingRow relies on that order for
 * its binary search.
 */
#include "validation/report_frame.h"

#include <algorithm>
#include <string>

#include "x12/envelope_index.h"

namespace vellumar::validation {
namespace {

// Strips blanks at both ends, since ISA elements are padded to a fixed width; a value of blanks
// alone comes back empty.
std::string elementText(const x12::SegmentTable& table, std::size_t row, std::size_t n) {
  std::string_view value = table.element(row, n);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return std::string(value);
}

}  // namespace

// A report without sets or envelope errors counts as accepted, because all_of is true for an empty
// list.
bool ValidationReport::accepted() const {
  if (!envelopeErrors.empty()) return false;
  return std::all_of(sets.begin(), sets.end(), [](const SetResult& set) { return set.accepted(); });
}

ValidationReport frameReport(const x12::SegmentTable& table) {
  ValidationReport report;
  const x12::EnvelopeIndex& index = table.envelopes();
  std::vector<std::size_t> rows = index.envelopeRows();
  SetResult* open = nullptr;
  std::size_t setsInInterchange = 0;
  for (std::size_t row : rows) {
    const std::string_view id = table.identifier(row);
    // Any envelope segment but SE ends the open set, even another ST. This also clears the pointer
    // before push_back can move the sets and leave it dangling.
    if (open != nullptr && id != "SE") {
      // A set without its SE ends before the envelope segment that follows it.
      open->lastRow = row - 1;
      open = nullptr;
    }
    if (id == "ISA") {
      InterchangeResult interchange;
      interchange.isaRow = row;
      interchange.senderQualifier = elementText(table, row, 5);
      interchange.sender = elementText(table, row, 6);
      interchange.receiverQualifier = elementText(table, row, 7);
      interchange.receiver = elementText(table, row, 8);
      interchange.repetitionSeparator = std::string(table.element(row, 11));
      interchange.version = elementText(table, row, 12);
      interchange.control = elementText(table, row, 13);
      interchange.usage = elementText(table, row, 15);
      report.interchanges.push_back(std::move(interchange));
      setsInInterchange = 0;
    } else if (id == "GS") {
      GroupResult group;
      // The number of the latest ISA, from 1; 0 for a group before any ISA.
      group.interchange = report.interchanges.size();
      group.gsRow = row;
      group.functionalId = elementText(table, row, 1);
      group.sender = elementText(table, row, 2);
      group.receiver = elementText(table, row, 3);
      group.control = elementText(table, row, 6);
      group.version = elementText(table, row, 8);
      report.groups.push_back(std::move(group));
    } else if (id == "GE") {
      if (!report.groups.empty()) report.groups.back().declaredSets = elementText(table, row, 1);
    } else if (id == "ST") {
      SetResult set;
      set.interchange = report.interchanges.size();
      set.set = ++setsInInterchange;
      set.stRow = row;
      set.setId = elementText(table, row, 1);
      set.control = elementText(table, row, 2);
      set.reference = elementText(table, row, 3);
      // Rows count from 1, so this is the table's last row; it stands unless a later envelope
      // segment closes the set.
      set.lastRow = table.rowCount();
      // A set belongs to the group open before it, when that group is in its interchange.
      const bool inGroup = !report.groups.empty() &&
                           report.groups.back().interchange == set.interchange &&
                           report.groups.back().gsRow < row;
      set.group = inGroup ? report.groups.size() - 1 : kNoGroup;
      // The size before the push_back below is the index this set will get.
      if (inGroup) report.groups.back().sets.push_back(report.sets.size());
      report.sets.push_back(std::move(set));
      open = &report.sets.back();
    } else if (id == "SE" && open != nullptr) {
      open->seRow = row;
      open->lastRow = row;
      open = nullptr;
    }
  }
  return report;
}

// Takes the last set that starts at or before the row, then tests its end. With sets at rows 3 to
// 10 and 12 to 20, row 10 gives index 0; rows 2 and 11 give nullopt.
std::optional<std::size_t> setHoldingRow(const ValidationReport& report, std::size_t row) {
  const auto after =
      std::upper_bound(report.sets.begin(), report.sets.end(), row,
                       [](std::size_t value, const SetResult& set) { return value < set.stRow; });
  if (after == report.sets.begin()) return std::nullopt;
  if (row > (after - 1)->lastRow) return std::nullopt;
  return static_cast<std::size_t>(after - 1 - report.sets.begin());
}

}  // namespace vellumar::validation
