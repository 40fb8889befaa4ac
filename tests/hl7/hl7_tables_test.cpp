/*
 * Checks the HL7 lookup tables through their free functions. A version text from a message is
 * first turned by nearestVersion into an index of a listed version, and that index then selects
 * the field and segment definitions. Code descriptions are looked up by table number and code
 * alone, without a version. A lookup that finds nothing is expected to give an empty text.
 */
#include "hl7/hl7_tables.h"

#include <gtest/gtest.h>

namespace vellumar::hl7 {
namespace {

TEST(Hl7Tables, AMessageVersionMapsToTheNearestListedVersion) {
  struct Case {
    std::string_view text;
    std::string_view listed;
  };
  // A version between two listed ones maps down, so "2.4.1" gives "2.4"; one below the first
  // listed gives "2.1", and text that is no version gives the highest, "2.7.1". The parts compare
  // as numbers: "2.10" is above "2.7.1", although as text it would sort next to "2.1".
  const Case cases[] = {
      {"2.1", "2.1"},   {"2.5.1", "2.5.1"}, {" 2.4 ", "2.4"}, {"2.4.1", "2.4"}, {"2.3.2", "2.3.1"},
      {"2.8", "2.7.1"}, {"2.10", "2.7.1"},  {"3", "2.7.1"},   {"2.0", "2.1"},   {"1.9", "2.1"},
      {"", "2.7.1"},    {"V2.5", "2.7.1"},  {"2.", "2.7.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(kVersions[nearestVersion(c.text)], c.listed) << c.text;
}

TEST(Hl7Tables, FieldNamesChangeWithTheVersion) {
  struct Case {
    std::string_view segment;
    int field;
    std::string_view version;
    std::string_view name;
  };
  const Case cases[] = {
      {"PID", 8, "2.3", "Sex"},
      {"PID", 8, "2.7.1", "Administrative Sex"},
      {"PID", 28, "2.7.1", "Nationality"},  // trailing blank of the source list dropped
      {"MSH", 9, "2.1", "Message type"},
      {"MSH", 21, "2.5", "Message Profile Identifier"},
      {"MSH", 21, "2.3", ""},  // not yet defined
      {"SPM", 2, "2.3", ""},   // the segment came with 2.5
      {"SPM", 0, "2.5", ""},
      {"SPM", 99, "2.5", ""},
      {"ZZZ", 1, "2.5", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fieldDefinition(c.segment, c.field, nearestVersion(c.version)).name, c.name)
        << c.segment << "-" << c.field << " in " << c.version;
  }
}

TEST(Hl7Tables, CodedFieldsPointToTheirTable) {
  EXPECT_EQ(fieldDefinition("PID", 8, nearestVersion("2.5")).table, 1);
  EXPECT_EQ(fieldDefinition("MSH", 15, nearestVersion("2.5")).table, 155);
  // A name field is not coded even where the source list names a table for it.
  EXPECT_EQ(fieldDefinition("PID", 5, nearestVersion("2.7.1")).table, 0);
  EXPECT_EQ(codeDescription(1, "F"), "Female");
  EXPECT_EQ(codeDescription(155, "AL"), "Always");
  // The letter case of a code counts, and table 0, the value of a field that is not coded,
  // describes nothing.
  EXPECT_EQ(codeDescription(1, "f"), "");
  EXPECT_EQ(codeDescription(0, "F"), "");
}

TEST(Hl7Tables, SegmentsAreDescribedInTheirOwnVersionWhenTheMessageIsOlder) {
  EXPECT_TRUE(isKnownSegment("SPM"));
  EXPECT_FALSE(isKnownSegment("ZPD"));
  // Unlike fieldDefinition, which gives no SPM field in 2.3, the segment description is still
  // found for a version older than the segment.
  EXPECT_EQ(dictionarySegmentDescription("SPM", nearestVersion("2.3")), "Specimen");
  EXPECT_EQ(dictionarySegmentDescription("ZPD", nearestVersion("2.5")), "");
}

}  // namespace
}  // namespace vellumar::hl7
