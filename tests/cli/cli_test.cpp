// Runs the real program on our own samples and compares what it prints with expected files.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::cli {
namespace {

using testing::ProgramRun;
using testing::readFile;
using testing::runProgram;
using testing::sample;

// Each case runs the built program once with its arguments. The run must exit 0 with nothing on
// stderr, so a stray warning fails the case even when the table itself is right. What it printed
// is then compared with the named file under the test data's expected folder.
TEST(CommandLine, OutputMatchesExpectedFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"table", sample("two-claims.837")}, "two-claims.table.txt"},
      {{"count", sample("two-claims.837")}, "two-claims.count.txt"},
      {{"table", sample("three-acks.997"), "--set", "2"}, "three-acks.set2.table.txt"},
      {{"count", sample("three-acks.997"), "--merge"}, "three-acks.merged.count.txt"},
      {{"count", sample("three-acks.997"), "--json"}, "three-acks.count.json"},
      {{"segments", sample("two-claims.837")}, "two-claims.segments.txt"},
      {{"segments", sample("three-acks.997"), "--set", "2", "--view", "1"},
       "three-acks.set2.segments-view1.txt"},
      {{"view", sample("three-acks.997")}, "three-acks.view.txt"},
      {{"field", sample("two-claims.837"), "SUBLNAME", "--item", "2"},
       "two-claims.field-sublname-2.txt"},
      {{"field", sample("two-claims.837"), "CLAIMAMT", "--json"}, "two-claims.field-claimamt.json"},
      {{"view", sample("two-claims.837")}, "two-claims.view.txt"},
      {{"detail", sample("two-claims.837"), "2"}, "two-claims.detail-2.txt"},
      {{"detail", sample("two-claims.837"), "1", "--view", "2"}, "two-claims.detail-1-form.txt"},
      {{"ack", sample("two-claims.837"), sample("two-claims.997")}, "two-claims.ack.txt"},
  };
  for (const Case& c : cases) {
    // The expected file's name goes into every failure message of this turn. The checks are
    // EXPECT, so one failing case does not hide the ones after it.
    SCOPED_TRACE(c.expected);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    vellumar::testing::expectGoldenText(
        run.out, std::string(VELLUMAR_TEST_DATA_DIR) + "/expected/" + c.expected);
  }
}

// A refused run must say nothing on stdout, put one line on stderr and give the exit code for its
// kind of failure. Only a part of the message is compared, so the wording around it can change
// freely.
TEST(CommandLine, ErrorsAreOneLineWithTheirExitCode) {
  testing::TempFile empty("", "empty.x12");
  // Five bytes, "NOTE " with its space, stand before the sample's own header. Without the flag the
  // program must refuse such a file and name --non-standard in its message.
  testing::TempFile prefixed("NOTE " + readFile(sample("two-claims.837")), "prefixed.837");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* errorPart;
  };
  // The codes fall into three kinds here: 1 when the file cannot be opened, 3 when its content
  // cannot be taken as it is, and 2 when the arguments are wrong or ask for something the file
  // does not hold.
  const Case cases[] = {
      {{"table", "/nonexistent/claims.837"}, 1, "/nonexistent/claims.837: No such file"},
      {{"count", empty.path()}, 3, "is empty"},
      {{"table", prefixed.path()}, 3, "--non-standard"},
      {{"count", sample("three-acks.997"), "--set", "9"},
       2,
       "there is no set 9 (the file holds 3)"},
      {{"count", sample("three-acks.997"), "--set", "1", "--merge"}, 2, "exclude each other"},
      {{"segments", sample("three-acks.997"), "--view", "7"}, 2, "--view"},
      {{"--frobnicate"}, 2, "frobnicate"},
      {{"detail", sample("two-claims.837"), "3"},
       2,
       "there is no claim group 3 (the table holds 2;"},
      {{"detail", sample("two-claims.837"), "0"}, 2, "must be a whole number from 1"},
      {{"detail", sample("three-acks.997"), "1"}, 2, "holds 3 sets; choose --set 1..3 or --merge"},
      {{"detail", sample("three-acks.997"), "1", "--set", "2"},
       2,
       "997 sets have no detail; use view"},
      {{"tabel", sample("two-claims.837")}, 2, "did you mean 'table'"},
      {{"extract", sample("two-claims.837"), "5", "-o", "/tmp/unused.837"},
       2,
       "there is no item 5"},
      {{"table"}, 2, "FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    // The first newline must also be the last character, which rules out a second line. An empty
    // text would pass this line too, since npos equals size() - 1 when the size is 0, so the
    // search before it is what requires a message.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

// The sample is read twice, once as it stands and once behind five extra bytes with
// --non-standard, and the two tables are held against each other. The second half does the same
// with a byte-order mark and no flag.
TEST(CommandLine, NonStandardFileIsReadFromItsIsa) {
  testing::TempFile prefixed("NOTE " + readFile(sample("two-claims.837")), "prefixed.837");
  ProgramRun plain = runProgram({"table", sample("two-claims.837")});
  ProgramRun run = runProgram({"table", prefixed.path(), "--non-standard"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The same table, the file positions five bytes further on.
  EXPECT_EQ(run.out.size(), plain.out.size());
  // The whole texts cannot be equal, because the positions they print differ by five. Equal sizes
  // show that the layout stays the same, and the first 200 characters must match exactly.
  EXPECT_EQ(run.out.substr(0, 200), plain.out.substr(0, 200));

  // A byte-order mark alone before the header needs no flag: a note says it was skipped.
  testing::TempFile marked("\xEF\xBB\xBF" + readFile(sample("two-claims.837")), "marked.837");
  ProgramRun markedRun = runProgram({"count", marked.path()});
  EXPECT_EQ(markedRun.exitCode, 0) << markedRun.err;
  // The data on stdout must be the same as for the unmarked sample. The note goes to stderr alone,
  // so a script reading stdout does not notice the mark.
  EXPECT_EQ(markedRun.out, runProgram({"count", sample("two-claims.837")}).out);
  EXPECT_NE(markedRun.err.find("warning:"), std::string::npos);
}

// Claim 2 is written to a file of its own, and that file is then opened by two further runs. This
// checks that the extract is a complete interchange and not just the claim's segments.
TEST(CommandLine, ExtractOpensAgainAsOneClaim) {
  testing::TempFile extract("", "claim.837");
  ProgramRun run =
      runProgram({"extract", sample("two-claims.837"), "2", "-o", extract.path(), "--yes"});
  // The runs below read the extract, so a failed write ends the test here instead of giving
  // misleading failures later.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ProgramRun count = runProgram({"count", extract.path()});
  // The counts cover the envelope as well: one interchange, one set and one item must be left. The
  // nouns stay plural even for 1, and the text is compared to the letter.
  EXPECT_EQ(count.out, "26 segments, 1 interchanges, 1 sets, 1 items\n");
  ProgramRun view = runProgram({"view", extract.path()});
  EXPECT_NE(view.out.find("MARSH ELLIS"), std::string::npos) << view.out;
  // A name that must not come along with claim 2, which shows that the other claim was left out.
  EXPECT_EQ(view.out.find("QUILL"), std::string::npos);
}

TEST(CommandLine, PrintToWritesAPdf) {
  testing::TempFile pdf("", "listing.pdf");
  ProgramRun run = runProgram(
      {"view", sample("three-acks.997"), "--set", "1", "--print-to", pdf.path(), "--yes"});
  // A program built without a PDF writer exits 1 with this message. The test then counts as
  // skipped, while any other failure still reaches the checks below.
  if (run.exitCode == 1 && run.err.find("no PDF writer") != std::string::npos) {
    GTEST_SKIP() << "built without the desktop";
  }
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Only the signature that opens a PDF is checked; the pages themselves are not looked at.
  EXPECT_EQ(readFile(pdf.path()).substr(0, 5), "%PDF-");
  // Several sets and no choice: which one to print is asked for.
  ProgramRun several =
      runProgram({"view", sample("three-acks.997"), "--print-to", pdf.path(), "--yes"});
  EXPECT_EQ(several.exitCode, 2);
  EXPECT_NE(several.err.find("choose --set 1..3"), std::string::npos) << several.err;
}

// Passes run side by side; each must still print its own set, in file order, past the number of
// passes that run ahead of the one being written.
TEST(CommandLine, ViewPrintsEverySetInOrderWithItsOwnClaim) {
  constexpr int kSets = 2500;
  std::string file = testing::isaHeader() + "GS*HC*S*R*20261201*0930*1*X*005010X222A1~";
  // The set's number k goes into its control number, the subscriber's last name, the claim number
  // and the amount, so any line of the output can be traced to its set. SE01 is 9 because each set
  // has nine segments, ST and SE included; a segment added here must change it.
  for (int k = 1; k <= kSets; ++k) {
    const std::string control = std::to_string(k);
    file += "ST*837*" + control + "*005010X222A1~BHT*0019*00*B*20261201*0930*CH~" +
            "HL*1**20*1~NM1*85*2*CLINIC*****XX*1234567893~HL*2*1*22*0~SBR*P*18*G******CI~" +
            "NM1*IL*1*LAST" + control + "*FIRST~CLM*PCN" + control + "*" + control +
            "***11:B:1*Y*A*Y*Y~SE*9*" + control + "~";
  }
  file += "GE*" + std::to_string(kSets) + "*1~IEA*1*000000001~";
  testing::TempFile sets(file, "many-sets.837");

  const ProgramRun run = runProgram({"view", sets.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int expected = 0;
  while (std::getline(lines, line)) {
    // A heading moves the counter on, and the claim lines after it are checked against that
    // counter. Sets printed out of order fail at their heading, and a claim under the wrong
    // heading fails at its name.
    if (line.rfind("=== Set ", 0) == 0) {
      ++expected;
      ASSERT_EQ(line.substr(0, line.find(':')), "=== Set " + std::to_string(expected));
    } else if (line.find("PCN") != std::string::npos) {
      // The space after the number matters: without it "LAST1" would also be found in "LAST10".
      // The claim number below is searched without one, so this line is what tells set 1 from set
      // 10.
      ASSERT_NE(line.find("LAST" + std::to_string(expected) + " "), std::string::npos) << line;
      ASSERT_NE(line.find("PCN" + std::to_string(expected)), std::string::npos) << line;
    }
  }
  // Catches output that stops early or holds no set at all, which the loop alone would let
  // through.
  EXPECT_EQ(expected, kSets);
}

}  // namespace
}  // namespace vellumar::cli
