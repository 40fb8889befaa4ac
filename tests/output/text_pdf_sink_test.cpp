// The streaming PDF page sink: a well-formed file, the printed page's positions, PDF strings in
// WinAnsiEncoding, and failures that leave the destination alone.
#include "output/text_pdf_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "shell/trace.h"
#include "support/pdf_structure.h"
#include "support/test_support.h"

namespace vellumar::output {
namespace {

using ui::Orientation;
using ui::PageGrid;

// The first two numbers divide an area of 576 by 792 points. The portrait grid gets lines of 792 /
// 66 = 12 points and columns of 576 / 80 = 7.2. The landscape grid gets lines of 792 / 92, about
// 8.61 points, and columns of 576 / 120 = 4.8.
constexpr PageGrid kPortrait{66, 80, 60};
constexpr PageGrid kLandscape{92, 120, 90};

// Binary mode keeps the bytes exactly as written. A file that cannot be opened reads as an empty
// string, so it shows up as a failed comparison in the caller.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no defined order, so the names are sorted before they are compared.
// Every entry is listed, which makes a left-over temporary file visible.
std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// All cases write the same path, so each later document replaces the one before it. The number of
// page objects and the count held in the page tree's root are checked apart, because a reader of
// the file relies on both agreeing. With 1100 pages the nodes hold 512, 512 and 76.
TEST(TextPdfSink, WritesAWellFormedDocumentOfEveryPage) {
  const testing::ScratchFolder folder("pdf");
  struct Case {
    const char* name;
    int pages;
    int expectedPages;
  };
  // No page still makes one empty page; past 512 pages the tree gets a second node.
  const Case cases[] = {{"no pages", 0, 1}, {"two pages", 2, 2}, {"three tree nodes", 1100, 1100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder.path() / "job.pdf").string();
    auto sink = makeTextPdfSink(path, Orientation::Portrait, kPortrait);
    ASSERT_NE(sink, nullptr);
    for (int page = 1; page <= c.pages; ++page) {
      sink->beginPage();
      sink->drawText(2, 2, "Remittance Data Sheet");
      sink->drawText(59, 60, "Continued.");
      sink->endPage();
    }
    sink->finish();
    const testing::PdfStructure structure = testing::checkPdfStructure(readFile(path));
    EXPECT_EQ(structure.pageObjects, c.expectedPages);
    EXPECT_EQ(structure.rootCount, c.expectedPages);
  }
}

TEST(TextPdfSink, PagesBeginAndEndOnTheirOwn) {
  const testing::ScratchFolder folder("pdf");
  const std::string path = (folder.path() / "job.pdf").string();
  auto sink = makeTextPdfSink(path, Orientation::Portrait, kPortrait);
  ASSERT_NE(sink, nullptr);
  // Text before any beginPage opens a page; beginPage on an open page ends it first.
  sink->drawText(2, 2, "first");
  sink->beginPage();
  sink->drawText(2, 2, "second");
  // The second endPage has no open page to end and the second finish has nothing left to write.
  // Neither may add a page or harm the file, so the count stays at 2.
  sink->endPage();
  sink->endPage();
  sink->finish();
  sink->finish();
  const std::string pdf = readFile(path);
  EXPECT_EQ(testing::checkPdfStructure(pdf).pageObjects, 2);
  EXPECT_LT(pdf.find("(first)"), pdf.find("(second)"));
}

// The positions are those of the desktop's PDF of the same grid cells (measured from its output:
// a quarter-inch margin, the grid over 8 x 11 inches, the baseline one ascent below the cell).
TEST(TextPdfSink, PutsTextWhereTheDesktopsPageDoes) {
  const testing::ScratchFolder folder("pdf");
  struct Case {
    const char* name;
    Orientation orientation;
    PageGrid grid;
    double line;
    int column;
    const char* drawn;
    const char* page;
  };
  const Case cases[] = {
      {"portrait top left", Orientation::Portrait, kPortrait, 0, 0,
       "/F1 13.2 Tf\n90.909 Tz\n1 0 0 1 18 763.01 Tm (A) Tj", "/MediaBox [0 0 612 792]"},
      {"portrait cell", Orientation::Portrait, kPortrait, 5, 10, "1 0 0 1 90 703.01 Tm (A) Tj",
       "/MediaBox [0 0 612 792]"},
      {"portrait header nudge", Orientation::Portrait, kPortrait, 2.5, 2,
       "1 0 0 1 32.4 733.01 Tm (A) Tj", "/MediaBox [0 0 612 792]"},
      {"landscape top left", Orientation::Landscape, kLandscape, 0, 0,
       "/F1 8.76 Tf\n91.324 Tz\n1 0 0 1 18 586.71 Tm (A) Tj", "/MediaBox [0 0 792 612]"},
      {"landscape cell", Orientation::Landscape, kLandscape, 5, 10, "1 0 0 1 66 543.66 Tm (A) Tj",
       "/MediaBox [0 0 792 612]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder.path() / "cell.pdf").string();
    auto sink = makeTextPdfSink(path, c.orientation, c.grid);
    ASSERT_NE(sink, nullptr);
    sink->beginPage();
    sink->drawText(c.line, c.column, "A");
    sink->endPage();
    sink->finish();
    const std::string pdf = readFile(path);
    // The operators are searched for in the raw bytes, so this works only while page contents are
    // written uncompressed.
    EXPECT_NE(pdf.find(c.drawn), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(c.page), std::string::npos);
  }
}

TEST(TextPdfSink, WritesTextAsWinAnsiStrings) {
  const testing::ScratchFolder folder("pdf");
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, because one case carries a NUL byte inside its
    // text.
    std::string text;
    std::string string;
  };
  // Bytes above ASCII come out as three-digit octal escapes: UTF-8 C3 A9 becomes byte E9, which is
  // 351 in octal. A byte that is not valid UTF-8 is taken as Windows-1252, so a lone E9 gives the
  // same result. A character without a WinAnsi code gives one question mark however many bytes it
  // took, so the 3-, 4- and 2-byte characters give three marks in all.
  const Case cases[] = {
      {"plain", "Paid Amount = 100.00", "(Paid Amount = 100.00)"},
      {"delimiters escaped", "Group = (CO) a\\b", "(Group = \\(CO\\) a\\\\b)"},
      {"unbalanced parenthesis", "Claim Adjustment Group = (", "(Claim Adjustment Group = \\()"},
      {"UTF-8 Latin-1", "Caf\xC3\xA9 \xC3\xBC", "(Caf\\351 \\374)"},
      {"UTF-8 beyond Latin-1", "\xE2\x82\xAC 5 \xE2\x80\x94 \xC5\xA0", "(\\200 5 \\227 \\212)"},
      {"Windows-1252 bytes", "Caf\xE9 \x80 \x96", "(Caf\\351 \\200 \\226)"},
      {"no WinAnsi character", "\xE4\xB8\xAD \xF0\x9F\x98\x80 \xC4\x8C", "(? ? ?)"},
      {"undefined Windows-1252 byte", "a\x81z", "(a?z)"},
      {"control characters", std::string("a\tb\x1F") + '\0' + "\x7F", "(a?b?\?\?)"},
  };
  const std::string path = (folder.path() / "text.pdf").string();
  auto sink = makeTextPdfSink(path, Orientation::Portrait, kPortrait);
  ASSERT_NE(sink, nullptr);
  sink->beginPage();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each case gets its own grid line on one shared page, so a single document covers them all.
    sink->drawText(static_cast<double>(i), 2, cases[i].text);
  }
  sink->endPage();
  sink->finish();
  const std::string pdf = readFile(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The operators on both sides are part of the search, so the whole PDF string must match and
    // not just a piece of it.
    EXPECT_NE(pdf.find(" Tm " + c.string + " Tj\n"), std::string::npos);
  }
}

TEST(TextPdfSink, ReplacesTheDestinationOnlyWhenFinished) {
  const testing::ScratchFolder folder("pdf");
  const std::string path = (folder.path() / "out.pdf").string();
  struct Case {
    const char* name;
    bool abandon;
    bool replaced;
  };
  const Case cases[] = {{"finished", false, true}, {"abandoned", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, since the finished case leaves a PDF at this path.
    std::ofstream(path, std::ios::binary) << "old";
    // The sink takes ownership of the writer, so the temporary file lives no longer than the sink.
    auto sink = std::make_unique<TextPdfSink>(
        std::make_unique<shell::AtomicFileWriter>(path, shell::ReplaceExisting::Yes),
        Orientation::Portrait, kPortrait, PdfFailure{});
    sink->beginPage();
    sink->drawText(2, 2, "page");
    sink->endPage();
    // Even after a complete page the destination still has its old content; the swap belongs to
    // finish.
    EXPECT_EQ(readFile(path), "old");
    if (c.abandon) {
      sink->abandon();
      // A finish after abandon must not bring the output back.
      sink->finish();
    } else {
      sink->finish();
    }
    // The sink is destroyed before the folder is listed, so whatever its writer cleans up on
    // destruction is already gone.
    sink.reset();
    EXPECT_EQ(readFile(path).starts_with("%PDF-"), c.replaced);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"out.pdf"});
  }
}

TEST(TextPdfSink, FailuresAreReportedOnceAndLeaveTheDestinationAlone) {
  const testing::ScratchFolder folder("pdf");
  const std::string existing = (folder.path() / "existing.pdf").string();
  std::ofstream(existing, std::ios::binary) << "old";
  struct Case {
    const char* name;
    std::string path;
    shell::ReplaceExisting replace;
    bool opens;
    std::string said;
  };
  // The first two cases fail while opening, so the factory returns null after reporting. The
  // device opens normally and fails only once data is written to it.
  const Case cases[] = {
      {"a missing folder", "/nonexistent/out.pdf", shell::ReplaceExisting::Yes, false,
       "/nonexistent/out.pdf: cannot create a file in /nonexistent: " +
           std::string(std::strerror(ENOENT))},
      {"an existing file not to be replaced", existing, shell::ReplaceExisting::No, false,
       existing + ": already exists and is not replaced"},
      {"a full disk, many pages", "/dev/full", shell::ReplaceExisting::Yes, true,
       "/dev/full: cannot write: " + std::string(std::strerror(ENOSPC))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell::CapturingTraceSink trace;
    std::vector<std::string> told;
    auto sink = makeTextPdfSink(c.path, Orientation::Landscape, kLandscape, c.replace,
                                [&told](const std::string& error) { told.push_back(error); });
    EXPECT_EQ(sink != nullptr, c.opens);
    if (sink) {
      // Far more than the writer buffers, so the failure comes in the middle of the job.
      for (int page = 0; page < 200; ++page) {
        sink->beginPage();
        // 46 lines of 100 characters on 200 pages make 920,000 bytes of text. The loop keeps
        // drawing after the write has failed, so later calls must be harmless and must not report
        // again.
        for (int line = 2; line < 48; ++line) sink->drawText(line, 2, std::string(100, 'x'));
        sink->endPage();
      }
      sink->finish();
    }
    // One callback and one trace line per case, whether the failure came at opening or in the
    // middle of many pages.
    EXPECT_EQ(told, std::vector<std::string>{c.said});
    EXPECT_EQ(trace.lines().size(), 1U);
  }
  EXPECT_EQ(readFile(existing), "old");
  EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"existing.pdf"});
  EXPECT_FALSE(std::filesystem::exists("/nonexistent/out.pdf"));
  // The device must still be a character device: a writer that renamed a temporary file over it
  // would have left a regular file.
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
}  // namespace vellumar::output
