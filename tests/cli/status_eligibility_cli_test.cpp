// Runs the real program on our own 277 and 271 files: the listings `view` prints, the details
// `detail` prints (the same texts as the windows' goldens) and its item range.

#include <gtest/gtest.h>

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

std::string data(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/" + name;
}

TEST(StatusEligibilityCommandLine, OutputMatchesExpectedFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;  // under tests/data
  };
  const Case cases[] = {
      {{"view", data("claim_status/status.277")}, "expected/status.view.txt"},
      {{"view", data("claim_status/status.277"), "--json"}, "expected/status.view.json"},
      {{"view", data("eligibility/benefits.271")}, "expected/benefits.view.txt"},
      // A detail prints what its window shows.
      {{"detail", data("claim_status/status.277"), "1"}, "claim_status/status.response1.txt"},
      {{"detail", data("claim_status/status.277"), "3"}, "claim_status/status.response3.txt"},
      {{"detail", data("eligibility/benefits.271"), "1"}, "eligibility/benefits.loop1.txt"},
      {{"detail", data("eligibility/benefits.271"), "2"}, "eligibility/benefits.loop2.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    vellumar::testing::expectGoldenText(run.out, data(c.expected));
  }
}

TEST(StatusEligibilityCommandLine, DetailNamesItsRange) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"detail", data("claim_status/status.277"), "4"},
       "there is no response 4 (the table holds 3; numbers run from 1)"},
      {{"detail", data("eligibility/benefits.271"), "3"},
       "there is no subscriber loop 3 (the table holds 2; numbers run from 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
  }
}

// The listing's Print and the details' Print go through the desktop's printer layout.
TEST(StatusEligibilityCommandLine, PrintToWritesAPdf) {
  const std::vector<std::vector<std::string>> commands = {
      {"view", data("claim_status/status.277")},
      {"detail", data("claim_status/status.277"), "2"},
      {"detail", data("eligibility/benefits.271"), "1"},
  };
  for (std::vector<std::string> args : commands) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    testing::TempFile pdf("", "listing.pdf");
    args.insert(args.end(), {"--print-to", pdf.path(), "--yes"});
    ProgramRun run = runProgram(args);
    if (run.exitCode == 1 && run.err.find("no PDF writer") != std::string::npos) {
      GTEST_SKIP() << "built without the desktop";
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(pdf.path()).substr(0, 5), "%PDF-");
  }
}

// The eligibility listing has no Print: asking for its PDF is an error, not a silent success.
TEST(StatusEligibilityCommandLine, ListingWithoutPrintRefusesPrintTo) {
  testing::TempFile pdf("", "listing.pdf");
  ProgramRun run =
      runProgram({"view", data("eligibility/benefits.271"), "--print-to", pdf.path(), "--yes"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("the eligibility response listing has no Print"), std::string::npos)
      << run.err;
  EXPECT_EQ(readFile(pdf.path()), "");
}

}  // namespace
}  // namespace vellumar::cli
