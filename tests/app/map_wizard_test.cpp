// The map wizard through a scripted port: the question sequences of each type, the numbered
// families, range refusals, the replace and create questions, and the type chooser's default.
#include "app/map_wizard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/button_choice_presenter.h"
#include "shell/trace.h"
#include "support/program_run.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::app {
namespace {

namespace fs = std::filesystem;
using output::FieldList;

std::string fileText(const fs::path& path) {
  return vellumar::testing::readFile(path.string());
}

// A caption that is not in kMapTypes gives 0, the index of the first type, so the captions used in
// the cases must match the table exactly.
std::size_t typeIndex(std::string_view caption) {
  for (std::size_t k = 0; k < kMapTypes.size(); ++k) {
    if (kMapTypes[k].caption == caption) return k;
  }
  return 0;
}

// One scripted answer: "y", "n" or a number prompt's text.
using Script = std::vector<std::string>;

// Each test gets its own scratch folder, and the wizard writes its map there.
class MapWizardTest : public ::testing::Test {
 protected:
  // Queues the whole script before the wizard starts, then checks that all of it was used, so a
  // script longer than the wizard's questions fails the test. Anything other than "y" or "n" is
  // queued as the answer to a text prompt.
  MapWizardResult run(ui::ScriptedPort& port, std::string_view type, const Script& script) {
    for (const std::string& answer : script) {
      if (answer == "y" || answer == "n") {
        port.expectYesNo(answer == "y" ? ui::Answer::Yes : ui::Answer::No);
      } else {
        port.expectText(answer);
      }
    }
    MapWizardOptions options;
    options.folder = m_folder;
    options.type = typeIndex(type);
    MapWizardResult result = runMapWizard(port, options);
    EXPECT_TRUE(port.allAnswersUsed());
    return result;
  }

  vellumar::testing::ScratchFolder m_scratch{"wizard"};
  // A reference into m_scratch, which therefore has to be declared before it.
  const fs::path& m_folder = m_scratch.path();
};

Script repeated(std::size_t count, const std::string& answer) {
  return Script(count, answer);
}

Script joined(std::initializer_list<Script> parts) {
  Script all;
  for (const Script& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each case replays one path through the questions and compares a slice of the collected names,
// starting at index from. The leading "y" agrees to create the map. For 837I the slice starts at
// 4, where ADMITDX stands. One segment of three elements gives OTHERDX01 to OTHERDX03, while two
// segments of two add a letter for the segment: OTHERDXA1, A2, B1, B2.
TEST_F(MapWizardTest, QuestionSequencesCollectTheirNames) {
  struct Case {
    const char* name;
    const char* type;
    Script script;
    std::size_t from;  // the names compared start here
    FieldList expected;
  };
  const Case cases[] = {
      {"837P answered No throughout",
       "837P",
       joined({{"y"}, repeated(16, "n")}),
       0,
       {"CLAIMID", "CLAIMAMT", "POSCODE", "ICNDCN", "DX1", "DX2", "DX3", "DX4", "DX5"}},
      {"837I diagnosis of one segment and three elements",
       "837I",
       joined({{"y"}, repeated(11, "n"), {"y", "1", "3"}, repeated(12, "n")}),
       4,
       {"ADMITDX", "PRINCIPALDX", "OTHERDX01", "OTHERDX02", "OTHERDX03"}},
      {"837I diagnosis of two segments and two elements",
       "837I",
       joined({{"y"}, repeated(11, "n"), {"y", "2", "2"}, repeated(12, "n")}),
       4,
       {"ADMITDX", "PRINCIPALDX", "OTHERDXA1", "OTHERDXA2", "OTHERDXB1", "OTHERDXB2"}},
      {"837I refuses out-of-range counts and asks again",
       "837I",
       joined({{"y"}, repeated(11, "n"), {"y", "30", " 1", "13", "1"}, repeated(12, "n")}),
       4,
       {"ADMITDX", "PRINCIPALDX", "OTHERDX01"}},
      {"835 adjustments of two segments and one occurrence",
       "835",
       joined({{"y"}, repeated(4, "n"), {"y", "2", "2", "1", "n"}}),
       28,
       {"PROCADJGRPCODE1.1", "PROCADJCODE1.1", "PROCADJAMT1.1", "PROCADJQTY1.1",
        "PROCADJGRPCODE1.2", "PROCADJCODE1.2", "PROCADJAMT1.2", "PROCADJQTY1.2"}},
      {"277 claim information",
       "277",
       {"y", "n", "n", "y"},
       0,
       {"DATEOFSERVICE", "CLAIMPERIODDATESTART", "DATERECEIVED", "TRACEID", "CLAIMPAYMENTMETHODCOD",
        "CLAIMCHECKDATE", "CLAIMCHECKNUMBER", "CLAIMTOTALAMOUNT", "CLAIMPAYMENTAMOUNT",
        "CLAIMSTATUS1", "CLAIMSTATUSCODE1", "CLAIMSTATUS2", "CLAIMSTATUSCODE2", "CLAIMSTATUS3",
        "CLAIMSTATUSCODE3"}},
      {"835 provider adjustments ten",
       "835",
       joined({{"y"}, repeated(5, "n"), {"y", "10"}}),
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A map left by the previous case would bring up the replace question instead of the create
    // question, and the script would no longer fit.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    ui::ScriptedPort port;
    // The sink is not passed to the wizard, so it has to exist before run() to catch the trace
    // lines written there.
    shell::CapturingTraceSink trace;
    const MapWizardResult result = run(port, c.type, c.script);
    ASSERT_TRUE(result.written) << result.error;
    // This case checks only the size and two positions: of the 200 names, index 180 is
    // PROVADJREFID10 and index 199, the last, is PROVADJAMTF10. Its empty expected list is not
    // used, because continue skips the comparisons below.
    if (std::string(c.name).starts_with("835 provider")) {
      ASSERT_EQ(result.names.size(), 200u);
      EXPECT_EQ(result.names[180], "PROVADJREFID10");
      EXPECT_EQ(result.names.back(), "PROVADJAMTF10");
      continue;
    }
    // Guards the slice below, which would otherwise run past the end of a list that is too short.
    ASSERT_GE(result.names.size(), c.from + c.expected.size());
    EXPECT_EQ(
        FieldList(result.names.begin() + static_cast<std::ptrdiff_t>(c.from),
                  result.names.begin() + static_cast<std::ptrdiff_t>(c.from + c.expected.size())),
        c.expected);
    EXPECT_EQ(fileText(result.path), output::xmlMapText(result.names));
    EXPECT_EQ(port.openedInEditor, std::vector<std::string>{result.path});
    // Traced through the script: 30 is over 25 and refused, " 1" is taken as 1 segment, 13 is over
    // 12 and refused, and 1 is taken as 1 element. That leaves two trace lines and the single name
    // OTHERDX01.
    if (std::string(c.name).starts_with("837I refuses")) {
      EXPECT_EQ(trace.lines(), (std::vector<std::string>{"Must be 0 minimum 25 maximum.",
                                                         "Must be 0 minimum 12 maximum."}));
    }
  }
}

TEST_F(MapWizardTest, DecliningTheReplacementLeavesTheMapAndOpensIt) {
  const fs::path map = m_folder / "qx837p.xml";
  // The unnamed stream closes at the end of this statement, so the old text is on disk before the
  // wizard looks for the file.
  std::ofstream(map) << "old";
  ui::ScriptedPort port;
  const MapWizardResult result = run(port, "837P", {"n"});
  EXPECT_FALSE(result.written);
  EXPECT_EQ(fileText(map), "old");
  EXPECT_EQ(port.calls().front(),
            "askYesNo| Erase Existing QX837P.XML Mapping File?|A map file already exists. Do "
            "you wish to replace the existing 837P map file?|default No");
  // Declining writes nothing, yet the existing map is still opened in the editor.
  EXPECT_EQ(port.openedInEditor, std::vector<std::string>{map.string()});
}

// No type is set in the options, so the wizard shows its chooser. The callback only looks at the
// window and presses no button, which counts as closing it, and the wizard goes on with 837I.
TEST_F(MapWizardTest, ClosingTheTypeChooserWorksOnThe837IMap) {
  ui::ScriptedPort port;
  port.expectShow([](ui::Presenter& shown) {
    auto& chooser = dynamic_cast<ButtonChoicePresenter&>(shown);
    EXPECT_EQ(chooser.title(), "Select Transaction Type");
    EXPECT_EQ(chooser.captions().size(), 8u);
  });
  port.expectYesNo(ui::Answer::No);
  MapWizardOptions options;
  options.folder = m_folder;
  const MapWizardResult result = runMapWizard(port, options);
  // The path is filled in even though the answer was No and no map was written. Nothing is opened
  // either, unlike a declined replacement, where a map already exists.
  EXPECT_EQ(result.path, (m_folder / "qx837i.xml").string());
  EXPECT_EQ(port.calls().back(),
            "askYesNo| Create a QX837I.XML Mapping File?|Do you wish to create an 837I map file?");
  EXPECT_TRUE(port.openedInEditor.empty());
}

// Only the first three characters are read, so "12345" gives 123, and text that does not start
// with a number gives 0. A question key drops "Include", "Other" and "Information?" and joins the
// remaining words with hyphens in lower case; the double space in the second question leaves no
// extra hyphen.
TEST(MapWizardWordsTest, NumbersAndQuestionWords) {
  EXPECT_EQ(readMapNumber(" 10"), 10);
  EXPECT_EQ(readMapNumber("12345"), 123);
  EXPECT_EQ(readMapNumber("x1"), 0);
  EXPECT_EQ(readMapNumber(""), 0);
  EXPECT_EQ(mapQuestionKey("Include Billing Provider Information?"), "billing-provider");
  EXPECT_EQ(mapQuestionKey("Include Other Value Quantity  Information?"), "value-quantity");
  EXPECT_EQ(mapQuestionKey("Include Claim Adjustments?"), "claim-adjustments");
}

}  // namespace
}  // namespace vellumar::app
