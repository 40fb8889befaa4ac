// Runs the real program on our acknowledgement and text message samples: what `view` prints, the
// PDF that --print-to writes, and the refusal of `detail`.

#include <gtest/gtest.h>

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
using testing::sample;

std::string data(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/" + name;
}

TEST(AcknowledgementCommandLine, ViewPrintsWhatTheWindowShows) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;  // under tests/data
  };
  const Case cases[] = {
      // The window's own goldens: the command line prints the view as the window shows it.
      {{"view", data("acknowledgement/accepted.997")}, "acknowledgement/accepted.997.view.txt"},
      {{"view", data("acknowledgement/errors.997")}, "acknowledgement/errors.997.view.txt"},
      {{"view", data("acknowledgement/errors.999")}, "acknowledgement/errors.999.view.txt"},
      {{"view", data("acknowledgement/errors.999"), "--json"}, "expected/errors.999.view.json"},
      {{"view", data("text_message/three-lines.864")}, "expected/three-lines.864.view.txt"},
      {{"view", data("text_message/no-mit.275")}, "expected/no-mit.275.view.txt"},
      // A TA1 alone has no set to dispatch on: its own view shows it in words.
      {{"view", data("acknowledgement/rejected.ta1")}, "expected/rejected.ta1.view.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    vellumar::testing::expectGoldenText(run.out, data(c.expected));
  }
}

TEST(AcknowledgementCommandLine, PrintToWritesTheSheetOrReportAsPdf) {
  for (const char* sample : {"acknowledgement/errors.997", "text_message/three-lines.864"}) {
    SCOPED_TRACE(sample);
    testing::TempFile pdf("", "printed.pdf");
    std::filesystem::remove(pdf.path());
    ProgramRun run = runProgram({"view", data(sample), "--print-to", pdf.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(pdf.path()).substr(0, 5), "%PDF-");
  }
}

TEST(AcknowledgementCommandLine, DetailIsRefusedForSetsWithoutOne) {
  for (const char* sample : {"acknowledgement/errors.997", "text_message/three-lines.864"}) {
    SCOPED_TRACE(sample);
    ProgramRun run = runProgram({"detail", data(sample), "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("sets have no detail; use view"), std::string::npos) << run.err;
  }
}

// A 999 answering the claims gives the summary a 997 gives: its IK5 is the set response.
TEST(AcknowledgementCommandLine, A999IsSummarisedAsA997) {
  const std::string ack997 = readFile(sample("two-claims.997"));
  std::string ack999 = ack997;
  const auto replace = [&ack999](const std::string& from, const std::string& to) {
    const std::size_t at = ack999.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ack999.replace(at, from.size(), to);
  };
  replace("ST*997*0001~", "ST*999*0001*005010X231A1~");
  replace("AK2*837*0001~", "AK2*837*0001*005010X222A1~");
  replace("AK3*DMG*31**8~", "IK3*DMG*31*2010BA*8~");
  replace("AK4*2*1251*8*19720930~", "IK4*2*1251*8*19720930~");
  replace("AK5*R*5~", "IK5*R*5~");
  testing::TempFile file(ack999, "two-claims.999");
  const ProgramRun as997 = runProgram({"ack", sample("two-claims.837"), sample("two-claims.997")});
  const ProgramRun as999 = runProgram({"ack", sample("two-claims.837"), file.path()});
  EXPECT_EQ(as999.exitCode, 0) << as999.err;
  EXPECT_NE(as997.out.find("One or more segments in error"), std::string::npos) << as997.out;
  EXPECT_EQ(as999.out, as997.out);
}

}  // namespace
}  // namespace vellumar::cli
