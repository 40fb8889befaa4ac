/*
 * Takes segments apart into fields, repetitions, components and subcomponents and checks their
 * numbers, names and values. The first test compares several ways of finding fields with one
 * another. The others start from a field found with fieldPart and go down a level at a time with
 * partsBelow, which takes its names from the data types of the given version.
 */
#include "hl7/hl7_field_parts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hl7/hl7_tables.h"

namespace vellumar::hl7 {
namespace {

const Hl7Delimiters kStandard{"|", "^", "~", "\\", "&"};

// Turns a version's text into the index that the field functions expect.
std::size_t version(std::string_view text) {
  return nearestVersion(text);
}

TEST(Hl7FieldParts, FieldsAreNumberedAsHl7NumbersThem) {
  const std::string_view msh = "MSH|^~\\&|APP|FAC";
  const std::string_view pid = "PID|1||12345";
  EXPECT_EQ(segmentField(msh, 0, kStandard), "MSH");
  // MSH-1 is the separator itself, which moves the later fields up by one. Both segments split
  // into four pieces, but MSH counts four fields and PID three, because the piece before the first
  // separator is field 0.
  EXPECT_EQ(segmentField(msh, 1, kStandard), "|");
  EXPECT_EQ(segmentField(msh, 2, kStandard), "^~\\&");
  EXPECT_EQ(segmentField(msh, 3, kStandard), "APP");
  EXPECT_EQ(segmentFieldCount(msh, kStandard), 4u);
  EXPECT_EQ(segmentField(pid, 1, kStandard), "1");
  EXPECT_EQ(segmentField(pid, 3, kStandard), "12345");
  EXPECT_EQ(segmentField(pid, 4, kStandard), "");
  EXPECT_EQ(segmentFieldCount(pid, kStandard), 3u);
  // Found once for a segment of many fields, the same.
  for (const std::string_view segment : {msh, pid}) {
    const SegmentFields fields(segment, kStandard);
    EXPECT_EQ(fields.count(), segmentFieldCount(segment, kStandard));
    // Runs one past the count, so the answer for a field that is not there is compared too.
    for (std::size_t field = 0; field <= fields.count() + 1; ++field) {
      EXPECT_EQ(fields.field(field), segmentField(segment, field, kStandard)) << field;
    }
  }
  // The first pieces of one walk are those pieceOf finds, near block edges and past the end too.
  const std::string longer = "MSH|^~\\&|SENDING APPLICATION|FACILITY|||2026||ADT^A01|C|P|2.5.1";
  // The text has 12 pieces, so the last four entries must be empty, as pieceOf gives them past the
  // end. The entries are views into the string, which has to outlive them.
  std::array<std::string_view, 16> pieces;
  EXPECT_EQ(firstPieces(longer, '|', pieces), 12u);
  // The array counts from 0 and pieceOf from 1.
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    EXPECT_EQ(pieces[k], pieceOf(longer, k + 1, '|')) << k;
  }
  std::array<std::string_view, 3> few;
  // With room for three pieces the walk stops there and returns 3, not the 12 in the text.
  EXPECT_EQ(firstPieces(longer, '|', few), 3u);
  EXPECT_EQ(few[2], "SENDING APPLICATION");
  // The encoding characters hold the repetition separator but never repeat.
  EXPECT_EQ(repetitionsOf("MSH", 2, "^~\\&", kStandard).size(), 1u);
}

// A part with its own copies of the texts, so that a whole list can be compared at once.
struct Row {
  PartLevel level;
  std::size_t number;
  std::string name;
  std::string value;
};

std::vector<Row> rowsOf(const std::vector<FieldPart>& parts) {
  std::vector<Row> rows;
  for (const FieldPart& part : parts) {
    rows.push_back({part.level, part.number, std::string(part.name), std::string(part.value)});
  }
  return rows;
}

// Stands in the namespace of Row, where comparing two vectors finds it by argument-dependent
// lookup.
bool operator==(const Row& a, const Row& b) {
  return a.level == b.level && a.number == b.number && a.name == b.name && a.value == b.value;
}

// GoogleTest calls this to print a row when a comparison fails. The level is written as its
// number.
void PrintTo(const Row& row, std::ostream* out) {
  *out << static_cast<int>(row.level) << " " << row.number << " " << row.name << " = " << row.value;
}

TEST(Hl7FieldParts, RepetitionsComponentsAndSubcomponentsAreNamedFromTheDataTypes) {
  const std::string_view pid =
      "PID|1||12345^^^GENERAL&1.2.3&ISO^MR~998^^^STATE||DUCK^DONALD^D^^MR.||19340609|M";
  const std::size_t v251 = version("2.5.1");
  const FieldPart ids = fieldPart(pid, 3, kStandard, v251);
  EXPECT_EQ(ids.name, "Patient Identifier List");
  EXPECT_EQ(ids.dataType, "CX");
  // PID-3 holds a ~, so the level below the field is its repetitions, not its components.
  const auto repetitions = partsBelow("PID", ids, kStandard, v251);
  ASSERT_EQ(repetitions.size(), 2u);
  EXPECT_EQ(repetitions[1].level, PartLevel::Repetition);
  EXPECT_EQ(repetitions[1].value, "998^^^STATE");
  const auto components = partsBelow("PID", repetitions[0], kStandard, v251);
  // Empty components are listed as well; without numbers 2 and 3 the assigning authority would not
  // be number 4.
  EXPECT_EQ(rowsOf(components),
            (std::vector<Row>{{PartLevel::Component, 1, "ID Number", "12345"},
                              {PartLevel::Component, 2, "Check Digit", ""},
                              {PartLevel::Component, 3, "Check Digit Scheme", ""},
                              {PartLevel::Component, 4, "Assigning Authority", "GENERAL&1.2.3&ISO"},
                              {PartLevel::Component, 5, "Identifier Type Code", "MR"}}));
  // Index 3 is component 4, whose value GENERAL&1.2.3&ISO divides at the subcomponent separator.
  EXPECT_EQ(rowsOf(partsBelow("PID", components[3], kStandard, v251)),
            (std::vector<Row>{{PartLevel::Subcomponent, 1, "Namespace ID", "GENERAL"},
                              {PartLevel::Subcomponent, 2, "Universal ID", "1.2.3"},
                              {PartLevel::Subcomponent, 3, "Universal ID Type", "ISO"}}));
  // A field that does not repeat shows its components at once.
  const FieldPart name = fieldPart(pid, 5, kStandard, v251);
  const auto names = partsBelow("PID", name, kStandard, v251);
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0].name, "Family Name");
  EXPECT_EQ(names[0].value, "DUCK");
  EXPECT_EQ(names[4].name, "Prefix");
  // A value that does not divide has nothing below it.
  EXPECT_TRUE(partsBelow("PID", fieldPart(pid, 8, kStandard, v251), kStandard, v251).empty());
  // The family name DUCK is a component without subcomponents, so the descent ends here.
  EXPECT_TRUE(partsBelow("PID", names[0], kStandard, v251).empty());
}

TEST(Hl7FieldParts, AVersionNamesItsOwnComponents) {
  // A 2.2 message names its person name by PN, a later one by XPN.
  const std::string_view pid = "PID|1||1||DOE^JOHN";
  const FieldPart v23 = fieldPart(pid, 5, kStandard, version("2.3"));
  EXPECT_EQ(v23.dataType, "XPN");
  const FieldPart v22 = fieldPart(pid, 5, kStandard, version("2.2"));
  EXPECT_EQ(v22.dataType, "PN");
  // The older data type must have components of its own to name, not just a different type code.
  EXPECT_FALSE(partsBelow("PID", v22, kStandard, version("2.2")).empty());
}

}  // namespace
}  // namespace vellumar::hl7
