// The segment dump sent to a file: written whole through a temporary file, never over the file it
// prints, and a failed write said in a message.
#include "output/segment_dump_print.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "output/print_progress.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::output {
namespace {

namespace fs = std::filesystem;
using vellumar::testing::isaHeader;
using vellumar::testing::TempFile;

// Binary mode keeps CR and LF as stored, so files compare byte for byte. A file that cannot be
// opened reads as "".
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SegmentDumpToFile, WrittenWholeNeverOverTheFilePrinted) {
  const std::string x12 = isaHeader() + "GS*HC*S*R~ST*276*1~SE*2*1~GE*1*1~IEA*1*000000001~";
  const TempFile input(x12, "claims.x12");
  const x12::SegmentTable table = x12::loadX12File(input.path()).table;
  const TempFile existing("old", "existing.txt");
  // The new file goes into the folder of an existing temporary file, which is known to be there.
  const std::string fresh = (fs::path(existing.path()).parent_path() / "fresh.txt").string();
  const std::string dump =
      dumpText(x12::segmentDumpLines(std::string_view(x12.data(), x12.size()), table));
  struct Case {
    const char* name;
    std::string chosen;
    std::string message;  // "" when written
  };
  // The first two cases must write the dump, and the last two must leave a message. The text for
  // the missing folder takes its ending from strerror, because that wording depends on the
  // platform.
  const Case cases[] = {
      {"a new file", fresh, ""},
      {"a file the person agreed to replace", existing.path(), ""},
      {"the file being printed", input.path(),
       "showMessage|Print X12 File|" + input.path() +
           ": is the file being printed; choose another file"},
      {"a missing folder", "/nonexistent/dump.txt",
       "showMessage|Print X12 File|/nonexistent/dump.txt: cannot create a file in /nonexistent: " +
           std::string(std::strerror(ENOENT))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedPort port;
    // The port's answers are scripted in advance: first the choice of a file over the printer,
    // then the path to save to.
    port.expectDestination(ui::Destination::File);
    port.expectFileToSave(c.chosen);
    printSegmentDump(port, input.path(), table, {});
    if (c.message.empty()) {
      EXPECT_EQ(readFile(c.chosen), dump);
      // Searching backwards from position 0 can only match at the very start, so this says that
      // the last call was not a message.
      EXPECT_NE(port.calls().back().rfind("showMessage", 0), 0u) << port.calls().back();
    } else {
      EXPECT_EQ(port.calls().back(), c.message);
    }
    // Checked after every case, not just the refused one: the file being printed must keep its
    // exact contents.
    EXPECT_EQ(readFile(input.path()), x12);
  }
}

TEST(SegmentDumpToPrinter, LongDumpsPrintUnderTheMeterAndCancelAbandonsThem) {
  // 53 body rows to a page, one numbered line per segment: a few pages more than the threshold.
  std::string x12 = isaHeader() + "GS*HC*S*R~ST*276*1~";
  for (std::size_t k = 0; k < (kPagesWorthAMeter + 5) * 53; ++k) x12 += "REF*EJ*1~";
  x12 += "SE*2*1~GE*1*1~IEA*1*000000001~";
  const TempFile input(x12, "long.x12");
  const x12::SegmentTable table = x12::loadX12File(input.path()).table;
  const x12::PrintStamp stamp{"14:05:09", "03/07/25"};
  // The same dump drawn straight onto a sink, without port or meter.
  ui::RecordingPageSink::Job direct;
  ui::RecordingPageSink sink(direct);
  // Path and stamp are the same as those given to the print job below, so that the two sets of
  // pages can be compared whole.
  printDumpPages(sink, x12::segmentDumpLines(x12, table), input.path(), stamp);
  struct Case {
    const char* name;
    int cancelAfter;  // -1: never
    bool finished;
  };
  const Case cases[] = {{"whole", -1, true}, {"cancelled", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedPort port;
    port.expectDestination(ui::Destination::Printer);
    port.recordingMeter.cancelAfter = c.cancelAfter;
    // The callback hands over the fixed stamp instead of the current time, without which the pages
    // could not be expected to match the direct drawing.
    printSegmentDump(port, input.path(), table, {{}, [&] { return stamp; }});
    ASSERT_EQ(port.printJobs.size(), 1u);
    const auto& job = port.printJobs.front();
    EXPECT_EQ(job.finished, c.finished);
    EXPECT_EQ(job.abandoned, !c.finished) << "a stopped job is abandoned, never finished";
    EXPECT_EQ(port.recordingMeter.title, "Printing X12 File");
    EXPECT_FALSE(port.recordingMeter.isOpen);
    if (c.finished) {
      EXPECT_EQ(job.pages, direct.pages);
    } else {
      // A cancelled run may have drawn some pages, but it must stop before the whole dump is
      // drawn.
      EXPECT_LT(job.pages.size(), direct.pages.size());
    }
  }
}

}  // namespace
}  // namespace vellumar::output
