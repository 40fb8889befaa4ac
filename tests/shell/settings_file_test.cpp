/*
 * Checks the reading of settings from its smallest step up: raw bytes to lines, one normalised
 * line, one comma part, then values picked out of whole INI texts, and last the same lookups on a
 * directory. Until that last group the INI text is passed as a string, so section and key rules
 * are tested without a settings file. Lookup 1 asks for the file mask; the list numbers tested
 * here from 100 up each pick one comma part from the lines of one kind of section. Absent settings
 * are expected to come back as defaults, not as errors.
 */
#include "shell/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/line_reader.h"
#include "shell/trace.h"
#include "support/test_support.h"

namespace vellumar::shell {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// ---- line reader ----

struct LineCase {
  const char* what;
  std::string text;
  Lines lines;
};

// Two break bytes in a row, in whatever order, end one line, and a third starts the next. In
// "A\r\n\r\nB" the first pair ends A, the second pair ends an empty line, and B follows. The limit
// of 80 counts kept characters only: 79 x, two dropped tabs and a y still fit.
TEST(LineReader, SplitsAsTheSettingsFileExpects) {
  const LineCase cases[] = {
      {"empty file", "", {}},
      {"CR LF counts once", "A\r\nB\r\n", {"A", "B"}},
      {"LF CR counts once", "A\n\rB", {"A", "B"}},
      {"CR CR counts once", "A\r\rB", {"A", "B"}},
      {"third break byte starts an empty line", "A\r\n\r\nB", {"A", "", "B"}},
      {"three CRs", "A\r\r\rB", {"A", "", "B"}},
      {"end-of-file mark breaks",
       "A\x1a"
       "B",
       {"A", "B"}},
      {"last line without break", "A\nB", {"A", "B"}},
      {"leading break gives an empty line", "\nA", {"", "A"}},
      {"tab and other control bytes dropped", "KEY\t=\x01V\x1f\n", {"KEY=V"}},
      {"high bytes kept", "\xe9t\xe9\n", {"\xe9t\xe9"}},
      {"cut to 80", std::string(85, 'x') + "\n", {std::string(80, 'x')}},
      {"control bytes do not count",
       std::string(79, 'x') + "\t\ty\n",
       {std::string(79, 'x') + "y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readLines(c.text), c.lines) << c.what;
  }
}

TEST(LineReader, ReadsAFileAndGivesNothingForAMissingOne) {
  testing::TempFile file("one\r\ntwo");
  EXPECT_THAT(readLinesFromFile(file.path()), ElementsAre("one", "two"));
  // A missing file is expected to look the same as an empty one, so a caller cannot tell them
  // apart by the lines.
  EXPECT_TRUE(readLinesFromFile(file.path() + ".missing").empty());
}

// ---- normalised lines and comma parts ----

TEST(SettingsLine, IsTrimmedUpperCasedAndPadded) {
  EXPECT_EQ(normaliseSettingsLine("  Field=SubLName,Last Name  "), "FIELD=SUBLNAME,LAST NAME");
  // Padding fills up to five characters and leaves longer lines alone: "a=b" has three and gains
  // two spaces, while a blank line is trimmed to nothing and becomes five spaces.
  EXPECT_EQ(normaliseSettingsLine("a=b"), "A=B  ");
  EXPECT_EQ(normaliseSettingsLine("   "), "     ");
}

// Parts count from 1 and end at the next comma, so part 4 of "A,B,C,D,E" is "D" and not "D,E". A
// part that is absent, empty or numbered 0 gives the same empty text.
TEST(CommaPart, CountsCommas) {
  struct Case {
    std::string_view text;
    int n;
    std::string_view part;
  };
  const Case cases[] = {
      {"A,B,C,D", 1, "A"}, {"A,B,C,D", 2, "B"}, {"A,B,C,D", 4, "D"}, {"A,B,C,D,E", 4, "D"},
      {"A", 1, "A"},       {"A", 2, ""},        {"A,", 2, ""},       {",B", 1, ""},
      {"A,B", 3, ""},      {"A,B", 0, ""},      {"", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commaPart(c.text, c.n), c.part) << c.text << " part " << c.n;
  }
}

// ---- viewer lookups ----

struct LookupCase {
  const char* what;
  std::string ini;
  int lookup;
  Lines expected;  // lookup 1: one entry, the mask
};

// Wraps the single mask in a list so that one table can hold mask and list lookups alike.
Lines lookup(const std::string& ini, int number) {
  if (number == 1) return {fileMaskSetting(ini)};
  return configuredFieldList(ini, number);
}

TEST(ViewerLookup, ReadsTheConfiguredSections) {
  // Lookup 102 takes part 1 of these FIELD lines and 103 takes part 2, upper-cased.
  const std::string listing =
      "[X12837LISTING]\r\nFIELD=SUBLNAME,Last Name\r\nFIELD=CLAIMAMT,Amount\r\n";
  // TITLE lines are read like FIELD lines here and OTHER is passed over. Lookup 107 takes part 4,
  // hence 5 from the TITLE line and 1 from the FIELD line.
  const std::string screen =
      "[X12837Screen]\r\nTITLE=Claim,20,1,5\r\nFIELD=SUBLNAME,15,2,1\r\nOTHER=X,Y\r\n";
  // For the mask, the first SETEXTENSION inside the section decides even when its value is empty;
  // the default *.* then applies and a later key is not tried. A known header such as [X12PARSER]
  // closes the section, an unknown one does not. In the row cut at 80, "FIELD=" and 74 letters use
  // up the whole line, so the comma and the title are gone and list 103 has only its empty entry.
  const LookupCase cases[] = {
      {"no settings", "", 1, {"*.*"}},
      {"mask upper-cased", "[X12Viewer]\nSetExtension=*.x12\n", 1, {"*.X12"}},
      {"tab before the value", "[X12VIEWER]\nSETEXTENSION=\t*.edi\n", 1, {"*.EDI"}},
      {"tab before the equals sign", "[X12VIEWER]\nSETEXTENSION\t=*.edi\n", 1, {"*.EDI"}},
      {"indented key", "[X12VIEWER]\n   SETEXTENSION=*.txt   \n", 1, {"*.TXT"}},
      {"empty value", "[X12VIEWER]\nSETEXTENSION=\nSETEXTENSION=*.a\n", 1, {"*.*"}},
      {"key outside its section",
       "SETEXTENSION=*.x12\n[X12837VIEWER]\nSETEXTENSION=*.b\n",
       1,
       {"*.*"}},
      {"first of two sections",
       "[X12VIEWER]\nA=1\n[X12PARSER]\nSETEXTENSION=*.no\n"
       "[X12VIEWER]\nSETEXTENSION=*.one\n[X12VIEWER]\nSETEXTENSION=*.two\n",
       1,
       {"*.ONE"}},
      {"COMMAND=0 ends the section", "[X12VIEWER]\nCOMMAND=0\nSETEXTENSION=*.x\n", 1, {"*.*"}},
      {"unknown header does not close", "[X12VIEWER]\n[SOMETHING]\nSETEXTENSION=*.x\n", 1, {"*.X"}},
      {"header with trailing text", "[X12VIEWER] mine\nSETEXTENSION=*.x\n", 1, {"*.X"}},
      {"listing names", listing, 102, {"SUBLNAME", "CLAIMAMT"}},
      {"listing titles", listing, 103, {"LAST NAME", "AMOUNT"}},
      {"other section's list stays empty", listing, 100, {""}},
      {"viewer widths",
       "[X12837VIEWER]\nFIELD=SUBLNAME,20\nFIELD=CLAIMAMT,10\n",
       101,
       {"20", "10"}},
      {"screen takes TITLE and FIELD", screen, 104, {"CLAIM", "SUBLNAME"}},
      {"screen column", screen, 107, {"5", "1"}},
      {"TITLE only counts on the screen", "[X12837FORM]\nTITLE=A,1\nFIELD=B,2\n", 108, {"B"}},
      {"form part 4", "[X12837FORM]\nFIELD=A,1,2,3\nFIELD=B,1,2,3,9\n", 111, {"3", "3"}},
      {"sections of one kind add up",
       "[X12837FORM]\nFIELD=A\n[X12837FORM]\nFIELD=B\n",
       108,
       {"A", "B"}},
      {"line cut at 80 loses the tail",
       "[X12837LISTING]\nFIELD=" + std::string(74, 'N') + ",TITLE\n",
       103,
       {""}},
      {"CHECKTABLE header of 837 opens its own section",
       "[X12837LISTING]\n[X12837CHECKTABLE]\nFIELD=A,B\n",
       102,
       {""}},
      {"unknown lookup", listing, 99, {""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookup(c.ini, c.lookup), c.expected) << c.what;
  }
}

TEST(ViewerLookup, ListsOfASectionStayParallelWhenAPartIsMissing) {
  // The widths must stay with their names: CLAIMAMT has none, PATNAME has 15.
  const std::string ini = "[X12837VIEWER]\nFIELD=SUBLNAME,20\nFIELD=CLAIMAMT\nFIELD=PATNAME,15\n";
  ConfiguredFieldLists lists = configuredFieldLists(ini);
  EXPECT_THAT(lists[100], ElementsAre("SUBLNAME", "CLAIMAMT", "PATNAME"));
  // The missing part is kept as an empty entry. Dropping it would move 15 to index 1, beside
  // CLAIMAMT.
  EXPECT_THAT(lists[101], ElementsAre("20", "", "15"));
}

TEST(ViewerLookup, ALineWithoutANameIsSkippedAndTheOthersKept) {
  // An empty first name would switch off every configured column of the listing.
  const std::string ini =
      "[X12837VIEWER]\nFIELD=\nFIELD=SUBLNAME,20\nFIELD= ,7\nFIELD=PATNAME,15\n";
  ConfiguredFieldLists lists = configuredFieldLists(ini);
  EXPECT_THAT(lists[100], ElementsAre("SUBLNAME", "PATNAME"));
  // The line "FIELD= ,7" has a width but only a blank as its name. Its 7 must vanish from this
  // list as well, or PATNAME would be paired with it.
  EXPECT_THAT(lists[101], ElementsAre("20", "15"));
}

// A list without settings holds one empty string rather than nothing, so its first entry can be
// read without a size check.
TEST(ViewerLookup, EveryListHasOneEmptyEntryWithoutSettings) {
  ConfiguredFieldLists lists = configuredFieldLists("");
  for (int n = ConfiguredFieldLists::kFirstLookup; n <= ConfiguredFieldLists::kLastLookup; ++n) {
    EXPECT_THAT(lists[n], ElementsAre("")) << n;
  }
}

TEST(ViewerLookup, ACopyChangedLeavesTheOriginalAsItWas) {
  // Copies share their lists until one is changed.
  const ConfiguredFieldLists original = configuredFieldLists("[X12837VIEWER]\nFIELD=SUBLNAME,20\n");
  ConfiguredFieldLists copy = original;
  copy[100] = {"PATNAME"};
  EXPECT_THAT(original[100], ElementsAre("SUBLNAME"));
  EXPECT_THAT(copy[100], ElementsAre("PATNAME"));
  // Changing list 100 must not disturb the copy's other lists, which still show what was read.
  EXPECT_THAT(copy[101], ElementsAre("20"));
}

// ---- check table ----

TEST(CheckTable, FillsPairsInFileOrder) {
  // Only ref01 and URL survive. A line needs to stand after the header, contain an equals sign,
  // and have both a name and a value that is not blank; COMMAND=0 ends the section before AFTER.
  // The name stops at the first equals sign and later ones are dropped from the value, so "A=B=C"
  // becomes "ABC".
  const std::string ini =
      "NAME=OUTSIDE\n"
      "[X12CheckTable]\n"
      "ref01=ea\n"
      "NOEQUALS\n"
      "BLANKVALUE=   \n"
      "=NONAME\n"
      "URL=A=B=C\n"
      "COMMAND=0\n"
      "AFTER=END\n";
  CheckTable table = checkTable(ini);
  // An assertion rather than an expectation, because the checks below index pairs that exist only
  // if the count is right.
  ASSERT_EQ(table.filled(), 2u);
  EXPECT_EQ(table.pairs[0].name, "REF01");
  EXPECT_EQ(table.pairs[0].value, "EA");
  EXPECT_EQ(table.pairs[1].name, "URL");
  EXPECT_EQ(table.pairs[1].value, "ABC");
}

TEST(CheckTable, HoldsAtMostOneHundredPairs) {
  std::string ini = "[X12CHECKTABLE]\n";
  for (int n = 1; n <= 105; ++n) ini += "KEY" + std::to_string(n) + "=V\n";
  CheckTable table = checkTable(ini);
  EXPECT_EQ(table.filled(), 100u);
  // Of 105 keys the first 100 stay: the surplus is dropped and does not overwrite earlier pairs.
  EXPECT_EQ(table.pairs[99].name, "KEY100");
}

TEST(CheckTable, IsEmptyWithoutItsSection) {
  EXPECT_EQ(checkTable("[X12VIEWER]\nA=B\n").filled(), 0u);
}

// ---- user-defined fields ----

TEST(UserDefinedFields, ReadsRecordsKeepingCase) {
  // UDF starts a record and the keys after it fill that record, so the SEGMENT before the first
  // UDF is lost. Keys match in either case while values keep theirs. Unlike in the mask lookup,
  // the [X12VIEWER] header does not end the section, and a repeated key takes its last value: LOOP
  // ends as 2400.
  const std::string ini =
      "UDF=Before\n"
      "[X12UDF]\n"
      "SEGMENT=IGNORED\n"
      "UDF=MyField\n"
      "  \tsegment=REF\r\n"
      "QUALIFIER=EA\n"
      "RETURN=2\n"
      "[X12VIEWER]\n"
      "udf=Second  \n"
      "LOOP=2300\n"
      "LOOP=2400\n";
  EXPECT_THAT(userDefinedFields(ini), ElementsAre(UserDefinedField{"MyField", "REF", "EA", "", "2"},
                                                  UserDefinedField{"Second", "", "", "2400", ""}));
}

// Differs from readLines, which does return a last line without a break. Here RETURN=2 is ignored
// and the record keeps an empty last field.
TEST(UserDefinedFields, LastLineWithoutBreakIsNotRead) {
  EXPECT_THAT(userDefinedFields("[X12UDF]\nUDF=A\nRETURN=2"),
              ElementsAre(UserDefinedField{"A", "", "", "", ""}));
}

// The 100 letters come back whole, so these records are not subject to the limit of 80 that
// readLines applies.
TEST(UserDefinedFields, LinesAreNotCut) {
  std::string name(100, 'n');
  EXPECT_EQ(userDefinedFields("[X12UDF]\nUDF=" + name + "\n")[0].name, name);
}

TEST(UserDefinedFields, OneEmptyRecordWhenThereIsNone) {
  EXPECT_THAT(userDefinedFields(""), ElementsAre(UserDefinedField{}));
  EXPECT_THAT(userDefinedFields("UDF=X\n[X12UDFS\n"), ElementsAre(UserDefinedField{}));
}

// ---- the file in a directory ----

void writeFile(const std::filesystem::path& path, std::string_view text) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next lookup opens the file.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsFile, ReadsQxIniFromTheGivenDirectory) {
  // TempFile makes a directory of its own, so no other settings file can lie beside this one.
  testing::TempFile file("[X12VIEWER]\r\nSETEXTENSION=*.x12\r\n[X12UDF]\r\nUDF=Mine\r\n", "qx.ini");
  auto dir = std::filesystem::path(file.path()).parent_path();
  EXPECT_EQ(fileMaskSettingIn(dir), "*.X12");
  EXPECT_EQ(userDefinedFieldsIn(dir)[0].name, "Mine");
}

TEST(SettingsFile, FallsBackToUpperCaseNameOnlyWhenTheLowerOneIsMissing) {
  testing::TempFile file("[X12VIEWER]\nSETEXTENSION=*.upper\n", "QX.INI");
  auto dir = std::filesystem::path(file.path()).parent_path();
  EXPECT_EQ(fileMaskSettingIn(dir), "*.UPPER");
  // On a case-sensitive file system both names now exist and the lower-case one wins. TempFile
  // removes the whole directory, this added file included.
  writeFile(dir / "qx.ini", "[X12VIEWER]\nSETEXTENSION=*.lower\n");
  EXPECT_EQ(fileMaskSettingIn(dir), "*.LOWER");
}

TEST(SettingsFile, MissingFileGivesDefaultsSilently) {
  testing::TempFile file("", "unrelated.txt");
  auto dir = std::filesystem::path(file.path()).parent_path();
  // Has to exist before the lookups run, since its lines are checked after them.
  CapturingTraceSink trace;
  EXPECT_EQ(fileMaskSettingIn(dir), "*.*");
  EXPECT_THAT(configuredFieldListsIn(dir)[105], ElementsAre(""));
  EXPECT_EQ(checkTableIn(dir).filled(), 0u);
  EXPECT_THAT(userDefinedFieldsIn(dir), ElementsAre(UserDefinedField{}));
  EXPECT_TRUE(trace.lines().empty());
}

}  // namespace
}  // namespace vellumar::shell
