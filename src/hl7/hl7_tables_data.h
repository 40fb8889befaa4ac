#pragma once
// The layout of the generated HL7 tables (hl7_tables_data.cpp); only hl7_tables.cpp reads them.

#include <cstdint>
#include <span>
#include <string_view>

namespace vellumar::hl7::data {

// From version index `fromVersion` on (until the next run of the same field), the field is named
// kTexts[text] (0: not defined in that version) and holds codes of `table` (0: none).
struct VersionRun {
  std::uint8_t fromVersion;
  std::uint16_t text;
  std::uint16_t table;
};

struct FieldRow {
  std::uint16_t firstRun;
  std::uint8_t runCount;
};

// Segments sorted by identifier; their fields 1..fieldCount are consecutive rows of kFields.
struct SegmentRow {
  std::string_view identifier;
  std::uint16_t firstDescriptionRun;
  std::uint8_t descriptionRunCount;
  std::uint16_t firstField;
  std::uint16_t fieldCount;
};

// Sorted by table, then code.
struct CodeRow {
  std::uint16_t table;
  std::string_view code;
  std::string_view description;
};

extern const std::span<const std::string_view> kTexts;
extern const std::span<const VersionRun> kRuns;
extern const std::span<const FieldRow> kFields;
extern const std::span<const SegmentRow> kSegments;
extern const std::span<const CodeRow> kCodes;

}  // namespace vellumar::hl7::data
