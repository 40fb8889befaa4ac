// Runs the program's 835 commands on our two-remittance sample: view, detail, eob, field, extract
// and print-all, against expected files, and their errors.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::cli {
namespace {

using testing::ProgramRun;
using testing::readFile;
using testing::runProgram;
using testing::runProgramAt;
using testing::sample;

const std::string kSample = std::string(VELLUMAR_SAMPLES_DIR) + "/two-remittances.835";

std::string expectedPath(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/expected/" + name;
}

// Covers the commands that read an 835, in text and in JSON, against stored output. As stderr must
// be empty, a case also fails when the right text comes with a warning.
TEST(RemittanceCommandLine, OutputMatchesExpectedFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"view", kSample}, "two-remittances.view.txt"},
      {{"view", kSample, "--json"}, "two-remittances.view.json"},
      {{"detail", kSample, "1"}, "two-remittances.detail-1.txt"},
      {{"detail", kSample, "2", "--view", "1"}, "two-remittances.detail-2-loops.txt"},
      {{"eob", kSample, "1"}, "two-remittances.eob-1.txt"},
      {{"eob", kSample, "2", "--json"}, "two-remittances.eob-2.json"},
      {{"field", kSample, "PATLNAME", "--item", "2"}, "two-remittances.field-patlname-2.txt"},
      {{"field", kSample, "PROCEDURE", "--line", "1", "--json"},
       "two-remittances.field-procedure.json"},
      {{"field", kSample, "PAYERNAME", "--json"}, "two-remittances.field-payername.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    vellumar::testing::expectGoldenText(run.out, expectedPath(c.expected));
  }
}

TEST(RemittanceCommandLine, ErrorsAreOneLineWithTheirExitCode) {
  const std::string claims = std::string(VELLUMAR_SAMPLES_DIR) + "/two-claims.837";
  // Holds a known word so that the check after the loop can tell whether a refused extract has
  // touched the file.
  testing::TempFile existing("keep", "existing.835");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* errorPart;
  };
  // All of these are wrong arguments and give exit code 2: a number past the table's end, a set of
  // the wrong kind, an unknown name or kind, a missing output, and an output that is the input
  // itself or already exists.
  const Case cases[] = {
      {{"eob", kSample, "3"}, 2, "there is no remittance 3 (the table holds 2"},
      {{"detail", kSample, "3"}, 2, "there is no remittance 3 (the table holds 2"},
      {{"eob", claims, "1"}, 2, "holds a 837 set; eob reads the remittances of an 835"},
      {{"print-all", kSample, "--kind", "list", "--print-to", "/tmp/unused.pdf"}, 2, "--kind"},
      {{"print-all", kSample, "--kind", "eob"}, 2, "--print-to"},
      {{"field", kSample, "NOSUCHNAME"}, 2, "no remittance field is named 'NOSUCHNAME'"},
      {{"field", kSample, "PATLNAME", "--item", "3"}, 2, "there is no remittance 3"},
      {{"extract", kSample, "3", "-o", "/tmp/unused.835"}, 2, "there is no remittance 3"},
      {{"extract", kSample, "1", "-o", kSample}, 2, "which this command reads"},
      {{"extract", kSample, "1", "-o", existing.path()}, 2, "--yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    // This search requires the message to be there; the line after it only requires that no second
    // line follows.
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  // Read once after all cases, because the one that names this file must have been refused without
  // --yes.
  EXPECT_EQ(readFile(existing.path()), "keep");
}

// The second remittance replaces an old file and is then opened by a new run. The view must show
// it as a complete listing of its own, not as a piece of the first.
TEST(RemittanceCommandLine, ExtractWritesOneRemittanceThatOpensAgain) {
  testing::TempFile extract("old", "second.835");
  ProgramRun run = runProgram({"extract", kSample, "2", "-o", extract.path(), "--yes"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ProgramRun view = runProgram({"view", extract.path()});
  EXPECT_EQ(view.exitCode, 0) << view.err;
  // It was number 2 in the sample and is number 1 here, since the listing counts within the file
  // it reads.
  EXPECT_NE(view.out.find("1 ERIN EXAMPLE"), std::string::npos) << view.out;
  EXPECT_EQ(view.out.find("SAMPLE"), std::string::npos) << view.out;
  // The total must come from the remaining claim alone; an amount carried over from the sample's
  // other remittance would make it differ from $40.00.
  EXPECT_NE(view.out.find("1 claim  Billed = $40.00"), std::string::npos) << view.out;
}

TEST(RemittanceCommandLine, PrintAllWritesAPdfOfEveryRemittance) {
  for (const char* kind : {"sheet", "eob"}) {
    SCOPED_TRACE(kind);
    // Each kind gets a new file, so the PDF of the first kind cannot stand in for one the second
    // failed to write.
    testing::TempFile pdf("", "batch.pdf");
    ProgramRun run =
        runProgram({"print-all", kSample, "--kind", kind, "--print-to", pdf.path(), "--yes"});
    if (run.exitCode == 1 && run.err.find("no PDF writer") != std::string::npos) {
      // Leaves the whole test, not just this turn; a program without a PDF writer would answer the
      // same for the other kind.
      GTEST_SKIP() << "built without the desktop";
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(pdf.path()).substr(0, 5), "%PDF-");
  }
}

// A listing this long is written from blocks made side by side: its lines come out numbered in
// order, its totals after them, and a write that fails says so.
TEST(RemittanceCommandLine, ALongListingIsWrittenInOrder) {
  constexpr int kRemittances = 70000;
  std::string x12 = testing::isaHeader() + "GS*HP*S*R*20240101*1200*1*X*005010X221A1~ST*835*0001~";
  for (int k = 1; k <= kRemittances; ++k) {
    // The number goes into the claim and the patient's last name. Each claim bills 10 and is paid
    // 5, so 70000 of them give the totals of $700000.00 and $350000.00 expected below.
    x12 += "CLP*C" + std::to_string(k) + "*1*10*5*5~NM1*QC*1*L" + std::to_string(k) + "*F~";
  }
  x12 += "SE*1*0001~GE*1*1~IEA*1*000000001~";
  const testing::TempFile file(x12, "long.835");

  const ProgramRun run = runProgram({"view", file.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines;
  // Cuts the output at its newlines. The last line needs one as well, because the next start is
  // reckoned from the newline found.
  for (std::size_t at = 0; at < run.out.size();) {
    const std::size_t end = run.out.find('\n', at);
    lines.push_back(run.out.substr(at, end - at));
    at = end + 1;
  }
  // The count comes first because the loop below uses line numbers as indexes. The title takes
  // index 0, so remittance k stands at index k.
  ASSERT_EQ(lines.size(), kRemittances + 3u);  // the title, the lines, the two totals
  for (int k = 1; k <= kRemittances; ++k) {
    // The space at the end closes the name, so that "L1" cannot match the line of L10 or L100.
    const std::string begins = std::to_string(k) + " F L" + std::to_string(k) + " ";
    ASSERT_EQ(lines[static_cast<std::size_t>(k)].substr(0, begins.size()), begins) << k;
  }
  EXPECT_EQ(lines[kRemittances + 1], "70000 claims  Billed = $700000.00   Paid = $350000.00");

  // On Linux each write to /dev/full fails as if the disk were full, so sending stdout there tests
  // a failed write without filling anything. The program must notice it, exit 1 and give the
  // system's own text for ENOSPC.
  const ProgramRun full = runProgramAt(VELLUMAR_PROGRAM, {"view", file.path()}, "/dev/full");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err, std::string("vellumar: standard output: ") + std::strerror(ENOSPC) + "\n");
}

}  // namespace
}  // namespace vellumar::cli
