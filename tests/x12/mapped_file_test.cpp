#include "x12/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "shell/progress.h"
#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::TempFile;

// Several pages, so that a cut can leave whole pages past the file's end.
std::string manyClaims(int count) {
  std::string text = isaHeader() + "GS*HC~ST*837*1~";
  for (int i = 0; i < count; ++i) text += "HL*" + std::to_string(i + 1) + "**22~CLM*A*100~";
  return text + "SE*1*1~GE*1*1~IEA*1*1~";
}

TEST(MappedFile, HoldsTheFileAndKeepsChangesToItself) {
  const std::string content = manyClaims(10);
  TempFile file(content);
  auto store = mapWholeFile(file.path());
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(store->size(), content.size());
  EXPECT_EQ(std::string(store->data(), store->size()), content);
  store->data()[0] = 'X';
  auto again = mapWholeFile(file.path());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->data()[0], 'I') << "a private mapping never writes to the file";
}

TEST(MappedFile, WhatCannotBeMappedIsLeftToTheReader) {
  TempFile empty("");
  EXPECT_EQ(mapWholeFile(empty.path()), nullptr);
  EXPECT_EQ(mapWholeFile("/nonexistent/file.x12"), nullptr);
  EXPECT_EQ(mapWholeFile("/proc/self/status"), nullptr) << "no size to map";
}

// Another program cuts the file short while it is mapped: reading past the new end must not stop
// the program; those bytes read as zeros.
TEST(MappedFile, FileCutShortAfterMappingReadsAsZeros) {
  struct Case {
    const char* name;
    double keep;  // the part of the file left
  };
  const Case cases[] = {{"cut to nothing", 0.0}, {"cut mid-page", 0.37}, {"cut at a page", -1}};
  const std::string content = manyClaims(3000);
  const long page = ::sysconf(_SC_PAGESIZE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(content);
    auto store = mapWholeFile(file.path());
    ASSERT_NE(store, nullptr);
    const std::size_t keep = c.keep < 0 ? static_cast<std::size_t>(page)
                                        : static_cast<std::size_t>(content.size() * c.keep);
    const std::uint64_t before = shrunkMappingsSeen();
    ASSERT_EQ(::truncate(file.path().c_str(), static_cast<off_t>(keep)), 0);
    std::size_t zeros = 0;
    for (std::size_t i = 0; i < store->size(); ++i) zeros += store->data()[i] == '\0';
    EXPECT_GT(shrunkMappingsSeen(), before);
    // Whole pages past the end are zeros; the page holding the end keeps the kernel's zeros too.
    const std::size_t firstLostPage = (keep + page - 1) / page * page;
    EXPECT_GE(zeros, content.size() - firstLostPage);
    EXPECT_EQ(std::string(store->data(), keep / page * page),
              content.substr(0, keep / page * page));
  }
}

TEST(MappedFile, TableOfAFileCutShortAfterLoadingStaysReadable) {
  const std::string content = manyClaims(3000);
  TempFile file(content);
  LoadedFile loaded = loadX12File(file.path());
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  const std::size_t rows = loaded.table.rowCount();
  ASSERT_EQ(::truncate(file.path().c_str(), 200), 0);
  std::size_t clm = 0;
  for (std::size_t row = 1; row <= rows; ++row) clm += loaded.table.identifier(row) == "CLM";
  EXPECT_EQ(loaded.table.identifier(1), "ISA");
  EXPECT_LT(clm, 3000u) << "the rows past the cut read as blank";
  // Loading it again sees the file as it now is.
  LoadedFile reloaded = loadX12File(file.path());
  ASSERT_EQ(reloaded.status, LoadStatus::Loaded);
  const std::string kept = content.substr(0, 200);
  EXPECT_EQ(reloaded.table.rowCount(),
            static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '~')));
}

// The file is cut short while it is worked on, whatever the reading touches: by a read past the
// new end (a bus error), or by a size smaller than when it was mapped (the cut left the pages
// read so far). Either is found, so the work can fail naming the file; a whole file is not.
TEST(MappedFile, FileCutShortWhileMappedIsFound) {
  struct Case {
    const char* name;
    bool cut;
    bool readPastTheCut;
  };
  const Case cases[] = {
      {"left whole", false, true},
      {"cut, then read past the cut", true, true},
      {"cut, nothing read since", true, false},
  };
  const std::string content = manyClaims(3000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(content);
    auto store = mapWholeFile(file.path());
    ASSERT_NE(store, nullptr);
    if (c.cut) {
      ASSERT_EQ(::truncate(file.path().c_str(), 100), 0);
    }
    if (c.readPastTheCut) {
      std::size_t zeros = 0;
      for (std::size_t i = 0; i < store->size(); ++i) zeros += store->data()[i] == '\0';
      EXPECT_EQ(zeros > 0, c.cut);
    }
    EXPECT_EQ(mappedFileWasCutShort(store->data()), c.cut);
    const std::vector<std::string> cut = filesCutShortWhileMapped();
    EXPECT_EQ(std::find(cut.begin(), cut.end(), file.path()) != cut.end(), c.cut);
  }
}

// A meter that cuts the file short as the table build begins: the build reads what vanished.
class CuttingMeter final : public shell::ProgressMeter {
 public:
  explicit CuttingMeter(std::string path) : m_path(std::move(path)) {}
  void open(std::string_view title, std::string_view) override {
    if (title.starts_with("Loading File")) {
      EXPECT_EQ(::truncate(m_path.c_str(), 0), 0);
    }
  }
  void setPercent(int) override {}
  void setMessage(std::string_view) override {}
  void close() override {}

 private:
  std::string m_path;
};

TEST(MappedFile, LoadOfAFileCutShortWhileItIsBuiltFails) {
  for (const FileAccess access : {FileAccess::Map, FileAccess::Read}) {
    SCOPED_TRACE(access == FileAccess::Map ? "mapped" : "read");
    TempFile file(manyClaims(3000));
    CuttingMeter meter(file.path());
    shell::Progress progress(&meter);
    LoadOptions options;
    options.progress = &progress;
    options.access = access;
    const LoadedFile loaded = loadX12File(file.path(), options);
    if (access == FileAccess::Read) {
      // Read whole before the build began: the table is the file as it was.
      EXPECT_EQ(loaded.status, LoadStatus::Loaded);
      continue;
    }
    EXPECT_EQ(loaded.status, LoadStatus::Missing);
    EXPECT_EQ(loaded.message, file.path() + ": was cut short while it was read");
    EXPECT_EQ(loaded.table.rowCount(), 0u);
  }
}

}  // namespace
}  // namespace vellumar::x12
