// Field lists and map files: the available and default lists, the CSV and XML map formats, the
// map file names, choosing a list from a folder with its map log lines, and the list's editing.
#include "output/field_maps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::output {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  return vellumar::testing::readFile(path.string());
}

// A folder of the test's own that stands for the current folder.
class MapFolder : public ::testing::Test {
 protected:
  // Binary mode keeps the CR LF of the map texts as given on every platform.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }
  // Has to stay above m_folder: members are initialised in the order of declaration, and the
  // reference below is bound to this object's path. gtest builds a new fixture object for each
  // test.
  vellumar::testing::ScratchFolder m_scratch{"maps"};
  const fs::path& m_folder = m_scratch.path();
};

TEST(FieldMapsTest, AvailableAndDefaultLists) {
  struct Case {
    const char* type;
    const char* claimType;
    std::size_t defaultSize;
    const char* firstDefault;
    const char* available;
  };
  // The 270 row shows the two kinds of nothing: the default list is still one entry long and holds
  // an empty name, while the available list has no entries.
  const Case cases[] = {
      {"837", "PROFESSIONAL", 164, "SUBLNAME", "SUBFNAME"},
      {"837", "INSTITUTIONAL", 1, "SUBFNAME", "SUBFNAME"},
      {"835", "", 1, "CLAIMPATCTL", "CLAIMPATCTL"},
      {"277", "", 1, "SUBFNAME", "SUBFNAME"},
      {"271", "", 1, "SUBFNAME", "SUBFNAME"},
      {"270", "", 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.claimType);
    const FieldList names = defaultFieldList(c.type, c.claimType);
    ASSERT_EQ(names.size(), c.defaultSize);
    EXPECT_EQ(names.front(), c.firstDefault);
    const auto available = availableFields(c.type);
    // front() on an empty vector is undefined, so the empty list is turned into an empty name
    // first; for `names` the ASSERT on the size does this work.
    EXPECT_EQ(available.empty() ? "" : available.front().name, c.available);
  }
  const FieldList professional = defaultFieldList("837", "PROFESSIONAL");
  // With the size fixed at 164, these two places and the last show a name lost or inserted further
  // up, as it would shift the ones after it.
  EXPECT_EQ(professional[43], "DX5");
  EXPECT_EQ(professional[44], "PROC1");
  EXPECT_EQ(professional.back(), "ADJUDID10");
  EXPECT_EQ(availableFields("835").front(),
            (AvailableField{"CLAIMPATCTL", "Claim Patient Control Number", "20", "H", "C"}));
}

TEST(FieldMapsTest, MapFilesAreParsedAsDesigned) {
  struct Case {
    const char* name;
    bool csv;
    std::string text;
    FieldList expected;
  };
  // In a CSV map a comma ends a name, the CR is dropped and the LF stays in the name, so "C\r\n"
  // becomes "C\n". In an XML map the tags match in either case, the surrounding CONFIGURATION is
  // not required, and a FIELD that is never closed is left out.
  const Case cases[] = {
      {"CR LF after the last name keeps the line feed", true, "A,B,C\r\n", {"A", "B", "C\n"}},
      {"vertical tabs are skipped", true, "A\v,B", {"A", "B"}},
      {"a leading comma gives an empty first entry", true, ",A", {"", "A"}},
      {"an empty file is the empty list", true, "", {""}},
      {"lower-case tags", false, "<configuration><field>A</field><FIELD>B</FIELD>", {"A", "B"}},
      {"text outside FIELD is ignored", false, "junk<Field>X</fIELD>more<FIELD>unclosed", {"X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.csv ? parseCsvMap(c.text) : parseXmlMap(c.text), c.expected);
  }
}

TEST(FieldMapsTest, XmlMapLayoutIsExact) {
  // The two blanks before encoding and the CR LF after each line belong to the format and are
  // compared byte by byte.
  EXPECT_EQ(xmlMapText({"A", "B"}),
            "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<CONFIGURATION>\r\n"
            "<FIELD>A</FIELD>\r\n<FIELD>B</FIELD>\r\n</CONFIGURATION>\r\n");
  EXPECT_EQ(taggedText("x", "field"), "<FIELD>x</FIELD>");
  // Reading back what was written gives the same names, so the declaration and the CONFIGURATION
  // lines must not turn into entries.
  EXPECT_EQ(parseXmlMap(xmlMapText({"SUBLNAME", "CLAIMAMT"})), (FieldList{"SUBLNAME", "CLAIMAMT"}));
}

TEST(FieldMapsTest, MapFileNames) {
  // CSV names begin with QX and XML names with qx, which matters on file systems that tell case
  // apart. The claim type of an 837 adds a letter, and without one there is no name. A 277 has no
  // CSV name, though its XML map is read in a test below.
  EXPECT_EQ(csvMapName("837", "INSTITUTIONAL"), "QX837i.csv");
  EXPECT_EQ(xmlMapName("837", "PROFESSIONAL"), "qx837p.xml");
  EXPECT_EQ(xmlMapName("837", "DENTAL"), "qx837d.xml");
  EXPECT_EQ(xmlMapName("837", ""), "");
  EXPECT_EQ(csvMapName("835", ""), "QX835.csv");
  EXPECT_EQ(csvMapName("277", ""), "");
  EXPECT_EQ(xmlMapName("271", ""), "qx271.xml");
}

TEST_F(MapFolder, TheCsvMapWinsOverTheXmlMap) {
  write("QX835.csv", "CLAIMPATCTL,CLAIMTOTALPAID");
  write("qx835.xml", xmlMapText({"OTHER"}));
  const ChosenFieldList chosen = chooseFieldList(m_folder, "835", "", false);
  EXPECT_EQ(chosen.names, (FieldList{"CLAIMPATCTL", "CLAIMTOTALPAID"}));
  // Fields are numbered from 1 in the log, and the count at its end is padded with blanks.
  EXPECT_EQ(chosen.logLines, (std::vector<std::string>{
                                 "835 CSV Map file ", "Map File : QX835.csv",
                                 "Current Directory =" + m_folder.string(), "1 Field = CLAIMPATCTL",
                                 "2 Field = CLAIMTOTALPAID", " Field Count          2"}));
  // With the last argument true the result is the built-in 835 default of one name, although both
  // map files are still in the folder.
  EXPECT_EQ(chooseFieldList(m_folder, "835", "", true).names, (FieldList{"CLAIMPATCTL"}));
}

TEST_F(MapFolder, ChoosingForEachTypeAndClaimType) {
  // Just these two maps exist, so the other types below have to fall back to their defaults.
  write("qx837p.xml", xmlMapText({"SUBLNAME"}));
  write("qx277.xml", xmlMapText({"DATERECEIVED"}));
  struct Case {
    const char* type;
    const char* claimType;
    FieldList expected;
    std::string firstLog;
  };
  // The log differs by type: an 837 reports both a map that was found and a fallback, the 835
  // reports its fallback, while the 277 and 271 choose without a log line. The 997 has no list and
  // gets the single empty name.
  const Case cases[] = {
      {"837", "PROFESSIONAL", {"SUBLNAME"}, "XML 837 Map File Present "},
      {"837", "DENTAL", {"SUBFNAME"}, "Mapping File Not Found. Using Default System Map DENTAL"},
      {"835", "", {"CLAIMPATCTL"}, "No Map Found, Using Default 835 Mapping. "},
      {"277", "", {"DATERECEIVED"}, ""},
      {"271", "", {"SUBFNAME"}, ""},
      {"997", "", {""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.claimType);
    const ChosenFieldList chosen = chooseFieldList(m_folder, c.type, c.claimType, false);
    EXPECT_EQ(chosen.names, c.expected);
    EXPECT_EQ(chosen.logLines.empty() ? "" : chosen.logLines.front(), c.firstLog);
  }
}

TEST_F(MapFolder, MapLogIsRewrittenThenAppendedWithCrLf) {
  // Appending does not create the log: with no file there it writes nothing and still returns
  // true. A log therefore has to begin with a rewriting call, as the next one does.
  EXPECT_TRUE(writeMapLog(m_folder, {"ignored"}, true));
  EXPECT_FALSE(fs::exists(m_folder / kMapLogName));
  ASSERT_TRUE(writeMapLog(m_folder, mapLogOpeningLines("277"), false));
  ASSERT_TRUE(writeMapLog(m_folder, {"more"}, true));
  EXPECT_EQ(fileText(m_folder / kMapLogName), "Maptype = 277 \r\nXOA = 1\r\nTXOA = 1\r\nmore\r\n");
  EXPECT_EQ(mapLogOpeningLines("837"), (std::vector<std::string>{"XOA = 1", "TXOA = 1"}));
}

TEST(FieldMapsTest, EditingTheList) {
  const auto available = availableFields("835");
  // An empty first name marks an empty list, so adding replaces whatever is there: {"", "A"} and
  // "B" give {"B"}. Names may occur twice. Removing drops blank names as well, and taking the last
  // name out leaves {""}, not a list without entries.
  EXPECT_EQ(withFieldAdded({""}, "CLAIMPATCTL"), FieldList{"CLAIMPATCTL"});
  EXPECT_EQ(withFieldAdded({"", "A"}, "B"), FieldList{"B"});
  EXPECT_EQ(withFieldAdded({"A"}, "A"), (FieldList{"A", "A"}));
  EXPECT_EQ(withFieldRemoved({"A"}, 0), FieldList{""});
  EXPECT_EQ(withFieldRemoved({"A", " ", "B"}, 0), FieldList{"B"});
  EXPECT_EQ(nextAvailableSelection(available, 0), 0u);
  EXPECT_EQ(fieldDisplayText(available, {"CLAIMPATCTL", "CLAIM", "X"}, 0),
            "Claim Patient Control Number");
  // A name that is not available is shown as it stands; "CLAIM" must not match CLAIMPATCTL by its
  // beginning. An index past the end gives an empty text.
  EXPECT_EQ(fieldDisplayText(available, {"CLAIMPATCTL", "CLAIM", "X"}, 1), "CLAIM");
  EXPECT_EQ(fieldDisplayText(available, {"X"}, 5), "");
}

}  // namespace
}  // namespace vellumar::output
