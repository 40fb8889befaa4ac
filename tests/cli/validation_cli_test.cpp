// Runs the real program's `validate` on our claim files: the verdicts and exit codes, the JSON,
// the acknowledgement it writes (which `ack` then loads), and the choice of sets.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::cli {
namespace {

using testing::ProgramRun;
using testing::readFile;
using testing::runProgram;

// These tests run `validate` and read its verdict three ways: the printed lines, the JSON and the
// acknowledgement file. The exit code follows the sets that were checked, 0 when they are accepted
// and 1 when one is rejected, while 2 marks a request that was refused. The acknowledgement test
// is one chain, where the file written by the first run is read, loaded by `segments`, and then
// used to test overwriting.
std::string data(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/validation/" + name;
}

TEST(ValidationCommandLine, AValidFileExitsZero) {
  ProgramRun run = runProgram({"validate", data("valid-claim.837")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Only the first line is compared, so whatever follows the verdict may change without breaking
  // this test.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "set 0001 (837, interchange 1, set 1): accepted");
}

TEST(ValidationCommandLine, JsonNamesEachErrorAndTheAcknowledgementMarksIt) {
  testing::ScratchFolder folder("validate-ack");
  const std::string ack = (folder.path() / "answer.999").string();
  ProgramRun run = runProgram({"validate", data("two-sets.837"), "--json", "--ack", ack});
  // Exit code 1 reports the rejected second set, not a failure to run: the JSON and the
  // acknowledgement are still produced.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  // This has to stop the test on a mismatch, because indexing a constant JSON array past its end
  // is undefined.
  ASSERT_EQ(json["sets"].size(), 2u);
  EXPECT_EQ(json["sets"][0]["accepted"], true);
  EXPECT_EQ(json["sets"][0]["control"], "0001");
  const nlohmann::json& second = json["sets"][1];
  EXPECT_EQ(second["interchange"], 1);
  EXPECT_EQ(second["set"], 2);
  EXPECT_EQ(second["accepted"], false);
  // Without this flag the loop would pass silently if no error named `HL02`.
  bool hlFound = false;
  for (const nlohmann::json& error : second["errors"]) {
    if (error["segment"] == "HL" && error["element"] == "HL02") {
      hlFound = true;
      EXPECT_EQ(error["row"], 39);
      // The position is the same 11 that the acknowledgement's `IK3` segment carries below; the
      // row is a separate count.
      EXPECT_EQ(error["position"], 11);
      EXPECT_EQ(error["element"], "HL02");
      EXPECT_EQ(error["code"], "7");
      EXPECT_EQ(error["value"], "5");
    }
  }
  EXPECT_TRUE(hlFound) << run.out;

  const std::string written = readFile(ack);
  EXPECT_NE(written.find("ST*999*0001*005010X231A1~"), std::string::npos) << written;
  EXPECT_NE(written.find("IK3*HL*11*2000B*8~"), std::string::npos) << written;
  ProgramRun marked = runProgram({"segments", data("two-sets.837"), "--view", "4", "--ack", ack});
  EXPECT_EQ(marked.exitCode, 0) << marked.err;
  EXPECT_NE(marked.out.find("    37> - HL Invalid code value\n"), std::string::npos) << marked.out;

  // The acknowledgement is not replaced without --yes.
  ProgramRun again = runProgram({"validate", data("two-sets.837"), "--ack", ack});
  // 2 says the output file was refused, where 1 would be the verdict on the sets.
  EXPECT_EQ(again.exitCode, 2);
  EXPECT_NE(again.err.find("--yes"), std::string::npos) << again.err;
  // `--yes` lifts only the refusal to overwrite, so the code returns to 1 for the rejected set.
  EXPECT_EQ(runProgram({"validate", data("two-sets.837"), "--ack", ack, "--yes"}).exitCode, 1);
}

TEST(ValidationCommandLine, AFileWithoutSetsSaysWhatWasChecked) {
  ProgramRun run = runProgram({"validate", data("interchange-only.ta1")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "no transaction set to check: only the interchange envelopes were checked\n");
  ProgramRun json = runProgram({"validate", data("interchange-only.ta1"), "--json"});
  // The array is present but empty, so a reader of the JSON needs no special case for such files.
  EXPECT_EQ(json.out, "{\"sets\":[]}\n");
}

TEST(ValidationCommandLine, TheChoiceNarrowsTheSetsShown) {
  ProgramRun first = runProgram({"validate", data("two-sets.837"), "--set", "1"});
  // The file's second set is rejected, yet the code is 0: only the chosen set counts towards it.
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out.find("set 0002"), std::string::npos) << first.out;
  ProgramRun none = runProgram({"validate", data("two-sets.837"), "--set", "3"});
  // The file holds two sets, so asking for a third is a wrong argument and not an empty, accepted
  // result.
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("there is no set 3"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace vellumar::cli
