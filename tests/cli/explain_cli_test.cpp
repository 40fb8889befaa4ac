// explain on the command line: each segment's guide loop, names and elements, as text and JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::testing {
namespace {

// One 837 claim in 15 segments, counting the ISA that isaHeader brings. The tests pick segments by
// place: 6 is the billing provider, 9 the subscriber, 10 the claim and 11 the unknown ZZZ. A
// segment added or taken out moves those indexes, the row numbers and the count in SE01, which is
// 11 from ST to SE.
std::string claimFile() {
  return isaHeader() +
         "GS*HC*S*R*20240101*1200*1*X*005010X222A1~"
         "ST*837*0001*005010X222A1~"
         "BHT*0019*00*1*20240101*1200*CH~"
         "NM1*41*2*SUBMITTER*****46*S1~"
         "HL*1**20*1~"
         "NM1*85*2*CLINIC*****XX*1234567893~"
         "HL*2*1*22*0~"
         "SBR*P*18*******CI~"
         "NM1*IL*1*DOE*JANE****MI*M1~"
         "CLM*C1*100***11:B:1*Y*A*Y*Y~"
         "ZZZ*1~"
         "SE*11*0001~"
         "GE*1*1~"
         "IEA*1*000000001~";
}

// Walks through the JSON of the whole file by index and checks one segment of each sort: a placed
// one, one with a composite, one the guide does not know, and the envelope at both ends.
TEST(ExplainCommandLine, JsonGivesLoopsNamesElementsAndMeanings) {
  TempFile file(claimFile());
  const ProgramRun run = runProgram({"explain", file.path(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json json = nlohmann::json::parse(run.out);
  const nlohmann::json& segments = json.at("segments");
  ASSERT_EQ(segments.size(), 15u);
  const nlohmann::json& provider = segments[6];
  // Rows count from 1 and the JSON array from 0, so index 6 is row 7. The text form's --row uses
  // the same count.
  EXPECT_EQ(provider.at("row"), 7);
  EXPECT_EQ(provider.at("id"), "NM1");
  EXPECT_EQ(provider.at("loop"), "2010AA");
  EXPECT_EQ(provider.at("loop_name"), "Billing Provider Name");
  EXPECT_EQ(provider.at("name"), "Billing Provider Name");
  EXPECT_EQ(provider.at("elements")[0], (nlohmann::json{{"ref", "NM101"},
                                                        {"name", "Entity Identifier Code"},
                                                        {"value", "85"},
                                                        {"meaning", "Billing Provider"}}));
  // Elements without a value are left out.
  ASSERT_EQ(provider.at("elements").size(), 5u);
  // NM104 to NM107 are empty in the file, so the fourth entry is NM108. An entry's index therefore
  // says nothing about its element number; ref does.
  EXPECT_EQ(provider.at("elements")[3].at("ref"), "NM108");
  EXPECT_EQ(provider.at("elements")[4].at("ref"), "NM109");
  EXPECT_EQ(provider.at("elements")[4].at("value"), "1234567893");
  // A composite: one entry a component.
  const nlohmann::json& claim = segments[10];
  EXPECT_EQ(claim.at("loop"), "2300");
  // CLM03 and CLM04 are empty, so after CLM01 and CLM02 the third entry is already the first
  // component of CLM05, with the value 11.
  EXPECT_EQ(claim.at("elements")[2].at("ref"), "CLM05-01");
  EXPECT_EQ(claim.at("elements")[2].at("meaning"), "Office");
  EXPECT_EQ(claim.at("elements")[3].at("ref"), "CLM05-02");
  // Not placed: the loop it stands in, no name, references from its identifier.
  const nlohmann::json& stray = segments[11];
  // ZZZ follows CLM and so reports the claim's loop, 2300, although the guide has no place for it
  // there.
  EXPECT_EQ(stray.at("loop"), "2300");
  EXPECT_EQ(stray.at("name"), "");
  EXPECT_EQ(stray.at("elements")[0].at("ref"), "ZZZ01");
  EXPECT_EQ(segments[0].at("loop"), "ISA_LOOP");
  EXPECT_EQ(segments[14].at("name"), "Interchange Control Trailer");
}

// A segment with more elements than its definition is written by the general walk over again;
// when its placed elements had made the output block grow (a value larger than the room asked
// ahead), the walk still starts where the elements began, in the grown block.
TEST(ExplainCommandLine, AnOverlongSegmentWithAHugeValueIsWrittenWhole) {
  const std::string huge(200000, 'A');
  std::string text = claimFile();
  // The 27 characters replaced are the whole subscriber segment with its terminator. The new one
  // carries the huge value as NM103 and five more elements after NM109, the last of them V as
  // NM114.
  text.replace(text.find("NM1*IL*1*DOE*JANE****MI*M1~"), 27,
               "NM1*IL*1*" + huge + "*JANE****MI*M1*W*X*Y*Z*V~");
  const TempFile file(text, "huge.837");
  const ProgramRun run = runProgram({"explain", file.path(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json segments = nlohmann::json::parse(run.out).at("segments");
  const nlohmann::json& subscriber = segments.at(9);
  EXPECT_EQ(subscriber.at("id"), "NM1");
  // NM101 and NM102 both have values, so NM103 is the entry at index 2. It is compared whole, all
  // 200000 characters, and the last entry shows that the walk also reached the end of the segment.
  EXPECT_EQ(subscriber.at("elements").at(2).at("value"), huge);
  EXPECT_EQ(subscriber.at("elements").back().at("value"), "V");
}

// Values JSON must escape, bytes that are not UTF-8, composites with empty components and
// elements beyond a segment's definition: each value reads back as the file holds it.
TEST(ExplainCommandLine, JsonValuesReadBackAsTheFileHoldsThem) {
  // The literal is broken after \x01 because D and E are hexadecimal digits and would otherwise be
  // read as part of the escape. The same break is needed in the expected value below.
  TempFile file(isaHeader() +
                "GS*HC*S*R*20240101*1200*1*X*005010X222A1~"
                "ST*837*0001*005010X222A1~"
                "BHT*0019*00*1*20240101*1200*CH~"
                "NM1*41*2*SUB \"Q\" \\B\\*****46*S1~"
                "PER*IC*EDI\x01"
                "DESK\x1f*TE*5555550100~"
                "NM1*40*2*CAF\xc3\xa9*****46*R1~"
                "HL*1**20*1~"
                "NM1*85*2*CAF\xe9 \x80*****XX*1234567893~"
                "N3*A\tB~"
                "HL*2*1*22*0~"
                "SBR*P*18*******CI~"
                "NM1*IL*1*DOE*JANE****MI*M1~"
                "CLM*C1*100***11::1*Y*A*Y*Y*EXTRA~"
                "SE*14*0001~GE*1*1~IEA*1*000000001~");
  const ProgramRun run = runProgram({"explain", file.path(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json segments = nlohmann::json::parse(run.out).at("segments");
  struct Case {
    std::size_t segment;
    std::size_t element;
    std::string ref;
    std::string value;
  };
  // Both indexes count from 0, and the element index counts only the entries written. In segment
  // 13 the values C1, 100, 11, 1, Y, A, Y and Y take 0 to 7, so EXTRA, which is CLM10, stands at
  // 8.
  const std::vector<Case> cases = {
      {4, 2, "NM103", "SUB \"Q\" \\B\\"},
      {5, 1, "PER02",
       "EDI\x01"
       "DESK\x1f"},
      {6, 2, "NM103", "CAF\xc3\xa9"},
      {8, 2, "NM103", "CAF\xc3\xa9 \xe2\x82\xac"},  // Windows-1252 read as the windows show it
      {9, 0, "N301", "A\tB"},
      {13, 2, "CLM05-01", "11"},
      {13, 3, "CLM05-03", "1"},  // the empty component says nothing
      {13, 8, "CLM10", "EXTRA"},
  };
  for (const Case& c : cases) {
    const nlohmann::json& element = segments.at(c.segment).at("elements").at(c.element);
    EXPECT_EQ(element.at("ref"), c.ref) << c.segment;
    EXPECT_EQ(element.at("value"), c.value) << c.ref;
  }
  // The code keeps its meaning although the component after it is empty.
  EXPECT_EQ(segments.at(13).at("elements").at(2).at("meaning"), "Office");
}

// Row 7 is the billing provider that the JSON test finds at index 6. The row is printed alone, so
// its own line comes first and its elements follow.
TEST(ExplainCommandLine, OneRowAsText) {
  TempFile file(claimFile());
  const ProgramRun run = runProgram({"explain", file.path(), "--row", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Five fields parted by tabs: row, identifier, loop, loop name and segment name. The last two
  // are the same here because the loop is named after this segment.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "7\tNM1\t2010AA\tBilling Provider Name\tBilling Provider Name");
  // An element's line opens with a tab, which sets it apart from the segment's line, and goes on
  // with reference, name, value and meaning.
  EXPECT_NE(run.out.find("\tNM101\tEntity Identifier Code\t85\tBilling Provider\n"),
            std::string::npos);
  const ProgramRun beyond = runProgram({"explain", file.path(), "--row", "99"});
  // A row past the end is a wrong argument and not a failed read, hence exit code 2; the message
  // gives the highest row that could be asked for.
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_NE(beyond.err.find("--row 99 is beyond the table's 15 rows"), std::string::npos);
}

// The program has no guide for this 270 set, and that must not make the command fail. It exits 0,
// puts a note on stderr with the values it looked for, and still writes the segments.
TEST(ExplainCommandLine, ASetWithoutAGuideIsSaidAndKeepsItsIdentifiers) {
  TempFile file(isaHeader() +
                "GS*HS*S*R*20240101*1200*1*X*005010X279A1~ST*270*1*005010X279A1~"
                "BHT*0022*13*1*20240101*1200~SE*3*1~GE*1*1~IEA*1*000000001~");
  const ProgramRun run = runProgram({"explain", file.path(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Row 3 is the ST segment, after ISA and GS, so the note points at the set it speaks of.
  EXPECT_NE(run.err.find("No implementation guide for ISA12 00501, GS01 HS, GS08 005010X279A1 "
                         "(set 270): segment identifiers only (row 3)"),
            std::string::npos)
      << run.err;
  const nlohmann::json segments = nlohmann::json::parse(run.out).at("segments");
  EXPECT_EQ(segments[3].at("id"), "BHT");
  EXPECT_EQ(segments[3].at("name"), "");
  // With no guide the reference is made from the segment's identifier and the element's place: the
  // second element of BHT becomes BHT02.
  EXPECT_EQ(segments[3].at("elements")[1].at("ref"), "BHT02");
  // The envelope keeps its names.
  EXPECT_EQ(segments[1].at("name"), "Functional Group Header");
}

// The same names must reach two other commands whose JSON is shaped differently: table writes one
// object a line, while segments writes one object holding lists that run side by side.
TEST(ExplainCommandLine, TableAndSegmentsJsonCarryTheGuidesNames) {
  TempFile file(claimFile());
  const ProgramRun table = runProgram({"table", file.path(), "--json"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  std::vector<nlohmann::json> rows;
  std::size_t from = 0;
  // The output is not one JSON document, so it is cut at its newlines and each line parsed by
  // itself. The last line must end in a newline too, since the next start is taken from the place
  // of the one found.
  while (from < table.out.size()) {
    const std::size_t end = table.out.find('\n', from);
    rows.push_back(nlohmann::json::parse(table.out.substr(from, end - from)));
    from = end + 1;
  }
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[6].at("guideLoop"), "2010AA");
  EXPECT_EQ(rows[6].at("segmentName"), "Billing Provider Name");
  EXPECT_EQ(rows[11].at("guideLoop"), "2300");
  EXPECT_EQ(rows[11].at("segmentName"), "");

  const ProgramRun segments = runProgram({"segments", file.path(), "--json"});
  ASSERT_EQ(segments.exitCode, 0) << segments.err;
  const nlohmann::json json = nlohmann::json::parse(segments.out);
  // A line, its loop and its segment name belong together by index, so the lists must be equally
  // long. Index 9 is the NM1 of the subscriber.
  ASSERT_EQ(json.at("guideLoops").size(), json.at("lines").size());
  EXPECT_EQ(json.at("guideLoops")[9], "2010BA");
  EXPECT_EQ(json.at("segmentNames")[9], "Subscriber Name");
}

}  // namespace
}  // namespace vellumar::testing
