// Runs the program's HL7 viewer, file information and de-identifier commands on our own samples
// and compares what they print and write with expected files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace vellumar::cli {
namespace {

using testing::ProgramRun;
using testing::readFile;
using testing::runProgram;
using testing::runProgramIn;
using testing::sample;

namespace fs = std::filesystem;

// Each test runs the built program through `runProgram` and checks the exit code, standard output
// and standard error that come back. Two tests loop over a table of command lines, one for output
// that must match stored files and one for failures. The de-identifier tests and the two with
// hand-written claims set up a `Folder` first, so the program reads and writes there. Within one
// test the runs can depend on each other, since a copy left by the first run is what makes the
// next one refuse.
std::string data(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/utilities/" + name;
}

std::string expectedPath(const std::string& name) {
  return std::string(VELLUMAR_TEST_DATA_DIR) + "/expected/" + name;
}

// A folder of its own for the copies a test writes.
class Folder {
 public:
  // The process id keeps test processes that run at the same time apart. Within one process each
  // `Folder` gets the same path, and the constructor empties it, so a second one alive in the same
  // test would wipe the first one's files.
  Folder() : m_path(fs::temp_directory_path() / ("utilities_cli_" + std::to_string(::getpid()))) {
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~Folder() { fs::remove_all(m_path); }
  // Gives only a path and creates nothing, so a test can name a file that must not exist yet, or
  // one in a subfolder that is never made, such as `missing/out.837`.
  std::string file(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

TEST(UtilitiesCommandLine, OutputMatchesExpectedFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"hl7", data("visit.hl7")}, "visit.hl7.txt"},
      {{"hl7", data("visit.hl7"), "3"}, "visit.hl7-3.txt"},
      {{"hl7", data("visit.hl7"), "1", "--json"}, "visit.hl7-1.json"},
      // A batch file beginning with a byte-order mark and an empty line, two messages of their
      // own delimiters: the message list, one message, its fields in depth, a field path.
      {{"hl7", data("batch.hl7"), "--messages"}, "batch.hl7-messages.txt"},
      {{"hl7", data("batch.hl7"), "--message", "1"}, "batch.hl7-1.txt"},
      {{"hl7", data("batch.hl7"), "--message", "1", "--segment", "2"}, "batch.hl7-1-2.txt"},
      {{"hl7", data("batch.hl7"), "--message", "2", "--json"}, "batch.hl7-2.json"},
      {{"hl7", data("batch.hl7"), "--get", "OBX(2)-5"}, "batch.hl7-obx2-5.txt"},
      {{"info", data("claims.837")}, "claims.info.txt"},
      {{"info", data("claims.837"), "--json"}, "claims.info.json"},
  };
  for (const Case& c : cases) {
    // The cases share the same expectation lines, so the expected file's name is what tells a
    // failing case from the others.
    SCOPED_TRACE(c.expected);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The tree's root is the path as given, which differs from one checkout to the next.
    std::string out = run.out;
    // The search restarts at the beginning after each replacement and ends once the folder no
    // longer occurs. With a data folder of `/src/data`, the root `/src/data/utilities/claims.837`
    // becomes `DATA/utilities/claims.837`, which is how the stored files must spell it.
    for (std::size_t at; (at = out.find(VELLUMAR_TEST_DATA_DIR)) != std::string::npos;) {
      out.replace(at, std::string(VELLUMAR_TEST_DATA_DIR).size(), "DATA");
    }
    vellumar::testing::expectGoldenText(out, expectedPath(c.expected));
  }
}

TEST(UtilitiesCommandLine, InfoNamesTheParentOfANodeOutsideItsEnvelope) {
  Folder folder;
  const std::string input = folder.file("late-claim.837");
  // The second claim comes after its set's end: the tree keeps it under the subscriber, so the
  // streamed lines cannot show it below its parent.
  std::ofstream(input, std::ios::binary)
      << testing::isaHeader() << "ST*837*1~HL*1**22~SBR*P~CLM*A*5~SE*5*1~CLM*B~IEA*1*1~";
  ProgramRun run = runProgram({"info", input});
  EXPECT_EQ(run.exitCode, 0);
  // The three nodes are the lines printed after `SE` in the check below: `CLM CLM`, `CLM B` and
  // one with empty text. The notice goes to standard error while the exit code stays 0, so the
  // tree on standard output is unchanged by it.
  EXPECT_EQ(run.err, "vellumar: " + input +
                         ": 3 tree nodes belong under an earlier node than the one printed above "
                         "them (a segment outside its envelope); --json names each one's parent\n");
  // Two spaces stand for one level: `SE` at four is level 2 and the claim nodes at eight are level
  // 4. That jump of two levels is why the line above them cannot be their parent.
  EXPECT_NE(run.out.find("    SE\n        CLM CLM\n        CLM B\n        \n  IEA\n"),
            std::string::npos)
      << run.out;
  run = runProgram({"info", input, "--json"});
  EXPECT_EQ(run.exitCode, 0);
  // Both claim nodes carry the same parent number, which the indented text cannot express. The
  // levels 2 and 4 agree with the indentation checked above.
  EXPECT_NE(run.out.find("{\"level\":2,\"text\":\"SE\"},{\"level\":4,\"text\":\"CLM "
                         "CLM\",\"parent\":6},{\"level\":4,\"text\":\"CLM B\",\"parent\":6}"),
            std::string::npos)
      << run.out;
}

TEST(UtilitiesCommandLine, InfoPrintsAFieldLongerThanItsOutputBuffer) {
  Folder folder;
  const std::string input = folder.file("long-claim.837");
  // Three times 2 to the 20th is 3,145,728 characters, all in a single field.
  const std::string longField(std::size_t{3} << 20, 'A');
  std::ofstream(input, std::ios::binary)
      << testing::isaHeader() << "ST*837*1~SBR*P~CLM*" << longField << "*7\t5~SE*4*1~IEA*1*1~";
  const ProgramRun run = runProgram({"info", input});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The tab inside the second field must come out as a backslash and a `t`, so that a value cannot
  // break the layout of its line. The output is not added to the failure message here, as it is
  // over three megabytes long.
  EXPECT_NE(
      run.out.find("\n        CLM " + longField + "\n        CLM 7\\t5\n        7\\t5\n    SE\n"),
      std::string::npos);
  // The amount field is `7`, a tab and `5`; the total counts it as 7, so reading the number stops
  // at the tab.
  EXPECT_NE(run.out.find("\nClaims Total: 7.00\n"), std::string::npos);
}

TEST(UtilitiesCommandLine, DeidentifyWritesTheMaskedCopyAndReplacesItOnlyWithYes) {
  Folder folder;
  const std::string input = folder.file("claims.837");
  fs::copy_file(data("claims.837"), input);
  const std::string copy = folder.file("DI_claims.837");

  // Without `-o` the copy goes beside the input, under the input's name with `DI_` in front.
  ProgramRun run = runProgram({"deidentify", input});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  vellumar::testing::expectGoldenText(readFile(copy), expectedPath("claims.deidentified.837"));

  // The same command now meets the copy made by the first run, so this step depends on that one
  // having succeeded.
  run = runProgram({"deidentify", input});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "vellumar: " + copy + ": exists; use --yes to replace it\n");

  const std::string strict = folder.file("strict.837");
  run = runProgram({"deidentify", input, "-o", strict, "--strict"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  vellumar::testing::expectGoldenText(readFile(strict),
                                      expectedPath("claims.deidentified-strict.837"));

  // Different content is put in place first, so a match with the expected file proves that `--yes`
  // rewrote the copy and did not just leave the old one. The temporary stream closes at the end of
  // this statement, before the program starts.
  std::ofstream(copy, std::ios::trunc) << "earlier";
  run = runProgram({"deidentify", input, "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  vellumar::testing::expectGoldenText(readFile(copy), expectedPath("claims.deidentified.837"));
}

TEST(UtilitiesCommandLine, DeidentifyWarnsOfWhatNoRuleMasksAndStrictRefuses) {
  Folder folder;
  const std::string input = folder.file("claims.837");
  const std::string content = vellumar::testing::isaHeader() +
                              "GS*HC*S*R~ST*837*1~NM1*IL*1*SMITH~Nd4*SPRINGFIELD~SE*3*1~IEA*1*1~";
  std::ofstream(input, std::ios::binary) << content;
  // Both runs report the same finding. Without `--strict` it is a warning and the copy is written;
  // with it the finding becomes the error and no file may appear.
  const std::string report =
      input + ": not all of it could be masked: 1 segment matches no masking rule (Nd4)";

  ProgramRun run = runProgram({"deidentify", input, "-o", folder.file("copy.837")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vellumar: warning: " + report + "\n");
  // The unmatched segment is carried over unmasked, which is exactly what the warning tells the
  // user.
  EXPECT_NE(readFile(folder.file("copy.837")).find("Nd4*SPRINGFIELD~"), std::string::npos);

  run = runProgram({"deidentify", input, "-o", folder.file("strict.837"), "--strict"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "vellumar: " + report + "; nothing was written\n");
  EXPECT_FALSE(fs::exists(folder.file("strict.837")));
}

TEST(UtilitiesCommandLine, DeidentifyMasksAnHl7FileInPlaceOfEachByteAndSaysWhat) {
  Folder folder;
  const std::string input = folder.file("batch.hl7");
  fs::copy_file(data("batch.hl7"), input);
  ProgramRun run = runProgram({"deidentify", input});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // One tab-separated line per field: its path, its name, and how many values were changed and
  // how. The claims file in the earlier test prints nothing, so this summary belongs to the HL7
  // path.
  EXPECT_EQ(run.out,
            "PID-3\tPatient Identifier List\t2 masked\n"
            "PID-5\tPatient Name\t2 masked\n"
            "PID-7\tDate/Time of Birth\t2 masked\n");
  // Byte-order mark, line ends, batch segments and delimiters stay where they were.
  vellumar::testing::expectGoldenText(readFile(folder.file("DI_batch.hl7")),
                                      expectedPath("batch.deidentified.hl7"));

  const std::string strict = folder.file("strict.hl7");
  run = runProgram({"deidentify", input, "-o", strict, "--strict"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Strict mode adds the message time, cut to its year, and leaves the other three lines as they
  // were.
  EXPECT_EQ(run.out,
            "MSH-7\tDate/Time Of Message\t2 reduced to the year\n"
            "PID-3\tPatient Identifier List\t2 masked\n"
            "PID-5\tPatient Name\t2 masked\n"
            "PID-7\tDate/Time of Birth\t2 masked\n");
  // Checked after both runs, so neither mode may have touched the input.
  EXPECT_EQ(readFile(input), readFile(data("batch.hl7")));
}

TEST(UtilitiesCommandLine, ErrorsAreOneLineWithTheirExitCode) {
  Folder folder;
  const std::string input = folder.file("claims.837");
  fs::copy_file(data("claims.837"), input);
  const std::string notes = folder.file("notes.txt");
  std::ofstream(notes, std::ios::binary) << "neither X12 nor HL7\r\n";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string errorPart;
  };
  // In these cases 1 means a file could not be opened or written, 2 an argument that cannot be
  // met, and 3 content of the wrong format. Segment `0` is refused because numbering starts at 1,
  // and `7` because the file holds 5. `--yes` does not lift the refusal to write over the input
  // itself.
  const Case cases[] = {
      {{"hl7", "/nonexistent/visit.hl7"}, 1, "/nonexistent/visit.hl7: No such file"},
      {{"hl7", data("claims.837")}, 3, "does not begin with an MSH segment"},
      {{"hl7", data("visit.hl7"), "7"}, 2, "there is no segment 7 (the file holds 5"},
      {{"hl7", data("visit.hl7"), "0"}, 2, "SEGMENT"},
      {{"hl7", data("batch.hl7"), "--message", "3"}, 2, "there is no message 3 (the file holds 2"},
      {{"hl7", data("batch.hl7"), "--message", "2", "--segment", "3"},
       2,
       "message 2 has no segment 3 (it holds 2"},
      {{"hl7", data("batch.hl7"), "--segment", "1"}, 2, "--segment needs --message"},
      {{"hl7", data("batch.hl7"), "--get", "PID5"}, 2, "--get PID5: not a field path"},
      {{"info", data("visit.hl7")}, 3, "does not begin with an ISA interchange header"},
      {{"info", "/nonexistent/claims.837"}, 1, "No such file"},
      {{"deidentify", notes, "-o", folder.file("out.hl7")},
       3,
       "does not begin with an ISA interchange header"},
      {{"deidentify", data("visit.hl7"), "-o", data("visit.hl7"), "--yes"},
       2,
       "is the file being de-identified"},
      {{"deidentify", input, "-o", input, "--yes"}, 2, "is the file being de-identified"},
      {{"deidentify", input, "-o", folder.file("missing/out.837")},
       1,
       folder.file("missing/out.837") + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errorPart);
    ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    // The first line break must be the last character: for `x` and a line break, both sides are 1.
    // With empty text both sides would be the largest `size_t` and still match, so the check
    // above, which needs a non-empty part, is what rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  // Some cases name this file as their own output, so it must still equal the sample once all have
  // run.
  EXPECT_EQ(readFile(input), readFile(data("claims.837")));
  EXPECT_FALSE(fs::exists(folder.file("out.hl7")));
}

}  // namespace
}  // namespace vellumar::cli
