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

#include "support/test_support.h"
#include "ui/scripted_port.h"
#include "x12/file_loader.h"

namespace vellumar::output {
namespace {

namespace fs = std::filesystem;
using vellumar::testing::isaHeader;
using vellumar::testing::TempFile;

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
  const std::string fresh = (fs::path(existing.path()).parent_path() / "fresh.txt").string();
  const std::string dump =
      dumpText(x12::segmentDumpLines(std::string_view(x12.data(), x12.size()), table));
  struct Case {
    const char* name;
    std::string chosen;
    std::string message;  // "" when written
  };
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
    port.expectDestination(ui::Destination::File);
    port.expectFileToSave(c.chosen);
    printSegmentDump(port, input.path(), table, {});
    if (c.message.empty()) {
      EXPECT_EQ(readFile(c.chosen), dump);
      EXPECT_NE(port.calls().back().rfind("showMessage", 0), 0u) << port.calls().back();
    } else {
      EXPECT_EQ(port.calls().back(), c.message);
    }
    EXPECT_EQ(readFile(input.path()), x12);
  }
}

}  // namespace
}  // namespace vellumar::output
