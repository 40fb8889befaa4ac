#include "x12/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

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

}  // namespace
}  // namespace vellumar::x12
