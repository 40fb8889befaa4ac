#pragma once
// The built-in HL7 v2 dictionary: field names and data types of every segment per version (2.1 to
// 2.7.1), the components of every data type, segment descriptions and the code tables of coded
// fields, from the generated hl7_tables_data.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellumar::hl7 {

// The versions the dictionary knows, oldest first; a version is used by its index here.
inline constexpr std::array<std::string_view, 10> kVersions = {
    "2.1", "2.2", "2.3", "2.3.1", "2.4", "2.5", "2.5.1", "2.6", "2.7", "2.7.1"};
inline constexpr std::size_t kNewestVersion = kVersions.size() - 1;

// The listed version nearest to a message's version text (MSH-12, first component): the newest
// listed one not above it, the oldest for anything older, the newest when the text is no version.
std::size_t nearestVersion(std::string_view versionText);

struct FieldDefinition {
  std::string_view name;      // empty when the version does not define the field
  std::uint16_t table = 0;    // the code table of a coded field, 0 for none
  std::string_view dataType;  // "XPN", "CX" ...; empty when none is given
};

// Field `field` (from 1, as numbered by HL7: MSH-1 is the field separator) of a segment.
FieldDefinition fieldDefinition(std::string_view segment, std::size_t field, std::size_t version);

struct ComponentDefinition {
  std::string_view name;      // empty when the data type has no such component
  std::string_view dataType;  // the component's own type, whose components name its parts
};

// Component `component` (from 1) of a data type in the version; a type the version does not
// describe is taken from the nearest version that does.
ComponentDefinition componentDefinition(std::string_view dataType, std::size_t component,
                                        std::size_t version);

// True when the dictionary has the segment in some version.
bool isKnownSegment(std::string_view segment);

// The segment's description in the version, or in the nearest version that has one.
std::string_view dictionarySegmentDescription(std::string_view segment, std::size_t version);

// The description of a code in a code table, empty when the table does not hold it.
std::string_view codeDescription(std::uint16_t table, std::string_view code);

}  // namespace vellumar::hl7
