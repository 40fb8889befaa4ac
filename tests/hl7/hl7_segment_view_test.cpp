/*
 * Checks the text rows that show one HL7 segment piece by piece, and the lookups behind them.
 * segmentViewLines splits a segment with the given delimiters and writes a row with number, value
 * and name for each piece; fieldName supplies names by segment, field index and version, and a
 * coded value's meaning is added in brackets. segmentDescription names the segment as a whole. The
 * version is passed as the result of nearestVersion, not as text, so the tests convert it first.
 */
#include "hl7/hl7_segment_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hl7/hl7_tables.h"

namespace vellumar::hl7 {
namespace {

using ::testing::ElementsAreArray;

// In order: field, component, repetition, escape and subcomponent separator.
const Hl7Delimiters kStandard{"|", "^", "~", "\\", "&"};

std::size_t version(std::string_view text) {
  return nearestVersion(text);
}

// "p>" in six columns, the value up to column 24, then the name.
std::string row(std::string_view number, std::string_view value, std::string_view name) {
  // Builds an expected row: row("2", "1", "Set ID - Patient ID") is "2>", blanks up to column 6,
  // the value 1, blanks up to column 24, then the name.
  std::string line(number);
  line += '>';
  line.resize(6, ' ');
  line += value;
  // resize cuts as well as pads, so it may run only on a shorter line. The value has eighteen
  // columns; a longer one keeps its whole text and the name follows without a blank.
  if (line.size() < 24) line.resize(24, ' ');
  line += name;
  return line;
}

struct ViewCase {
  const char* what;
  std::string_view segment;
  std::string_view version;
  std::vector<std::string> lines;
};

TEST(SegmentView, RowsNumberEveryPieceWithValueAndName) {
  // In an ordinary segment the row number is one more than the HL7 field number, because row 1 is
  // the identifier: PID-5, the patient name, is row 6. In MSH and FHS the field separator counts
  // as field 1 but gets no row, so there row 2 is field 2.
  const ViewCase cases[] = {
      {"PID with the viewer's own names",
       "PID|1||12345^^^MRN||DOE^JOHN",
       "2.5",
       {row("1", "PID", "Segment Name"), row("2", "1", "Set ID - Patient ID"),
        row("3", "", "Patient ID (External ID)"),
        row("4", "12345^^^MRN", "Patient ID (Internal ID)"),
        row("5", "", "Alternate Patient ID - PID"), row("6", "DOE^JOHN", "Patient Name")}},
      {"MSH numbers its pieces from the encoding characters",
       "MSH|^~\\&|APP|FAC",
       "2.5",
       {row("1", "MSH", "Segment Name"), row("2", "^~\\&", "Encoding Characters"),
        row("3", "APP", "Sending Application"), row("4", "FAC", "Sending Facility")}},
      {"a batch header numbers its pieces as MSH does",
       "FHS|^~\\&|APP",
       "2.5",
       {row("1", "FHS", "Segment Name"), row("2", "^~\\&", "File Encoding Characters"),
        row("3", "APP", "File Sending Application")}},
      {"a segment the dictionary does not know",
       "ZPD|A|B",
       "2.5",
       {row("1", "ZPD", ""), row("2", "A", ""), row("3", "B", "")}},
      {"no field separator: one row",
       "PIDWITHOUTFIELDS",
       "2.5",
       {row("1", "PIDWITHOUTFIELDS", "")}},
      {"a long value is not cut and the name follows it",
       "NTE|1|L|THIS COMMENT IS LONGER THAN EIGHTEEN",
       "2.5",
       {row("1", "NTE", "Segment Name"), row("2", "1", "Set ID - NTE"),
        row("3", "L", "Source of Comment (Ancillary (filler) department is source of comment)"),
        "4>    THIS COMMENT IS LONGER THAN EIGHTEENComment"}},
      {"the typographic apostrophe of PID 6 and a coded value's meaning",
       "PID|1|||||||F",
       "2.3",
       {row("1", "PID", "Segment Name"), row("2", "1", "Set ID - Patient ID"),
        row("3", "", "Patient ID (External ID)"), row("4", "", "Patient ID (Internal ID)"),
        row("5", "", "Alternate Patient ID - PID"), row("6", "", "Patient Name"),
        row("7", "", "Mother\xe2\x80\x99s Maiden Name"), row("8", "", "Date/Time of Birth"),
        row("9", "F", "Sex (Female)")}},
  };
  for (const auto& c : cases) {
    // The match covers number and order of the rows too, so a missing or extra row fails.
    EXPECT_THAT(segmentViewLines(c.segment, kStandard, version(c.version)),
                ElementsAreArray(c.lines))
        << c.what;
  }
}

// The index is the HL7 field number, not the row number: 8 is PID-8, which the view shows in row
// 9. A field without a name in the asked version gives an empty string, as PID 31 does in 2.3.
TEST(SegmentView, FieldsBeyondTheViewersOwnNamesComeFromTheMessagesVersion) {
  struct Case {
    std::string_view identifier;
    std::size_t index;
    std::string_view version;
    std::string_view name;
  };
  const Case cases[] = {
      // The viewer's own names win in every version.
      {"MSH", 12, "2.1", "Version ID"},
      {"PID", 8, "2.7.1", "Sex"},
      {"EVN", 6, "2.3", "Event Occurred"},
      // Past them, the dictionary of the message's version.
      {"MSH", 20, "2.5", "Alternate Character Set Handling Scheme"},
      {"MSH", 20, "2.3", ""},
      {"PID", 31, "2.7.1", "Identity Unknown Indicator"},
      {"PID", 31, "2.3", ""},
      {"OBX", 5, "2.5", "Observation Value"},
      {"OBR", 4, "2.5", "Universal Service Identifier"},
      {"ZPD", 1, "2.5", ""},
      // Index 0 names the identifier of every segment the viewer knows.
      {"ORB", 0, "2.5", "Segment Name"},
      {"OBR", 0, "2.5", "Segment Name"},
      {"ZPD", 0, "2.5", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fieldName(c.identifier, c.index, version(c.version)), c.name)
        << c.identifier << " " << c.index << " in " << c.version;
  }
}

TEST(SegmentView, CodedValuesAreDescribedByTheirFirstComponent) {
  // Here @ separates repetitions, so F@M must be split with these delimiters for its first code,
  // F, to be found and shown as Female.
  const Hl7Delimiters custom{"#", "!", "@", "%", "*"};
  struct Case {
    const char* what;
    std::string_view segment;
    // Held by reference, so the delimiters must outlive the cases; both sets used here do.
    const Hl7Delimiters& delimiters;
    std::string line;
  };
  const Case cases[] = {
      {"CWE code in its first component", "PID|1|||||||M^Male^HL70001", kStandard,
       row("9", "M^Male^HL70001", "Sex (Male)")},
      {"first repetition", "PID#1#######F@M", custom, row("9", "F@M", "Sex (Female)")},
      {"an unknown code adds nothing", "PID|1|||||||Q", kStandard, row("9", "Q", "Sex")},
      {"an empty value adds nothing", "PID|1||||||||", kStandard, row("9", "", "Sex")},
  };
  for (const auto& c : cases) {
    auto lines = segmentViewLines(c.segment, c.delimiters, version("2.5"));
    // Stops the test before lines[8], which is row 9 and holds PID-8, is read from a list that is
    // too short.
    ASSERT_GE(lines.size(), 9u) << c.what;
    EXPECT_EQ(lines[8], c.line) << c.what;
  }
}

// An identifier without a description, such as ZPD, gives an empty text.
TEST(SegmentView, DescriptionsPreferTheViewersOwnTexts) {
  struct Case {
    std::string_view identifier;
    std::string_view description;
  };
  const Case cases[] = {
      {"PID", "Patient Information"},
      {"GT1", "Guarnator Information"},
      {"FT1", "Change Information"},
      {"IN3", "Insurance Information"},
      {"SPM", "Specimen"},
      {"ZPD", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(segmentDescription(c.identifier, version("2.5.1")), c.description) << c.identifier;
  }
}

}  // namespace
}  // namespace vellumar::hl7
