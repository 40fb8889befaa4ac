/*
 * Answers lookups in the HL7 dictionary's constant tables, where a version is an index into
 * kVersions. A segment or data type is found by binary search, its row leads to a field or
 * component row, and that to a list of runs, each holding from some version on until the next run
 * starts. The searches need segments and data types sorted by identifier, codes by table and then
 * code, and runs and versions in ascending order.
 */
#include "hl7/hl7_tables.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "hl7/hl7_tables_data.h"

namespace vellumar::hl7 {
namespace {

using data::kCodes;
using data::kDataTypes;
using data::kFields;
using data::kRuns;
using data::kSegments;
using data::kTexts;

// "2.3.1" as {2, 3, 1, 0}; all -1 when the text is not a dotted version number.
using VersionNumbers = std::array<int, 4>;
constexpr VersionNumbers kNoVersion = {-1, -1, -1, -1};

// Parts not given stay 0, so "2.3" becomes {2, 3, 0, 0} and sorts before "2.3.1". Blanks around
// the text are ignored; a fifth part, a trailing dot or any other character makes the whole text
// no version.
VersionNumbers versionNumbers(std::string_view text) {
  VersionNumbers numbers{};
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const char* position = text.data();
  const char* end = text.data() + text.size();
  std::size_t count = 0;
  while (position < end) {
    if (count == numbers.size()) return kNoVersion;
    auto [next, error] = std::from_chars(position, end, numbers[count++]);
    // from_chars accepts a minus sign, so negative parts are refused here.
    if (error != std::errc() || numbers[count - 1] < 0) return kNoVersion;
    position = next;
    if (position == end) break;
    if (*position != '.' || ++position == end) return kNoVersion;
  }
  return count == 0 ? kNoVersion : numbers;
}

const data::SegmentRow* findSegment(std::string_view segment) {
  auto found = std::lower_bound(
      kSegments.begin(), kSegments.end(), segment,
      [](const data::SegmentRow& row, std::string_view id) { return row.identifier < id; });
  if (found == kSegments.end() || found->identifier != segment) return nullptr;
  return &*found;
}

std::string_view dataTypeName(std::uint16_t number) {
  // Type numbers count from 1; 0 stands for no type and gives an empty name.
  return number == 0 || number > kDataTypes.size() ? std::string_view()
                                                   : kDataTypes[number - 1].identifier;
}

const data::DataTypeRow* findDataType(std::string_view dataType) {
  auto found = std::lower_bound(
      kDataTypes.begin(), kDataTypes.end(), dataType,
      [](const data::DataTypeRow& row, std::string_view id) { return row.identifier < id; });
  if (found == kDataTypes.end() || found->identifier != dataType) return nullptr;
  return &*found;
}

// The run of a field's runs that covers the version.
const data::VersionRun& runFor(std::size_t firstRun, std::size_t runCount, std::size_t version) {
  // When every run starts later than the version, the first run is returned all the same, so
  // callers must compare its fromVersion themselves. With runs from 0, 3 and 6, version 4 gets the
  // one from 3.
  std::size_t chosen = firstRun;
  for (std::size_t run = firstRun; run < firstRun + runCount; ++run) {
    if (kRuns[run].fromVersion <= version) chosen = run;
  }
  return kRuns[chosen];
}

}  // namespace

std::size_t nearestVersion(std::string_view versionText) {
  const VersionNumbers wanted = versionNumbers(versionText);
  // An unreadable version counts as the newest, whereas one older than the whole list gets index
  // 0.
  if (wanted == kNoVersion) return kNewestVersion;
  std::size_t chosen = 0;
  for (std::size_t index = 0; index < kVersions.size(); ++index) {
    // The last version not later than the wanted one wins, so an unlisted version falls back to
    // the one before it.
    if (versionNumbers(kVersions[index]) <= wanted) chosen = index;
  }
  return chosen;
}

FieldDefinition fieldDefinition(std::string_view segment, std::size_t field, std::size_t version) {
  const data::SegmentRow* row = findSegment(segment);
  if (row == nullptr || field < 1 || field > row->fieldCount) return {};
  const data::FieldRow& fieldRow = kFields[row->firstField + field - 1];
  const data::VersionRun& run =
      runFor(fieldRow.firstRun, fieldRow.runCount, std::min(version, kNewestVersion));
  // Unlike components and segment descriptions, a field is not looked for in other versions.
  if (run.fromVersion > version) return {};  // the field came with a later version
  return {kTexts[run.text], run.table, dataTypeName(run.dataType)};
}

ComponentDefinition componentDefinition(std::string_view dataType, std::size_t component,
                                        std::size_t version) {
  const data::DataTypeRow* row = findDataType(dataType);
  if (row == nullptr || component < 1 || component > row->componentCount) return {};
  const data::FieldRow& componentRow = kFields[row->firstComponent + component - 1];
  // Text number 0 marks a run without a name, which counts as undefined so that the search goes
  // on.
  auto definedIn = [&](std::size_t candidate) -> ComponentDefinition {
    const data::VersionRun& run = runFor(componentRow.firstRun, componentRow.runCount, candidate);
    if (run.fromVersion > candidate || run.text == 0) return {};
    return {kTexts[run.text], dataTypeName(run.dataType)};
  };
  version = std::min(version, kNewestVersion);
  // The asked version is tried first, then the later ones, then the earlier ones from the nearest
  // back: with six versions and version 3 the order is 3, 4, 5, 2, 1, 0.
  for (std::size_t candidate = version; candidate < kVersions.size(); ++candidate) {
    if (auto found = definedIn(candidate); !found.name.empty()) return found;
  }
  // The test comes before the decrement, so the unsigned index reaches 0 and stops; for version 0
  // the body never runs.
  for (std::size_t candidate = version; candidate-- > 0;) {
    if (auto found = definedIn(candidate); !found.name.empty()) return found;
  }
  return {};
}

bool isKnownSegment(std::string_view segment) {
  return findSegment(segment) != nullptr;
}

std::string_view dictionarySegmentDescription(std::string_view segment, std::size_t version) {
  const data::SegmentRow* row = findSegment(segment);
  if (row == nullptr) return {};
  version = std::min(version, kNewestVersion);
  auto describedIn = [&](std::size_t candidate) -> std::string_view {
    const data::VersionRun& run =
        runFor(row->firstDescriptionRun, row->descriptionRunCount, candidate);
    return run.fromVersion <= candidate ? kTexts[run.text] : std::string_view();
  };
  // A segment newer than the message's version is still described, by the version it came with.
  for (std::size_t candidate = version; candidate < kVersions.size(); ++candidate) {
    if (auto text = describedIn(candidate); !text.empty()) return text;
  }
  // Reached when neither this version nor a later one has a text; the nearest earlier description
  // is then used.
  for (std::size_t candidate = version; candidate-- > 0;) {
    if (auto text = describedIn(candidate); !text.empty()) return text;
  }
  return {};
}

std::string_view codeDescription(std::uint16_t table, std::string_view code) {
  if (table == 0) return {};
  auto found = std::lower_bound(kCodes.begin(), kCodes.end(), std::pair{table, code},
                                [](const data::CodeRow& row, const auto& key) {
                                  // Comparing table and code as a pair keeps the search within one
                                  // sorted list; the code must match exactly, letter case
                                  // included.
                                  return std::pair{row.table, row.code} < key;
                                });
  // lower_bound may stop at the next code or even the next table, so both are checked.
  if (found == kCodes.end() || found->table != table || found->code != code) return {};
  return found->description;
}

}  // namespace vellumar::hl7
