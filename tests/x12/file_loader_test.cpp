#include "x12/file_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::TempFile;

const std::string kBody = "GS*HC~ST*837*1~SE*1*1~GE*1*1~IEA*1*1~";

TEST(FileLoader, EveryBadInputHasAStatusAndOneLine) {
  struct Case {
    const char* name;
    std::string content;
    bool nonStandard;
    LoadStatus status;
    const char* messagePart;
  };
  const Case cases[] = {
      {"empty", "", false, LoadStatus::Empty, "is empty"},
      {"too short", "ISA*00*", false, LoadStatus::TooShort, "too short"},
      {"byte-order mark", "\xEF\xBB\xBF" + isaHeader() + kBody, false, LoadStatus::NotStandard,
       "--non-standard"},
      {"utf-16 with mark", std::string("\xFF\xFEI\0S\0A\0", 8), false, LoadStatus::Utf16, "UTF-16"},
      {"utf-16 without mark", std::string("I\0S\0A\0*\0", 8), true, LoadStatus::Utf16, "UTF-16"},
      {"binary garbage", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), false,
       LoadStatus::NotStandard, "ISA"},
      {"garbage read from the first ISA: none", std::string("\x01\x02\x03 no header here"), true,
       LoadStatus::NoInterchange, "no ISA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.content);
    LoadedFile loaded = loadX12File(file.path(), {c.nonStandard, nullptr});
    EXPECT_EQ(loaded.status, c.status);
    EXPECT_NE(loaded.message.find(c.messagePart), std::string::npos) << loaded.message;
    EXPECT_EQ(loaded.message.find('\n'), std::string::npos);
    EXPECT_EQ(loaded.message.rfind(file.path(), 0), 0u) << "the message names the file";
  }
}

TEST(FileLoader, MissingFileAndDirectory) {
  EXPECT_EQ(loadX12File("/nonexistent/file.x12").status, LoadStatus::Missing);
  EXPECT_EQ(loadX12File(std::filesystem::temp_directory_path().string()).status,
            LoadStatus::NotAFile);
}

TEST(FileLoader, NonStandardFileIsReadFromItsIsa) {
  TempFile file("abc" + isaHeader() + kBody);
  LoadedFile loaded = loadX12File(file.path(), {true, nullptr});
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.isaOffset, 3u);
  EXPECT_EQ(loaded.table.rowCount(), 6u);
  EXPECT_EQ(loaded.table.identifier(1), "ISA");
}

TEST(FileLoader, LastSegmentWithoutTerminatorIsNotARow) {
  TempFile file(isaHeader() + "GS*HC~ST*837*1~SE*1*1~GE*1*1~IEA*1*1");
  LoadedFile loaded = loadX12File(file.path());
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.table.rowCount(), 5u);
  EXPECT_EQ(loaded.table.identifier(5), "GE");
  EXPECT_NE(loaded.warning.find("the last 7 bytes have no segment terminator"), std::string::npos)
      << loaded.warning;
  // Only the header is terminated: one row, and the rest reported.
  TempFile unterminated(isaHeader() + "GS*HC*1\r\n");
  LoadedFile header = loadX12File(unterminated.path());
  ASSERT_EQ(header.status, LoadStatus::Loaded);
  EXPECT_EQ(header.table.rowCount(), 1u);
  EXPECT_NE(header.warning.find("the last 7 bytes"), std::string::npos);
}

TEST(FileLoader, ProgressMovesAndCanCancel) {
  std::string content = isaHeader();
  for (int i = 0; i < 2000; ++i) content += "NM1*IL*1*DOE*JANE~";
  TempFile file(content);

  ui::RecordingMeter meter;
  shell::Progress progress(&meter);
  LoadedFile loaded = loadX12File(file.path(), {false, &progress});
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(meter.title, "Loading File " + file.path());
  EXPECT_EQ(meter.caption, "Please Wait..");
  EXPECT_FALSE(meter.isOpen);
  EXPECT_EQ(meter.percents.front(), 0);
  EXPECT_EQ(meter.percents.back(), 100);
  EXPECT_EQ(meter.percents.size(), 101u) << "redrawn once per whole percent";

  ui::RecordingMeter impatient;
  impatient.cancelAfter = 10;
  shell::Progress cancelling(&impatient);
  EXPECT_EQ(loadX12File(file.path(), {false, &cancelling}).status, LoadStatus::Cancelled);
  EXPECT_FALSE(impatient.isOpen);
}

}  // namespace
}  // namespace vellumar::x12
