#pragma once
// The layout of the generated HL7 tables (hl7_tables_data.cpp); only hl7_tables.cpp reads them.

#include <cstdint>
#include <span>
#include <string_view>

namespace vellumar::hl7::data {

// From version index `fromVersion` on (until the next run of the same field or component), it is
// named kTexts[text] (0: not defined in that version), holds codes of `table` (0: none) and is of
// data type kDataTypes[dataType - 1] (0: none given).
struct VersionRun {
  std::uint8_t fromVersion;
  std::uint16_t text;
  std::uint16_t table;
  std::uint16_t dataType;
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

// Data types sorted by identifier; their components 1..componentCount are consecutive rows of
// kFields (none for a type without components).
struct DataTypeRow {
  std::string_view identifier;
  std::uint16_t firstComponent;
  std::uint16_t componentCount;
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
extern const std::span<const DataTypeRow> kDataTypes;
extern const std::span<const CodeRow> kCodes;

}  // namespace vellumar::hl7::data
