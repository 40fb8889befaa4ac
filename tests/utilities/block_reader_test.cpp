// The utilities' block reader: a file cut short while it is read is a read error, so that the
// file information and the de-identified copy are never taken from part of a file.
#include "utilities/block_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "shell/progress.h"
#include "support/test_support.h"
#include "utilities/control_report.h"
#include "utilities/deidentifier.h"
#include "utilities/file_information.h"

namespace vellumar::utilities {
namespace {

using testing::TempFile;

// With 50 claims the text has 1543 bytes: a 106-byte header, 15 bytes of GS and ST, 50 times 28
// and 22 bytes of closing segments. It spans many blocks of the sizes used below, so a cut can
// fall between two of them.
std::string claims(int count) {
  std::string text = testing::isaHeader() + "GS*HC~ST*837*1~";
  for (int i = 0; i < count; ++i) text += "NM1*IL*1*DOE*JOHN~CLM*A*100~";
  return text + "SE*1*1~GE*1*1~IEA*1*1~";
}

TEST(BlockReader, FileCutShortWhileReadIsAReadError) {
  TempFile file(claims(50));
  BlockReader reader(file.path(), 64);
  ASSERT_TRUE(reader.isOpen());
  EXPECT_EQ(reader.next().size(), 64u);
  // The first block ended at byte 64 and the file now ends at byte 100, which leaves 36 bytes for
  // the second block. The next one is empty, and readError() tells this early end from a normal
  // one.
  ASSERT_EQ(::truncate(file.path().c_str(), 100), 0);
  EXPECT_EQ(reader.next().size(), 36u);
  EXPECT_TRUE(reader.next().empty());
  EXPECT_EQ(reader.readError(), ENODATA);
}

TEST(BlockReader, WholeFileReadsWithoutError) {
  const std::string content = claims(50);
  TempFile file(content);
  BlockReader reader(file.path(), 64);
  std::string read;
  // An empty block comes both at the end of the file and after a read error, so the loop alone
  // proves nothing about errors and readError() is checked as well.
  for (auto block = reader.next(); !block.empty(); block = reader.next()) {
    read.append(block.data(), block.size());
  }
  EXPECT_EQ(read, content);
  EXPECT_EQ(reader.readError(), 0);
}

// Cuts the file to nothing when the first block has been worked on.
class CuttingMeter final : public shell::ProgressMeter {
 public:
  explicit CuttingMeter(std::string path) : m_path(std::move(path)) {}
  void open(std::string_view, std::string_view) override {}
  void setPercent(int) override {
    // The flag keeps the cut to one, however often the percentage is set.
    if (!m_cut) {
      EXPECT_EQ(::truncate(m_path.c_str(), 0), 0);
    }
    m_cut = true;
  }
  void setMessage(std::string_view) override {}
  void close() override {}

 private:
  std::string m_path;
  bool m_cut = false;
};

TEST(BlockReader, UtilitiesFailOnAFileCutShortWhileTheyReadIt) {
  // The input has 1543 bytes, so blocks of 256 leave the larger part unread when the meter cuts
  // the file. A block that held the whole file would have been read before the cut.
  constexpr std::size_t kBlock = 256;
  {
    SCOPED_TRACE("file information");
    TempFile file(claims(50));
    CuttingMeter meter(file.path());
    shell::Progress progress(&meter);
    ControlReport report;
    const FileInformation information = scanFileInformation(file.path(), report, progress, kBlock);
    EXPECT_EQ(information.status, ScanStatus::ReadFailed);
  }
  {
    SCOPED_TRACE("de-identified copy");
    TempFile file(claims(50));
    CuttingMeter meter(file.path());
    shell::Progress progress(&meter);
    DeidentifyOptions options;
    options.blockSize = kBlock;
    const DeidentifyResult result = deidentifyFile(
        file.path(), [](std::string_view) { return true; }, progress, options);
    EXPECT_EQ(result.status, DeidentifyStatus::ReadFailed);
  }
}

}  // namespace
}  // namespace vellumar::utilities
