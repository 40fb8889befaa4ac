// Runs the real program's output commands: report documents in every format, the field-select
// listing with its map files, and the map wizard answered from flags.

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
using vellumar::testing::TempFile;

// A folder of the test's own, removed at the end.
class Folder {
 public:
  // The process number keeps test programs running at the same time apart, and the counter keeps
  // the folders of one process apart. Whatever an earlier process with the same number left behind
  // is removed first, so the folder starts empty.
  Folder()
      : m_path(fs::temp_directory_path() / ("vellumar-output-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(++s_count))) {
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~Folder() { fs::remove_all(m_path); }
  // Without a name it gives the folder itself. It only joins the path and creates nothing, so a
  // test can name a file that must not exist yet.
  std::string path(const std::string& name = {}) const {
    return name.empty() ? m_path.string() : (m_path / name).string();
  }

 private:
  static inline int s_count = 0;
  fs::path m_path;
};

// The same sample is written once in each format, and each document is judged by how it begins and
// ends. The readable formats are also searched for a claim segment and the line with the date.
TEST(OutputCommandLine, ReportWritesEachFormat) {
  struct Case {
    const char* format;
    const char* starts;
    const char* ends;
  };
  // The line ends are part of what is expected: text, HTML and RTF are written with \r\n. The
  // PDF's empty ending matches any document, so only its beginning counts.
  const Case cases[] = {
      {"text", "X12 Report\r\n", "\r\n\r\n"},
      {"html", "<HTML>\r\n", "</HTML>\r\n"},
      {"rtf", "{\\rtf1\\ansi", "}\r\n"},
      {"pdf", "%PDF", ""},
  };
  Folder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string out = folder.path(std::string("report.") + c.format);
    const ProgramRun run =
        runProgram({"report", sample("two-remittances.835"), "--format", c.format, "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string document = readFile(out);
    EXPECT_TRUE(document.starts_with(c.starts)) << document.substr(0, 40);
    EXPECT_TRUE(document.ends_with(c.ends));
    // Text inside a PDF may be stored compressed, so a plain search in the file would prove
    // nothing.
    if (std::string(c.format) != "pdf") {
      EXPECT_NE(document.find("CLP*"), std::string::npos);
      EXPECT_NE(document.find("Generated - Date:"), std::string::npos);
    }
  }
}

TEST(OutputCommandLine, ReportEscapesMarkupInSegmentText) {
  std::string x12 = readFile(sample("two-remittances.835"));
  const std::size_t clp = x12.find("CLP*");
  ASSERT_NE(clp, std::string::npos);
  // The segment goes in before the first claim and carries both the characters special to HTML and
  // the braces special to RTF, so one input serves both formats.
  x12.insert(clp, "NTE*<script>{x}~");
  TempFile input(x12, "markup.835");
  Folder folder;
  const std::string html = folder.path("m.htm");
  const std::string rtf = folder.path("m.rtf");
  EXPECT_EQ(runProgram({"report", input.path(), "--format", "html", "-o", html}).exitCode, 0);
  EXPECT_EQ(runProgram({"report", input.path(), "--format", "rtf", "-o", rtf}).exitCode, 0);
  // Each format escapes only what is special to it: HTML turns the angle brackets into entities
  // and leaves the braces, while RTF does the reverse. The segment's end becomes <BR> in one and
  // \par in the other.
  EXPECT_NE(readFile(html).find("NTE*&lt;script&gt;{x}<BR>"), std::string::npos);
  EXPECT_NE(readFile(rtf).find("NTE*<script>\\{x\\}\\par "), std::string::npos);
}

TEST(OutputCommandLine, ReportReplacesAFileOnlyWithYes) {
  Folder folder;
  const std::string out = folder.path("old.txt");
  // The stream is a temporary and closes at the end of the statement, so "old" is in the file
  // before the program starts.
  std::ofstream(out) << "old";
  const ProgramRun refused =
      runProgram({"report", sample("two-remittances.835"), "--format", "text", "-o", out});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
  // The refusal has to come before the file is opened for writing, or the old content would
  // already be gone.
  EXPECT_EQ(readFile(out), "old");
  const ProgramRun replaced =
      runProgram({"report", sample("two-remittances.835"), "--format", "text", "-o", out, "--yes"});
  EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_TRUE(readFile(out).starts_with("X12 Report"));
}

TEST(OutputCommandLine, ReportIntoAMissingFolderFailsLeavingNothing) {
  Folder folder;
  // The folder "none" is never created, so the output file cannot be opened. The input is fine and
  // so are the arguments, which makes this exit code 1 with the path in the message.
  const ProgramRun run = runProgram({"report", sample("two-remittances.835"), "--format", "html",
                                     "-o", folder.path("none/r.htm")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("none/r.htm"), std::string::npos) << run.err;
}

TEST(OutputCommandLine, FieldsListsTheRemittancesOfTheMapsFields) {
  Folder folder;
  const std::string remittances = sample("two-remittances.835");
  // This map names the field twice and the XML map beside it names it once. The number of columns
  // in the output therefore tells which map was used.
  std::ofstream(folder.path("fields.csv")) << "CLAIMPATCTL,CLAIMPATCTL";
  std::ofstream(folder.path("qx835.xml")) << "<CONFIGURATION><field>CLAIMPATCTL</field>";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string firstLine;
  };
  // The value is filled up with spaces to its column's width, and a second column follows with
  // nothing between. Twice this text means that the map given by --map won over the one in the
  // folder.
  const std::string padded = "INV1001              ";
  const Case cases[] = {
      {"the map named",
       {"fields", remittances, "--map", folder.path("fields.csv")},
       padded + padded},
      {"the folder's map", {"fields", remittances}, padded},
      {"fields", {"fields", remittances, "--kind", "fields"}, ""},
      {"json",
       {"fields", remittances, "--kind", "totals", "--json"},
       "{\"title\":\"Totals\",\"fields\":[\"CLAIMPATCTL\"],"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The program runs with the folder as its working directory, which is how it finds qx835.xml
    // without being told.
    const ProgramRun run = runProgramIn(folder.path(), c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The newline makes this a check of the whole first line, so a column too many fails. For the
    // case with an empty first line the output must begin with the newline itself. JSON is
    // compared only as far as its field list.
    EXPECT_TRUE(run.out.starts_with(c.firstLine + (c.firstLine.starts_with("{") ? "" : "\n")))
        << run.out;
  }
  // Nothing but the data: the command line writes no map log.
  EXPECT_FALSE(fs::exists(folder.path("qxmap.log")));
}

TEST(OutputCommandLine, FieldsWithAMapThatIsNotThereFails) {
  Folder folder;
  const std::string missing = folder.path("missing.xml");
  const ProgramRun run = runProgram({"fields", sample("two-remittances.835"), "--map", missing});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // The whole of stderr is compared here, program name and path included, so nothing may come
  // before or after the message.
  EXPECT_EQ(run.err, "vellumar: " + missing + ": the map file cannot be read\n");
}

TEST(OutputCommandLine, FieldsPrintsIntoAPdfOnlyWhatItLists) {
  Folder folder;
  const std::string pdf = folder.path("fields.pdf");
  // No --yes is given, as the file does not exist yet and there is nothing to replace.
  const ProgramRun printed =
      runProgram({"fields", sample("two-remittances.835"), "--print-to", pdf});
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_TRUE(readFile(pdf).starts_with("%PDF"));
  // An 837's field listing is one empty line: nothing to print, said so.
  const std::string none = folder.path("none.pdf");
  const ProgramRun empty = runProgram({"fields", sample("two-claims.837"), "--print-to", none});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.err.find("has no field listing"), std::string::npos) << empty.err;
  // The command must find out that there is nothing to print before it creates the file.
  EXPECT_FALSE(fs::exists(none));
}

// The wizard's questions are answered by --include, --exclude and the number flags. A question
// left without an answer must end the run with exit code 2, quoting the question or naming the
// flag that would answer it.
TEST(OutputCommandLine, MapAnswersTheWizardFromFlags) {
  Folder folder;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string said;  // on stderr, or the start of the map's FIELD lines
  };
  // The order matters: the first case writes qx837p.xml into the shared folder, and the second,
  // with the same arguments, must then be refused because that file is there.
  const Case cases[] = {
      {"every question No",
       {"map", "--type", "837P", "--exclude", "all"},
       0,
       "<FIELD>CLAIMID</FIELD>\r\n<FIELD>CLAIMAMT</FIELD>"},
      {"the existing map without --yes",
       {"map", "--type", "837P", "--exclude", "all"},
       2,
       "replace it with --yes"},
      {"a question without an answer",
       {"map", "--type", "835", "--include", "subscriber", "-o", "x.xml"},
       2,
       "\"Include Patient Information?\" has no answer; add patient to --include"},
      {"a number without its flag",
       {"map", "--type", "271", "--exclude", "all", "-o", "y.xml"},
       2,
       "give --service-lines N"},
      {"a number out of range",
       {"map", "--type", "837D", "--include", "all", "--service-lines", "60", "-o", "z.xml"},
       2,
       "--service-lines is out of range"},
      {"everything included",
       {"map", "--type", "837D", "--include", "all", "--service-lines", "1", "-o", "d.xml"},
       0,
       "<FIELD>SUBLNAME</FIELD>"},
      {"the 835's claim and provider adjustment counts, each by its own flag",
       {"map", "--type", "835", "--include", "all", "--service-lines", "1", "--adjustment-segments",
        "1", "--claim-adjustments", "2", "--provider-adjustments", "1", "-o", "r.xml"},
       0,
       "<FIELD>CLMADJQTY2</FIELD>"},
      {"the provider adjustment count without its flag",
       {"map", "--type", "835", "--include", "all", "--service-lines", "1", "--adjustment-segments",
        "1", "--claim-adjustments", "2", "-o", "p.xml"},
       2,
       "\"Number of additional claim adjustments to include?\" has no answer; give "
       "--provider-adjustments N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runProgramIn(folder.path(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.exitCode == 0) {
      // The first case has five arguments and no -o, so the program picks the name qx837p.xml
      // itself. The longer cases that succeed end with -o and their file, which makes the last
      // argument the name to read.
      const std::string out = c.args.size() > 5 ? c.args.back() : "qx837p.xml";
      EXPECT_NE(readFile(folder.path(out)).find(c.said), std::string::npos);
    } else {
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
  }
  // The answers are checked before anything is written, so a refused run leaves no half-made map.
  EXPECT_FALSE(fs::exists(folder.path("x.xml")));
  // With one service line the field numbered 1 comes directly before the closing tag, so nothing
  // numbered 2 can follow it.
  EXPECT_NE(readFile(folder.path("d.xml")).find("<FIELD>DADJUDID1</FIELD>\r\n</CONFIGURATION>"),
            std::string::npos);
  const std::string remittance = readFile(folder.path("r.xml"));
  // Each count must stop its own fields: --claim-adjustments 2 gives CLMADJQTY2 but no CLMADJQTY3,
  // and --provider-adjustments 1 gives PROVADJREFID1 but no PROVADJREFID2. The two counts differ,
  // so a mix-up between the flags would show.
  EXPECT_EQ(remittance.find("<FIELD>CLMADJQTY3</FIELD>"), std::string::npos);
  EXPECT_NE(remittance.find("<FIELD>PROVADJREFID1</FIELD>"), std::string::npos);
  EXPECT_EQ(remittance.find("<FIELD>PROVADJREFID2</FIELD>"), std::string::npos);
}

}  // namespace
}  // namespace vellumar::cli
