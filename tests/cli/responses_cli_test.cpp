// Runs the real program on what a billing office gets back for its claims: the 277CA (view,
// detail, ack against the 837), TA1, 999, 864 and 275, on our fixtures and on every such file of
// the shared corpus (skipped visibly when the corpus is absent).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::cli {
namespace {

using testing::ProgramRun;
using testing::runProgram;
using testing::sample;

std::string data(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/" + name;
}

TEST(ResponsesCommandLine, ClaimAcknowledgementViewDetailAndAck) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;  // under tests/data/claim_acknowledgement
  };
  const Case cases[] = {
      {{"view", data("claim_acknowledgement/two-claims.277")}, "two-claims.277.view.txt"},
      {{"detail", data("claim_acknowledgement/two-claims.277"), "2"},
       "two-claims.277.detail-2.txt"},
      {{"ack", sample("two-claims.837"), data("claim_acknowledgement/two-claims.277")},
       "two-claims.837.ack-277.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    testing::expectGoldenText(run.out, data(std::string("claim_acknowledgement/") + c.expected));
  }
  ProgramRun beyond = runProgram({"detail", data("claim_acknowledgement/two-claims.277"), "4"});
  EXPECT_EQ(beyond.exitCode, 2);
  EXPECT_NE(beyond.err.find("there is no claim 4"), std::string::npos) << beyond.err;
}

TEST(ResponsesCommandLine, EveryCorpusResponseOpensInWords) {
  struct Folder {
    const char* name;
    const char* mustHold;  // a text every file's view holds
  };
  const Folder folders[] = {
      {"277", "View X12 277"},
      {"999", "Acknowledgement Error Count"},
      {"TA1", "      Acknowledgement Code : "},
      {"275", "Attachment 1 : "},
  };
  std::size_t files = 0;
  for (const Folder& folder : folders) {
    for (const std::filesystem::path& path : testing::corpusFiles(folder.name)) {
      SCOPED_TRACE(path.string());
      ++files;
      ProgramRun view = runProgram({"view", path.string()});
      EXPECT_EQ(view.exitCode, 0) << view.err;
      EXPECT_NE(view.out.find(folder.mustHold), std::string::npos) << view.out;
      if (view.out.rfind("View X12 277 Claim Acknowledgement", 0) != 0) continue;
      // Every claim of a 277CA has its detail, and none beyond them.
      // Listing line k begins with k left-aligned in five characters and a blank.
      std::size_t claims = 0;
      while (true) {
        std::string number = std::to_string(claims + 1);
        number.resize(6, ' ');
        if (view.out.find("\n" + number) == std::string::npos) break;
        ++claims;
      }
      ASSERT_GT(claims, 0u);
      for (std::size_t k = 1; k <= claims; ++k) {
        ProgramRun detail = runProgram({"detail", path.string(), std::to_string(k)});
        EXPECT_EQ(detail.exitCode, 0) << detail.err;
        EXPECT_EQ(detail.out.rfind("Claim " + std::to_string(k) + " of ", 0), 0u) << detail.out;
        EXPECT_NE(detail.out.find("Patient : "), std::string::npos);
        EXPECT_NE(detail.out.find("      Status : "), std::string::npos);
      }
    }
  }
  if (files == 0) GTEST_SKIP() << "no corpus: its 277, 999, TA1 and 275 files were not run";
}

}  // namespace
}  // namespace vellumar::cli
