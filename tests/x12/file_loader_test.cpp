/*
 * Checks how X12 files are loaded from disk into a segment table: which status and message a bad
 * input gives, where reading starts, what happens to an unterminated tail, and how progress and
 * cancelling behave. Inputs are written to temporary files and passed to loadX12File, whose
 * options give, in order, the non-standard switch, a progress object that may be null, and the way
 * the file is accessed. The later tests load the same bytes both mapped and read, and compare
 * status, message, warning, header offset and the table cell by cell, so a difference between the
 * two access paths shows up without a hand-written expected table.
 */
#include "x12/file_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/regular_file.h"
#include "support/test_support.h"
#include "ui/scripted_port.h"

namespace vellumar::x12 {
namespace {

using testing::isaHeader;
using testing::TempFile;
using testing::withDelimiters;

// Five segments, so a file made of the ISA header and this body has six rows.
const std::string kBody = "GS*HC~ST*837*1~SE*1*1~GE*1*1~IEA*1*1~";

TEST(FileLoader, EveryBadInputHasAStatusAndOneLine) {
  struct Case {
    const char* name;
    std::string content;
    bool nonStandard;
    LoadStatus status;
    const char* messagePart;
  };
  // Contents with embedded zero bytes pass an explicit length, since a string built from a plain
  // literal would stop at the first zero. The 7F byte stands in a literal of its own because a hex
  // escape takes as many hex digits as follow, and the E of ELF would become part of it. UTF-16
  // without a mark is tried with the non-standard switch on, to show that the switch does not turn
  // it into a search for an ISA.
  const Case cases[] = {
      {"empty", "", false, LoadStatus::Empty, "is empty"},
      {"too short", "ISA*00*", false, LoadStatus::TooShort, "too short"},
      {"byte-order mark", "\xEF\xBB\xBF" + isaHeader() + kBody, false, LoadStatus::NotStandard,
       "--non-standard"},
      {"utf-16 with mark", std::string("\xFF\xFEI\0S\0A\0", 8), false, LoadStatus::Utf16, "UTF-16"},
      {"utf-16 without mark", std::string("I\0S\0A\0*\0", 8), true, LoadStatus::Utf16, "UTF-16"},
      {"binary garbage",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       false, LoadStatus::NotStandard, "ISA"},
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
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
    // when the message begins with the path, npos otherwise.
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
  // The offset counts bytes from 0, so the three bytes of "abc" give 3, while rows count from 1
  // and the ISA is row 1.
  EXPECT_EQ(loaded.isaOffset, 3u);
  EXPECT_EQ(loaded.table.rowCount(), 6u);
  EXPECT_EQ(loaded.table.identifier(1), "ISA");
}

TEST(FileLoader, LastSegmentWithoutTerminatorIsNotARow) {
  // The tail "IEA*1*1" is 7 bytes without a terminator, so the rows are ISA, GS, ST, SE and GE,
  // and the IEA appears only in the warning.
  TempFile file(isaHeader() + "GS*HC~ST*837*1~SE*1*1~GE*1*1~IEA*1*1");
  LoadedFile loaded = loadX12File(file.path());
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.table.rowCount(), 5u);
  EXPECT_EQ(loaded.table.identifier(5), "GE");
  EXPECT_NE(loaded.warning.find("the last 7 bytes have no segment terminator"), std::string::npos)
      << loaded.warning;
  // Only the header is terminated: one row, and the rest reported.
  TempFile unterminated(isaHeader() + "GS*HC*1\r\n");
  // The tail here is 9 bytes with its CRLF, yet 7 are reported: line ends after the last text are
  // not counted.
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
  // The meter has to be closed after a finished load and, below, after a cancelled one too.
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

// Another program renames a new file over the path once the load has opened it: every check and
// the read go to the file that was opened, so the table is that file's, never half of each.
TEST(FileLoader, ReadsTheFileItOpenedWhenItsPathIsRenamedOver) {
  struct Case {
    const char* name;
    std::string before;  // what stands before the header
    FileAccess access;
  };
  const Case cases[] = {
      {"mapped", "", FileAccess::Map},
      {"read", "", FileAccess::Read},
      {"mapped, read from the first ISA", "junk", FileAccess::Map},
      {"read, read from the first ISA", "junk", FileAccess::Read},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(c.before + isaHeader() + "GS*HC~ST*837*1~NM1*41*2*OPENED~SE*2*1~GE*1*1~IEA*1*1~");
    // Opened before the rename, which only gives the path to another file; this handle still
    // refers to the original one.
    const shell::ReadOnlyFile opened(file.path());
    ASSERT_TRUE(opened.isOpen());
    {
      // The replacement differs in all that is checked below: other delimiters, four rows instead
      // of seven, and no junk before its header. A load that went back to the path for any of
      // these would fail.
      TempFile written(withDelimiters(isaHeader() + "GS*HC~ST*277*9~SE*1*9~", '|', '!'),
                       "replacement.x12");
      std::filesystem::rename(written.path(), file.path());
    }
    // Non-standard reading is switched on just for the cases with junk in front, where the
    // expected offset is the junk's length, 4; the others expect 0.
    const LoadedFile loaded = loadX12File(opened, {!c.before.empty(), nullptr, c.access});
    ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.message;
    EXPECT_EQ(loaded.isaOffset, c.before.size());
    EXPECT_EQ(loaded.delimiters.elementSeparator, '*');
    ASSERT_EQ(loaded.table.rowCount(), 7u);
    EXPECT_EQ(loaded.table.text(4), "NM1*41*2*OPENED");
  }
}

// Every column of every row, as the views show them.
std::vector<std::string> everyCell(const SegmentTable& table) {
  std::vector<std::string> cells;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    std::string line;
    for (int column = 1; column <= 13; ++column) {
      // The tab keeps neighbouring cells apart, so text that moved from one column to the next
      // still makes the lines differ.
      line += table.columnText(row, static_cast<Column>(column)) + "\t";
    }
    cells.push_back(line);
  }
  return cells;
}

void expectMappedAsRead(const std::string& path, bool nonStandard) {
  LoadedFile mapped = loadX12File(path, {nonStandard, nullptr, FileAccess::Map});
  LoadedFile read = loadX12File(path, {nonStandard, nullptr, FileAccess::Read});
  // Equal statuses are enough here; a file that both ways refuse passes if the messages agree as
  // well. A failed ASSERT leaves only this helper, and the calling test goes on with its next
  // file.
  ASSERT_EQ(mapped.status, read.status) << mapped.message;
  EXPECT_EQ(mapped.message, read.message);
  EXPECT_EQ(mapped.warning, read.warning);
  EXPECT_EQ(mapped.isaOffset, read.isaOffset);
  EXPECT_EQ(everyCell(mapped.table), everyCell(read.table));
}

// A small 837 with commas inside elements, written with the given delimiters and line ends.
std::string claimFile(char element, char terminator, const std::string& lineEnd, int wrap) {
  std::string body =
      "GS*HC*A*B~ST*837*1*005010X222A1~NM1*41*2*SUBMITTER, INC~HL*1**20*1~PRV*PT~NM1*85*2*CLINIC~"
      "N3*1 MAIN ST, SUITE 2~HL*2*1*22*0~SBR*P~NM1*IL*1*DOE*JANE~CLM*A1*100***11:B:1~"
      "LX*1~SV1*HC:99213*100*UN*1~HL*3*1*22*0~NM1*IL*1*ROE*RICHARD~CLM*A2*50~SE*14*1~GE*1*1~"
      "IEA*1*1~";
  std::string segments =
      isaHeader(element, ':', terminator) + withDelimiters(body, terminator, element);
  std::string text;
  for (char byte : segments) {
    text += byte;
    // With CR as terminator and LF as line end, this makes each segment end in a CRLF pair of
    // which only the CR is the delimiter.
    if (byte == terminator) text += lineEnd;
  }
  // Must return before the loop below, which would never advance with a step of 0.
  if (wrap == 0) return text;
  std::string wrapped;
  // The last piece may be shorter than the width, as substr stops at the end of the text, and it
  // gets a CRLF too.
  for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(wrap)) {
    wrapped += text.substr(at, static_cast<std::size_t>(wrap)) + "\r\n";
  }
  return wrapped;
}

TEST(FileLoader, MappedAndReadFilesGiveTheSameTable) {
  struct Case {
    const char* name;
    char element;
    char terminator;
    std::string lineEnd;
    int wrap;  // CRLF every this many bytes, inside segments too
  };
  // An ISA segment is 106 characters long, so both wrap widths break the header itself as well as
  // later segments. The comma and blank cases use delimiters that also occur as data in the claim
  // text.
  const Case cases[] = {
      {"usual", '*', '~', "", 0},
      {"LF after each segment", '*', '~', "\n", 0},
      {"CRLF after each segment", '*', '~', "\r\n", 0},
      {"CR after each segment", '*', '~', "\r", 0},
      {"wrapped at 80", '*', '~', "", 80},
      {"wrapped at 7", '|', '~', "", 7},
      {"LF terminator", '*', '\n', "", 0},
      {"CR terminator with LF", '|', '\r', "\n", 0},
      {"comma separator", ',', '~', "\r\n", 0},
      {"comma terminator", '*', ',', "", 0},
      {"blank separator", ' ', '~', "", 0},
      {"pipe and caret", '|', '^', "\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file(claimFile(c.element, c.terminator, c.lineEnd, c.wrap));
    expectMappedAsRead(file.path(), false);
    // The three mark bytes shift the header to offset 3, which needs the non-standard switch;
    // without it, a file starting with this mark is refused as NotStandard.
    TempFile prefixed("\xEF\xBB\xBF" + claimFile(c.element, c.terminator, c.lineEnd, c.wrap));
    expectMappedAsRead(prefixed.path(), true);
  }
}

TEST(FileLoader, MappedAndReadCorpusFilesGiveTheSameTable) {
  auto files = testing::corpusFiles();
  if (files.empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    // The switch is on so that corpus files with bytes before their ISA are compared as tables,
    // not just as equal refusals.
    expectMappedAsRead(file.string(), true);
  }
}

}  // namespace
}  // namespace vellumar::x12
