// Envelope and HL-structure checks: each fault on a small fixture, control number comparison,
// and every X12 file of the corpus.
#include "x12/envelope_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::tableFrom;

using Kind = EnvelopeProblemKind;

// GS06, the group's control number, is 1234, and GE02 in kGe has to repeat it. These strings must
// stay above kCases: both are built at start-up in the order they are written, and kCases copies
// from them.
const std::string kGs = "GS*HC*S*R*20240101*1200*1234*X*005010X222A1~";
// Eight segments counting ST and SE, which is why SE01 is 8. After one ISA and one GS the set
// takes rows 3 to 10, so GE is row 11 and IEA row 12; the row numbers in kCases follow from this.
// Adding a segment here shifts them.
const std::string kSet =
    "ST*837*0001~BHT*0019~HL*1**20*1~HL*2*1*22*0~CLM*A1*100~HL*3*1*22*0~CLM*B1*50~SE*8*0001~";
const std::string kGe = "GE*1*1234~";
const std::string kIea = "IEA*1*000000001~";

// One problem the check must report. The row is counted from 1 with the ISA as row 1.
struct Expected {
  std::size_t row;
  Kind kind;
  // A piece of the message, not the whole, so the wording around it may change.
  const char* messagePart;
};

struct EnvelopeCase {
  const char* name;
  std::string x12;
  // In the order the check reports them; an empty list means the input must pass.
  std::vector<Expected> problems;
};

// Each faulty case changes one thing in the good file, so that a second, unwanted report stands
// out. Problems at the end of a cut file come innermost first: set at row 3, group at row 2,
// interchange at row 1. Duplicates are judged within their own envelope, so two interchanges may
// both hold group 1234, but two groups of one interchange may not. HL numbers start again at 1 in
// each set, and a parent must come earlier in the same set.
const EnvelopeCase kCases[] = {
    {"well formed", isaHeader() + kGs + kSet + kGe + kIea, {}},
    {"control numbers with leading zeros", isaHeader() + kGs + kSet + "GE*1*01234~IEA*1*1~", {}},
    {"two interchanges",
     isaHeader() + kGs + kSet + kGe + kIea + isaHeader('*', ':', '~', "000000002") + kGs + kSet +
         kGe + "IEA*1*000000002~",
     {}},
    // Truncated files
    {"truncated before SE",
     isaHeader() + kGs + kSet.substr(0, kSet.find("SE*")),
     {{3, Kind::MissingTrailer, "transaction set 0001 has no SE trailer before the end"},
      {2, Kind::MissingTrailer, "functional group 1234 has no GE trailer"},
      {1, Kind::MissingTrailer, "interchange 000000001 has no IEA trailer"}}},
    {"truncated before IEA",
     isaHeader() + kGs + kSet + kGe,
     {{1, Kind::MissingTrailer, "interchange 000000001 has no IEA trailer before the end"}}},
    {"SE missing before the next ST",
     isaHeader() + kGs + "ST*837*0001~BHT*0019~" + "ST*837*0002~BHT*0019~SE*3*0002~GE*2*1234~" +
         kIea,
     {{3, Kind::MissingTrailer, "set 0001 has no SE trailer before the ST at row 5"}}},
    {"GE missing before IEA",
     isaHeader() + kGs + kSet + kIea,
     {{2, Kind::MissingTrailer, "group 1234 has no GE trailer before the IEA at row 11"}}},
    // Counts
    {"SE01 off by one",
     isaHeader() + kGs + kSet.substr(0, kSet.find("SE*")) + "SE*7*0001~" + kGe + kIea,
     {{10, Kind::Count, "SE01 says 7 segments, the envelope holds 8"}}},
    {"GE01 wrong",
     isaHeader() + kGs + kSet + "GE*2*1234~" + kIea,
     {{11, Kind::Count, "GE01 says 2 transaction sets, the envelope holds 1"}}},
    {"IEA01 not a number",
     isaHeader() + kGs + kSet + kGe + "IEA*X*000000001~",
     {{12, Kind::Count, "IEA01 'X' is not a count"}}},
    // Control numbers
    {"SE02 differs",
     isaHeader() + kGs + kSet.substr(0, kSet.find("SE*")) + "SE*8*0002~" + kGe + kIea,
     {{10, Kind::ControlNumber, "SE02 0002 does not match ST02 0001"}}},
    {"GE02 differs",
     isaHeader() + kGs + kSet + "GE*1*9~" + kIea,
     {{11, Kind::ControlNumber, "GE02 9 does not match GS06 1234"}}},
    {"IEA02 differs",
     isaHeader() + kGs + kSet + kGe + "IEA*1*000000002~",
     {{12, Kind::ControlNumber, "IEA02 000000002 does not match ISA13 000000001"}}},
    // Duplicates
    {"duplicate ISA13",
     isaHeader() + kGs + kSet + kGe + kIea + isaHeader() + kGs + kSet + kGe + kIea,
     {{13, Kind::DuplicateControlNumber, "ISA13 000000001 repeats the interchange at row 1"}}},
    {"duplicate GS06 in an interchange",
     isaHeader() + kGs + kSet + kGe + kGs + kSet + kGe + "IEA*2*000000001~",
     {{12, Kind::DuplicateControlNumber, "GS06 1234 repeats the group at row 2"}}},
    {"duplicate ST02 in a group",
     isaHeader() + kGs + kSet + kSet + "GE*2*1234~" + kIea,
     {{11, Kind::DuplicateControlNumber, "ST02 0001 repeats the set at row 3"}}},
    // HL structure
    {"HL numbers skip",
     isaHeader() + kGs + "ST*837*0001~HL*1**20*1~HL*3*1*22*0~SE*4*0001~" + kGe + kIea,
     {{5, Kind::HlNumbering, "HL01 3 should be 2"}}},
    {"HL numbers restart in each set",
     isaHeader() + kGs + "ST*837*0001~HL*1**20*1~SE*3*0001~ST*837*0002~HL*1**20*1~SE*3*0002~" +
         "GE*2*1234~" + kIea,
     {}},
    {"a parent that points forward",
     isaHeader() + kGs + "ST*837*0001~HL*1*2*20*1~HL*2**22*0~SE*4*0001~" + kGe + kIea,
     {{4, Kind::HlParent, "HL02 2 names no earlier HL of this set"}}},
    {"a parent in another set",
     isaHeader() + kGs + "ST*837*0001~HL*1**20*1~SE*3*0001~ST*837*0002~HL*1*1*22*0~SE*3*0002~" +
         "GE*2*1234~" + kIea,
     {{7, Kind::HlParent, "HL02 1 names no earlier HL"}}},
    // Stray segments
    {"SE without ST",
     isaHeader() + kGs + "SE*1*0001~" + "GE*0*1234~" + kIea,
     {{3, Kind::StrayTrailer, "SE without its ST"}}},
};

TEST(EnvelopeCheck, EachFault) {
  for (const EnvelopeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The table is a temporary that is gone after this statement, so the problems have to carry
    // their own message text.
    const std::vector<EnvelopeProblem> problems = checkEnvelopes(tableFrom(c.x12));
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(problems.size(), c.problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].row, c.problems[i].row) << problems[i].message;
      EXPECT_EQ(problems[i].kind, c.problems[i].kind) << problems[i].message;
      EXPECT_NE(problems[i].message.find(c.problems[i].messagePart), std::string::npos)
          << problems[i].message;
      // Callers print a message as a single line, so none may hold a line break.
      EXPECT_EQ(problems[i].message.find('\n'), std::string::npos);
    }
  }
}

TEST(EnvelopeCheck, MissingTrailerWarningsAreOneLineEach) {
  // The set also has a skipped HL number, a wrong SE01 (9 for 4 segments) and an SE02 that differs
  // from ST02. None of these may appear among the warnings, which cover missing trailers alone.
  // The set does have an SE, so just the group and the interchange are reported.
  const SegmentTable truncated =
      tableFrom(isaHeader() + kGs + "ST*837*0001~HL*1**20*1~HL*3*1*22*0~" + "SE*9*0002~");
  // Compares the whole list, so the full wording, the row prefix and the inner-to-outer order are
  // fixed here, unlike in EachFault.
  EXPECT_EQ(missingTrailerWarnings(truncated),
            (std::vector<std::string>{
                "row 2: functional group 1234 has no GE trailer before the end of the file",
                "row 1: interchange 000000001 has no IEA trailer before the end of the file",
            }));
  EXPECT_TRUE(missingTrailerWarnings(tableFrom(isaHeader() + kGs + kSet + kGe + kIea)).empty());
}

// Numbers made of digits are compared without leading zeros and surrounding blanks, so "1234"
// equals "001234" and " 56 " equals "56". Once a letter is involved the zeros count: "0A1" is not
// "A1". Two empty values do not match, so a missing control number is never taken for a correct
// one.
TEST(EnvelopeCheck, ControlNumbersCompare) {
  struct Case {
    const char* first;
    const char* second;
    bool same;
  };
  const Case cases[] = {
      {"1234", "1234", true}, {"1234", "001234", true}, {" 56 ", "56", true},
      {"0", "000", true},     {"1234", "12", false},    {"12", "1234", false},
      {"", "", false},        {"A1", "A1", true},       {"0A1", "A1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameControlNumber(c.first, c.second), c.same) << c.first << " / " << c.second;
  }
}

// The public files are well formed but for the faults listed here, each with its reason.
TEST(EnvelopeCheck, EveryCorpusFile) {
  // An empty path means that the corpus is not available; the test is then skipped, not failed.
  const auto dir = testing::corpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus";
  struct Known {
    const char* file;
    // Which kinds of problem occur in the file, without rows or how often. One more problem of a
    // listed kind goes unnoticed here.
    std::set<Kind> kinds;
    const char* why;
  };
  // The sample sets of one source share a header copied without renumbering its HLs or its SE.
  const std::set<Kind> imswebSample = {Kind::Count, Kind::HlNumbering, Kind::HlParent};
  // The names are relative to the corpus folder and must match it exactly. A file that is not in
  // the list is expected to have no problems.
  const Known known[] = {
      {"270/imsweb-x12__x270.txt",
       {Kind::Count, Kind::ControlNumber},
       "SE01 counts one segment too many; IEA02 repeats GS06, not ISA13"},
      {"271/X12Parser__Example2_TMHP.txt",
       {Kind::MissingTrailer},
       "the IEA has no terminator, so it is not read"},
      {"277/X12Parser__FromLatitude81uk.txt", {Kind::ControlNumber}, "IEA02 differs from ISA13"},
      {"277/imsweb-x12__x12_277_x212.txt", {Kind::ControlNumber}, "IEA02 differs from ISA13"},
      {"835/pyx12__bad_header_looping.txt", {Kind::Count}, "a sample of bad looping: SE01 is off"},
      {"837I/imsweb-x12__x223-test.txt", {Kind::Count}, "SE01 is off"},
      {"837P/imsweb-x12__x12_bad_segment_identifier.txt", imswebSample, "shared sample set"},
      {"837P/imsweb-x12__x12_valid_different_separators.txt", imswebSample, "shared sample set"},
      {"837P/imsweb-x12__x12_multiple_gs.txt",
       {Kind::Count, Kind::HlNumbering, Kind::HlParent, Kind::DuplicateControlNumber},
       "shared sample set; its three groups all have GS06 1 and IEA01 says 1"},
      {"837P/imsweb-x12__x12_multiple_st.txt",
       {Kind::Count, Kind::HlNumbering, Kind::HlParent, Kind::DuplicateControlNumber},
       "shared sample set; both sets have ST02 987654 and GE01 says 1"},
      {"837P/imsweb-x12__x12_multiple_transactions.txt",
       {Kind::Count, Kind::HlNumbering, Kind::HlParent, Kind::DuplicateControlNumber},
       "shared sample set; every interchange has ISA13 000000905"},
      {"837P/pyx12__bad_elements.txt", {Kind::Count}, "a sample of bad elements: SE01 is off"},
      {"999/imsweb-x12__x12_999_accepted.txt", {Kind::ControlNumber}, "IEA02 differs from ISA13"},
      {"misc-x12/tigershark__835-example.txt",
       {Kind::MissingTrailer},
       "the IEA has no terminator, so it is not read"},
      {"TA1/uhin-x12__TA1.edi", {Kind::Count}, "IEA01 counts a group the interchange lacks"},
  };
  // Counts the files that were really checked, since the loop passes over those it cannot use.
  int checked = 0;
  for (const auto& path : testing::corpusFiles()) {
    const std::string relative = std::filesystem::relative(path, dir).string();
    if (relative.starts_with("hl7/")) continue;
    // Reads in the non-standard mode, so a file with bytes before its ISA is checked as well; no
    // progress is reported.
    LoadedFile loaded = loadX12File(path.string(), {true, nullptr});
    if (loaded.status != LoadStatus::Loaded) continue;
    ++checked;
    // Gathers the kinds for the comparison and the messages for the failure text, so that a new
    // fault can be judged without running the check by hand.
    std::set<Kind> kinds;
    std::string messages;
    for (const EnvelopeProblem& problem : checkEnvelopes(loaded.table)) {
      kinds.insert(problem.kind);
      messages += "\n  row " + std::to_string(problem.row) + ": " + problem.message;
    }
    // Stays empty unless the file is listed, which makes "well formed" the default.
    std::set<Kind> expected;
    const char* why = "well formed";
    for (const Known& k : known) {
      if (relative == k.file) {
        expected = k.kinds;
        why = k.why;
      }
    }
    // Equality works both ways: a new kind of fault fails, and so does a listed one that no longer
    // appears.
    EXPECT_EQ(kinds, expected) << relative << " (" << why << ")" << messages;
  }
  // Without this the test would pass even if no file loaded. At least 41 have to get through.
  EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace vellumar::x12
