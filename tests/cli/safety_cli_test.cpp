// Runs the real program where it reads and writes files: it never writes over what it reads nor
// replaces a file unasked, reports every failed write, checks envelopes, tells apart why an
// acknowledgement marked nothing, and puts every byte of a file into JSON as readable text.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
using testing::sample;

namespace fs = std::filesystem;
using vellumar::testing::TempFile;

// Changes only the first occurrence of `from`, in a copy, so the caller's fixture text stays as it
// was. When `from` is absent the test is marked failed but goes on with the text unchanged. The
// check has to be an EXPECT, since the ASSERT macros return without a value and cannot be used in
// a function that returns one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A folder of the test's own, removed at the end, for files that must not exist beforehand.
class Folder {
 public:
  // The marker is an empty file named "folder", and the directory TempFile puts it in serves as
  // the test's own. Listings of that directory therefore hold an entry "folder" beside whatever
  // the test put there.
  Folder() : m_marker("", "folder") {}
  // Builds a name inside the directory and creates nothing, so a test can hand the program a path
  // that does not exist yet.
  std::string path(const std::string& name) const {
    return (fs::path(m_marker.path()).parent_path() / name).string();
  }

 private:
  // Owns the directory's lifetime: a Folder must outlive the runs that use its paths.
  TempFile m_marker;
};

// Finds out by trying: it prints a sample to a new file and looks for the program's "no PDF
// writer" message. Any other failure counts as having a writer, so the PDF cases then run and fail
// visibly instead of being skipped.
bool printsPdf() {
  // The static lambda runs the probe once per process; later calls return the stored answer
  // without starting the program again.
  static const bool available = [] {
    Folder folder;
    return runProgram({"view", sample("two-claims.837"), "--print-to", folder.path("probe.pdf")})
               .err.find("no PDF writer") == std::string::npos;
  }();
  return available;
}

// Runs a table of commands that must be refused against one shared set of files, and compares the
// files' contents after each run, so damage shows up in the case that caused it.
TEST(SafetyCommandLine, NothingIsWrittenOverWhatIsReadOrReplacedUnasked) {
  const std::string claims = readFile(sample("two-claims.837"));
  TempFile input(claims, "claims.837");
  Folder folder;
  // The link lies in a different directory from the file it points to, so comparing names or
  // folders would not reveal that the two are one file.
  const std::string linked = folder.path("linked.837");
  fs::create_symlink(input.path(), linked);
  // fs::path keeps the "." component when joining, giving "..././claims.837". As text this differs
  // from input.path(), though it opens the same file.
  const std::string dotted = (fs::path(input.path()).parent_path() / "." / "claims.837").string();
  TempFile existing("old", "existing.out");
  const std::string acknowledgementText = readFile(sample("two-claims.997"));
  TempFile acknowledgement(acknowledgementText, "claims.997");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool needsPdf;
    // Code 2 marks a command refused for what it was asked to do. Elsewhere in these tests a read
    // or write that fails gives 1, and an input whose header is refused gives 3.
    int exitCode;
    std::string said;
  };
  // Cases that write over an input carry --yes, so the refusal cannot come from the file merely
  // existing: consent to replace does not extend to what the command reads. The cases without
  // --yes aim at an unrelated file and expect the other message.
  const Case cases[] = {
      {"extract over its input",
       {"extract", input.path(), "1", "-o", input.path(), "--yes"},
       false,
       2,
       input.path() + ": names the file " + input.path() + ", which this command reads"},
      {"extract over its input through ./",
       {"extract", input.path(), "1", "-o", dotted, "--yes"},
       false,
       2,
       "which this command reads"},
      {"extract over its input through a link",
       {"extract", linked, "1", "-o", input.path(), "--yes"},
       false,
       2,
       "which this command reads"},
      {"extract over a file without --yes",
       {"extract", input.path(), "1", "-o", existing.path()},
       false,
       2,
       existing.path() + ": already exists; add --yes to replace it"},
      {"print over its input",
       {"view", input.path(), "--print-to", dotted, "--yes"},
       true,
       2,
       "which this command reads"},
      {"print over the acknowledgement it reads",
       {"segments", input.path(), "--ack", acknowledgement.path(), "--print-to",
        acknowledgement.path(), "--yes"},
       true,
       2,
       "which this command reads"},
      {"print over a file without --yes",
       {"view", input.path(), "--print-to", existing.path()},
       true,
       2,
       existing.path() + ": already exists; add --yes to replace it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves out just this case when there is no PDF writer; the extract cases still run.
    if (c.needsPdf && !printsPdf()) continue;
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    // The first line break must be the last character, so the message is a single line. An empty
    // message would pass here too, since both sides then equal npos, but the search above has
    // already failed for it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(readFile(input.path()), claims);
    EXPECT_EQ(readFile(existing.path()), "old");
    EXPECT_EQ(readFile(acknowledgement.path()), acknowledgementText);
    // Writing by renaming a new file onto the link would leave the contents right but turn the
    // link into a plain file.
    EXPECT_TRUE(fs::is_symlink(linked));
  }
  // No temporary file is left behind.
  for (const std::string& kept : {input.path(), existing.path(), acknowledgement.path()}) {
    // Each TempFile has a directory to itself, so the listing must hold exactly that one file. A
    // half-written file left beside the destination after a refusal would appear as a second
    // entry.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(fs::path(kept).parent_path())) {
      entries.push_back(entry.path());
    }
    EXPECT_EQ(entries, std::vector<fs::path>{fs::path(kept)});
  }
}

// Every file a command reads, whichever flag names it, is kept from what it writes, through links
// and other names too: the input, --ack, --map and the settings file of the current folder.
TEST(SafetyCommandLine, NoOutputReplacesAFileTheCommandReads) {
  // Five of the six cases below print a PDF, so the whole test is skipped without a writer, the
  // extract case included.
  if (!printsPdf()) GTEST_SKIP() << "this build has no PDF writer";
  Folder folder;
  const std::string remittances = folder.path("remit.835");
  fs::copy_file(sample("two-remittances.835"), remittances);
  const std::string map = folder.path("fields.csv");
  const std::string mapText = "CLAIMPATCTL,CLAIMPATCTL";
  std::ofstream(map, std::ios::binary) << mapText;
  const std::string linkToMap = folder.path("link.csv");
  fs::create_symlink(map, linkToMap);
  // The program is started in this folder further down, which makes this qx.ini the settings file
  // of its current folder. No case names it as an input, so the program has to count it among the
  // files it reads by itself.
  const std::string settings = folder.path("qx.ini");
  const std::string settingsText = "[X12]\r\n";
  std::ofstream(settings, std::ios::binary) << settingsText;
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  // The map is reached directly and through a link on either side, as input or as output. The
  // settings file is spelled three ways, "qx.ini", "./qx.ini" and its full path, and all three
  // must be recognised as the same file.
  const Case cases[] = {
      {"a field listing over its map", {"fields", remittances, "--map", map, "--print-to", map}},
      {"a field listing over its map through a link",
       {"fields", remittances, "--map", map, "--print-to", linkToMap}},
      {"a field listing over its map, the link read",
       {"fields", remittances, "--map", linkToMap, "--print-to", map}},
      {"a listing over the settings file", {"view", remittances, "--print-to", "qx.ini"}},
      {"a report over the settings file",
       {"report", remittances, "--format", "pdf", "-o", "./qx.ini"}},
      {"an extract over the settings file", {"extract", remittances, "1", "-o", settings}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // With --yes on every case, "already exists" can no longer be the reason for refusing; only
    // the check against the files read is left.
    args.push_back("--yes");
    // The working directory matters twice: it decides which qx.ini is loaded, and it is what the
    // relative output names resolve against.
    const ProgramRun run = testing::runProgramIn(fs::path(settings).parent_path().string(), args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("which this command reads"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(map), mapText);
    EXPECT_EQ(readFile(settings), settingsText);
    EXPECT_TRUE(fs::is_symlink(linkToMap));
  }
}

// A report's PDF goes where every other file goes: into a device or a pipe as it is, through a
// link into the link's target, never over an existing file without --yes, and a failure gives
// the system's reason.
TEST(SafetyCommandLine, ReportPdfIsWrittenLikeEveryOtherFile) {
  if (!printsPdf()) GTEST_SKIP() << "this build has no PDF writer";
  Folder folder;
  const std::string target = folder.path("target.pdf");
  const std::string link = folder.path("link.pdf");
  const std::string pipe = folder.path("pipe");
  std::ofstream(target, std::ios::binary) << "old";
  fs::create_symlink(target, link);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::vector<std::string> report = {"report", sample("two-claims.837"), "--format", "pdf",
                                           "-o"};
  // The path has to come straight after the trailing "-o" of the shared arguments; --yes placed
  // before it would be taken as the file name.
  const auto reportTo = [&](const std::string& out, bool yes) {
    std::vector<std::string> args = report;
    args.push_back(out);
    if (yes) args.push_back("--yes");
    return runProgram(args);
  };

  // The link's target exists, so the link counts as an existing file. The message gives the name
  // the user typed, not the target's.
  ProgramRun run = reportTo(link, false);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "vellumar: " + link + ": already exists; add --yes to replace it\n");
  EXPECT_EQ(readFile(target), "old");

  // With consent the bytes go through the link: the link survives and the target's "old" is
  // replaced by a PDF. Renaming a finished file onto the link would fail the first of these
  // checks.
  run = reportTo(link, true);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(target).substr(0, 5), "%PDF-");

  // A pipe nobody reads is said at once, not waited on, and stays a pipe. Only then are the
  // system's devices tried: a writer that replaced them would break the machine's /dev.
  run = reportTo(pipe, false);
  // ENXIO is what a non-blocking open for writing returns when no process has the pipe open for
  // reading. A blocking open would hang this test here. The failure belongs to the system, not to
  // the request, hence 1 and not 2.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "vellumar: " + pipe + ": cannot be opened for writing: " + std::strerror(ENXIO) + "\n");
  ASSERT_TRUE(fs::is_fifo(pipe));

  run = reportTo("/dev/null", false);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // This Linux device accepts being opened and fails each write with ENOSPC, which tests the write
  // step apart from the open step above. Systems without it skip the block.
  if (fs::exists("/dev/full")) {
    run = reportTo("/dev/full", false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "vellumar: /dev/full: cannot write: " + std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no particular order, so the names are sorted before
  // comparing. The four expected are the marker and the three files made above; a leftover
  // temporary file would be a fifth.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder", "link.pdf", "pipe", "target.pdf"}));
}

// A pipe, a device or a folder given as the file to read is refused by every command before it
// opens it, so none waits for a writer that never comes.
TEST(SafetyCommandLine, EveryCommandRefusesToReadWhatIsNotARegularFile) {
  Folder folder;
  const std::string pipe = folder.path("input.pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string claims = sample("two-claims.837");
  // Never created by the test, so its absence after each run shows that deidentify refused its
  // input before it made any output.
  const std::string out = folder.path("out");
  struct Case {
    std::vector<std::string> args;
    // The path the message must blame. For ack and segments it is the acknowledgement, while the
    // claim file beside it is an ordinary one.
    std::string named;
  };
  // The two kinds of input would hang in different ways: opening the pipe waits for a writer,
  // while /dev/zero opens at once but never reaches an end.
  const Case cases[] = {
      {{"info", pipe}, pipe},
      {{"hl7", pipe}, pipe},
      {{"deidentify", pipe, "-o", out}, pipe},
      {{"table", pipe}, pipe},
      {{"check", pipe}, pipe},
      {{"view", pipe}, pipe},
      {{"ack", claims, pipe}, pipe},
      {{"segments", claims, "--ack", pipe}, pipe},
      {{"info", "/dev/zero"}, "/dev/zero"},
      {{"deidentify", "/dev/zero", "-o", out}, "/dev/zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.named + ": is not a regular file"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// Another program cuts the file to nothing while a command prints it: what comes after the cut
// is not the file, so the command fails, naming it. The pipe holds the program back mid-output
// until the cut is made.
TEST(SafetyCommandLine, AFileCutShortWhileItIsPrintedFailsNamingIt) {
  // The text is grown to 8 MiB, about 246,700 segments of 34 bytes. It has to be far larger than
  // what a pipe buffers, 64 KiB by default on Linux, so that the program is still blocked on its
  // output, with most of the file left to print, when the cut is made.
  std::string claims = testing::isaHeader() + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*1~";
  while (claims.size() < (std::size_t{8} << 20)) claims += "NM1*IL*1*DOE*JOHN****MI*123456789~";
  claims += "SE*1*1~GE*1*1~IEA*1*000000001~";
  TempFile file(claims, "cut.837");
  Folder folder;
  const std::string errors = folder.path("stderr");
  for (const char* command : {"table", "segments"}) {
    SCOPED_TRACE(command);
    // Written anew for each command, because the previous round left the file empty. The unnamed
    // stream closes at the end of the statement, so the whole text is in place before the fork.
    std::ofstream(file.path(), std::ios::binary) << claims;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // The test must act while the program is still running, so it starts the child itself instead
    // of using runProgram, which hands back a finished run.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      // Errors go to a file, which can be read once the child has ended without draining a second
      // pipe. O_TRUNC clears what the previous command wrote.
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(err, STDERR_FILENO);
      ::close(out[0]);
      ::execl(VELLUMAR_PROGRAM, "vellumar", command, file.path().c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    char block[1 << 16];
    // Returns as soon as some output has arrived, which proves that the program opened the file
    // and began printing before the cut.
    ASSERT_GT(::read(out[0], block, sizeof block), 0);
    // Shortens the same file in place. Deleting it or renaming another over it would leave the
    // program's open file whole, and nothing would be cut.
    ASSERT_EQ(::truncate(file.path().c_str(), 0), 0);
    // Draining lets the blocked program carry on and meet the cut. The loop ends when no write end
    // of the pipe is open any more, which is why the parent closed its own copy above.
    while (::read(out[0], block, sizeof block) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The program must end by itself. Reading a memory-mapped file beyond its new end raises
    // SIGBUS, and death by that signal would fail here. An exec that failed would show as 127 in
    // the next check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(errors).find(file.path() + ": was cut short while it was read"),
              std::string::npos)
        << readFile(errors);
  }
}

TEST(SafetyCommandLine, ReplacingTakesYesAndLeavesOnlyTheNewFile) {
  Folder folder;
  const std::string out = folder.path("claim.837");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool needsPdf;
    std::string begins;
  };
  // Both cases write to the same path, and view puts a PDF there despite the .837 ending: the
  // command decides the format, not the name.
  const Case cases[] = {
      {"extract", {"extract", sample("two-claims.837"), "2", "-o", out, "--yes"}, false, "ISA*"},
      {"view", {"view", sample("two-claims.837"), "--print-to", out, "--yes"}, true, "%PDF-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPdf && !printsPdf()) continue;
    // Puts an old file back before each case, so that each run really replaces something.
    std::ofstream(out, std::ios::binary) << "old";
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(out).substr(0, c.begins.size()), c.begins);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(out).parent_path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"claim.837", "folder"}));
  }
}

TEST(SafetyCommandLine, FailedWritesNameTheDestinationAndTheSystemError) {
  // The reason is taken from strerror, as the program's messages are expected to carry the
  // system's own wording. The standard output cases thus expect "vellumar: standard output: "
  // followed by the text for ENOSPC.
  const std::string full = std::string(": ") + std::strerror(ENOSPC);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Where the program's standard output is sent; empty for the cases that name their destination
    // in the arguments.
    std::string stdoutPath;
    bool needsPdf;
    std::string said;
  };
  // A full disk is found out when writing, so the message blames the destination. A missing folder
  // is found out when creating the file, so the message names both the destination and the folder.
  const Case cases[] = {
      {"table to a full disk",
       {"table", sample("two-claims.837")},
       "/dev/full",
       false,
       "vellumar: standard output" + full + "\n"},
      {"check to a full disk",
       {"check", sample("two-claims.837"), "--json"},
       "/dev/full",
       false,
       "vellumar: standard output" + full + "\n"},
      {"a PDF to a full disk",
       {"view", sample("two-claims.837"), "--print-to", "/dev/full"},
       "",
       true,
       "vellumar: /dev/full: cannot write" + full + "\n"},
      {"a PDF into a missing folder",
       {"view", sample("two-claims.837"), "--print-to", "/nonexistent/out.pdf"},
       "",
       true,
       "vellumar: /nonexistent/out.pdf: cannot create a file in /nonexistent: " +
           std::string(std::strerror(ENOENT)) + "\n"},
      {"an extract into a missing folder",
       {"extract", sample("two-claims.837"), "1", "-o", "/nonexistent/out.837"},
       "",
       false,
       "vellumar: /nonexistent/out.837: cannot create a file in /nonexistent: " +
           std::string(std::strerror(ENOENT)) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPdf && !printsPdf()) continue;
    const ProgramRun run = runProgram(c.args, c.stdoutPath);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.said);
  }
  // The keyword `struct` is needed because the function stat hides the type of the same name.
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was written into, not replaced";
}

TEST(SafetyCommandLine, CheckListsEveryEnvelopeProblemWithItsRow) {
  const std::string claims = readFile(sample("two-claims.837"));
  TempFile clean(claims, "clean.837");
  // Cutting just before SE drops the SE, GE and IEA trailers together, which leaves the set, the
  // group and the interchange all open.
  TempFile cut(claims.substr(0, claims.find("SE*38")), "cut.837");
  // SE01 counts the set's segments with ST and SE included. ST stands in row 3, so the 38th
  // segment, SE itself, is in row 3 + 37 = 40, the row the cases below expect.
  TempFile miscounted(replaced(claims, "SE*38*0001", "SE*36*0001"), "miscounted.837");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;
  };
  // Open envelopes are listed from the inside out: rows 3, 2, 1. They appear on both streams
  // because loading the file already warns of them, while a wrong count is found by check alone
  // and leaves standard error empty.
  const Case cases[] = {
      {"clean", {"check", clean.path()}, 0, "", ""},
      {"clean, JSON", {"check", clean.path(), "--json"}, 0, "{\"problems\":[]}\n", ""},
      {"miscounted",
       {"check", miscounted.path()},
       1,
       "row 40: SE01 says 36 segments, the envelope holds 38\n",
       ""},
      {"miscounted, JSON",
       {"check", miscounted.path(), "--json"},
       1,
       "{\"problems\":[{\"row\":40,\"kind\":\"count\",\"message\":\"SE01 says 36 segments, the "
       "envelope holds 38\"}]}\n",
       ""},
      {"cut short",
       {"check", cut.path()},
       1,
       "row 3: transaction set 0001 has no SE trailer before the end of the file\n"
       "row 2: functional group 101 has no GE trailer before the end of the file\n"
       "row 1: interchange 000000101 has no IEA trailer before the end of the file\n",
       "vellumar: warning: " + cut.path() +
           ": row 3: transaction set 0001 has no SE trailer before the end of the file\n"
           "vellumar: warning: " +
           cut.path() +
           ": row 2: functional group 101 has no GE trailer before the end of the file\n"
           "vellumar: warning: " +
           cut.path() +
           ": row 1: interchange 000000101 has no IEA trailer before the end of the file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // Every load warns of a file cut short, whatever the command.
  const ProgramRun counted = runProgram({"count", cut.path()});
  EXPECT_EQ(counted.exitCode, 0);
  EXPECT_NE(counted.err.find("vellumar: warning: " + cut.path() + ": row 3: "), std::string::npos);
}

TEST(SafetyCommandLine, AcknowledgementThatMarksNothingSaysWhy) {
  const std::string acknowledgement = readFile(sample("two-claims.997"));
  TempFile empty("", "empty.997");
  // Only the group number in AK1 changes, so the file is still a well-formed acknowledgement that
  // answers some other batch.
  TempFile other(replaced(acknowledgement, "AK1*HC*101", "AK1*HC*555"), "other.997");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string said;
  };
  // An empty file gives 3, like an input with an unusable header; the other cases give 1. In all
  // of them standard output stays empty, so an unmarked listing cannot be mistaken for one without
  // errors.
  const Case cases[] = {
      {"an empty file",
       {"ack", sample("two-claims.837"), empty.path()},
       3,
       empty.path() + ": is empty"},
      {"no acknowledgement",
       {"ack", sample("two-claims.837"), sample("two-claims.837")},
       1,
       sample("two-claims.837") +
           ": is not a 997 or 999 acknowledgement (its sets are 837); nothing was marked"},
      {"another batch",
       {"ack", sample("two-claims.837"), other.path()},
       1,
       other.path() + ": answers batch 555, not this file's batch 101; nothing was marked"},
      {"another batch, segments",
       {"segments", sample("two-claims.837"), "--ack", other.path()},
       1,
       other.path() + ": answers batch 555, not this file's batch 101; nothing was marked"},
      {"a missing file",
       {"ack", sample("two-claims.837"), "/nonexistent/x.997"},
       1,
       "/nonexistent/x.997: no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vellumar: " + c.said + "\n");
  }
}

TEST(SafetyCommandLine, MergedSetsAreMarkedOnTheSetTheAcknowledgementNames) {
  // Two copies of the sample's set; the acknowledgement rejects the DMG of the second copy.
  const std::string claims = readFile(sample("two-claims.837"));
  const std::size_t st = claims.find("ST*837*0001");
  const std::size_t ge = claims.find("GE*1*101");
  // Runs from ST up to GE, so it holds the complete set with its SE trailer.
  const std::string set = claims.substr(st, ge - st);
  // The copy needs its new number in both ST02 and SE02, which must agree, and GE01 becomes 2 for
  // the two sets. The segment count of 38 stays right because the copy has the same segments.
  TempFile twoSets(
      claims.substr(0, st) + set +
          replaced(replaced(set, "ST*837*0001", "ST*837*0002"), "SE*38*0001", "SE*38*0002") +
          "GE*2*101~\nIEA*1*000000101~\n",
      "two-sets.837");
  TempFile acknowledgement(
      replaced(readFile(sample("two-claims.997")), "AK2*837*0001", "AK2*837*0002"), "set2.997");
  const ProgramRun run = runProgram({"ack", twoSets.path(), acknowledgement.path(), "--merge"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Claims 3 and 4 are the second set's copies of 1 and 2. Only 4 may be marked: going by the
  // segment's position within a set, without the set number, would mark its twin, claim 2.
  EXPECT_EQ(run.out,
            "1     P QUILL AVERY M.                No Errors Noted \n"
            "2     P MARSH ELLIS                   No Errors Noted \n"
            "3     P QUILL AVERY M.                No Errors Noted \n"
            "4     P MARSH ELLIS                   Segment/Element Error \n"
            "One or more segments in error\n");
}

TEST(SafetyCommandLine, JsonCarriesEveryByteOfAFileAsText) {
  // Latin-1 "É" in a last name, Windows-1252 quotation marks around a first name.
  const std::string claims =
      replaced(replaced(readFile(sample("two-claims.837")), "*QUILL*", "*QU\xC9LL*"), "*AVERY*",
               "*\x93"
               "AVERY\x94*");
  TempFile file(claims, "names.837");
  // The literal is split after \xD8 because a hex escape takes in every hex digit that follows, so
  // "\xD81" would be read as one oversized escape. The quotation mark before AVERY is split for
  // the same reason, A being a hex digit.
  TempFile wrongNumber(replaced(claims, "SE*38*0001",
                                "SE*38*\xD8"
                                "1"),
                       "number.837");
  // Byte C9 is U+00C9, which UTF-8 writes as C3 89. Bytes 93 and 94 are quotation marks only in
  // Windows-1252, where they stand for U+201C and U+201D; read as Latin-1 they would be control
  // characters.
  const std::string name = "QU\xC3\x89LL";
  const std::string quoted =
      "\xE2\x80\x9C"
      "AVERY\xE2\x80\x9D";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string expected;
  };
  const Case cases[] = {
      {{"table", file.path(), "--json"}, 0, name},
      {{"table", file.path(), "--json"}, 0, quoted},
      {{"segments", file.path(), "--json"}, 0, name},
      {{"segments", file.path(), "--dump", "--json"}, 0, quoted},
      {{"view", file.path(), "--json"}, 0, name},
      {{"detail", file.path(), "1", "--json"}, 0, name},
      {{"field", file.path(), "SUBLNAME", "--json"}, 0, name},
      {{"ack", file.path(), sample("two-claims.997"), "--json"}, 0, name},
      {{"check", wrongNumber.path(), "--json"},
       1,
       "SE02 \xC3\x98"
       "1 does not match ST02 0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const ProgramRun run = runProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out.substr(0, 400);
    EXPECT_EQ(run.out.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement character";
  }
}

// The 835's JSON writers as every other: a Windows-1252 byte in a patient's or a payer's name.
TEST(SafetyCommandLine, RemittanceJsonCarriesEveryByteOfAFileAsText) {
  const std::string remittances =
      replaced(replaced(readFile(sample("two-remittances.835")), "*SAMPLE*", "*S\xC9MPLE*"),
               "N1*PR*ACME HEALTH PLAN", "N1*PR*ACME \x93HEALTH\x94 PLAN");
  TempFile file(remittances, "names.835");
  const std::string name = "S\xC3\x89MPLE";
  const std::string quoted = "\xE2\x80\x9CHEALTH\xE2\x80\x9D";
  // fields and info are matched by plain ASCII text, so what matters for them is the later check
  // that no replacement character appears.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"eob", file.path(), "1", "--json"}, name},
      {{"field", file.path(), "PATLNAME", "--item", "1", "--json"}, name},
      {{"field", file.path(), "PAYERNAME", "--json"}, quoted},
      {{"print-all", file.path(), "--kind", "sheet", "--json", "--print-to", "/dev/null"}, ""},
      {{"view", file.path(), "--json"}, name},
      {{"detail", file.path(), "1", "--json"}, name},
      {{"fields", file.path(), "--json"}, "INV1001"},
      {{"info", file.path(), "--json"}, "CLP"},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(args[0]);
    const ProgramRun run = runProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out.substr(0, 400);
    EXPECT_EQ(run.out.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement character";
  }
}

// Every command checks how a file begins alike: a UTF-8 byte-order mark before the header is read
// past by all, and a header cut short is refused by all.
TEST(SafetyCommandLine, EveryCommandChecksTheHeaderAlike) {
  const std::string claims = readFile(sample("two-claims.837"));
  // The mark puts three bytes before the ISA, so a command that expected the header at offset 0
  // would refuse this file.
  TempFile marked("\xEF\xBB\xBF" + claims, "marked.837");
  TempFile partial(claims.substr(0, 50), "partial.837");
  Folder folder;
  const std::string copy = folder.path("copy.837");
  // Each entry is a command name and its options; the input path is inserted right after the name.
  // deidentify needs --yes because successive runs write to the same copy.
  const std::vector<std::vector<std::string>> commands = {
      {"info"}, {"deidentify", "--yes", "-o", copy}, {"table"}, {"count"}, {"check"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> args = command;
    args.insert(args.begin() + 1, sample("two-claims.837"));
    // The unmarked file's exit code serves as the yardstick, so the test states only that the mark
    // makes no difference.
    const int unmarkedExit = runProgram(args).exitCode;
    args[1] = marked.path();
    ProgramRun run = runProgram(args);
    EXPECT_EQ(run.exitCode, unmarkedExit) << run.err;
    // Without this, a command that refused both files with 3 would pass the comparison above.
    EXPECT_NE(unmarkedExit, 3);

    args[1] = partial.path();
    run = runProgram(args);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find(partial.path() +
                           ": is too short to hold an interchange header (50 bytes from the ISA; "
                           "the header alone takes 106)"),
              std::string::npos)
        << run.err;
  }
  // The copy of the marked file keeps the mark and masks as the unmarked file's copy does.
  ASSERT_EQ(runProgram({"deidentify", marked.path(), "-o", copy, "--yes"}).exitCode, 0);
  // Has to be read before the next run, which writes its copy to the same path.
  const std::string markedCopy = readFile(copy);
  ASSERT_EQ(runProgram({"deidentify", sample("two-claims.837"), "-o", copy, "--yes"}).exitCode, 0);
  EXPECT_EQ(markedCopy, "\xEF\xBB\xBF" + readFile(copy));
}

TEST(SafetyCommandLine, RefusedHeaderSaysItsOwnProblem) {
  std::string claims = readFile(sample("two-claims.837"));
  // Index 104 is the 105th of the header's 106 bytes, just before the segment terminator.
  // Overwriting one byte keeps the length right, so the refusal can only be about the separators.
  claims[104] = '*';  // ISA16, the sub-element separator, the same as the element separator
  TempFile file(claims, "header.837");
  const ProgramRun run = runProgram({"table", file.path()});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vellumar: " + file.path() +
                         ": the interchange header's element separator and sub-element separator "
                         "are the same ('*')\n");
}

}  // namespace
}  // namespace vellumar::cli
