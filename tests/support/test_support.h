#pragma once
// Shared helpers for the tests: inline X12 fixtures, temporary files and the shared corpus.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::testing {

// An ISA header of the standard 106 bytes with the given delimiters, terminator included.
std::string isaHeader(char element = '*', char subElement = ':', char terminator = '~',
                      std::string_view controlNumber = "000000001");

// Builds a table from inline X12 text using the delimiters "~", "*", ":" unless given.
x12::SegmentTable tableFrom(std::string_view x12, char terminator = '~', char element = '*',
                            char subElement = ':');

// Replaces '~' and '*' in a readable fixture with other delimiters.
std::string withDelimiters(std::string_view x12, char terminator, char element);

// A file under the test's temporary directory, removed when the object goes.
class TempFile {
 public:
  explicit TempFile(std::string_view content, std::string_view name = "fixture.x12");
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// An empty folder of the running test's own (named after it), removed with everything in it
// when the object goes: it stands for a current folder where files are looked for and written.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view purpose);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Lines checked against a golden file of '\n'-ended lines. With VELLUMAR_UPDATE_GOLDEN=1 in the
// environment the file is first written from the lines, to be read line by line before commit.
void expectGoldenLines(const std::vector<std::string>& lines, const std::filesystem::path& golden);
// A whole output checked byte for byte against an expected file; the same switch rewrites it.
void expectGoldenText(std::string_view text, const std::filesystem::path& expected);

// The shared corpus folder, or empty when it is not beside the project.
std::filesystem::path corpusDir();
// Every file below a corpus subfolder (sorted), for corpus-wide tests.
std::vector<std::filesystem::path> corpusFiles(std::string_view subfolder = "");

// Every transaction set of every readable corpus file in these subfolders, cut out as the set
// selection does (files with bytes before their ISA are read from it); returns how many sets.
std::size_t forEachCorpusSet(
    std::initializer_list<std::string_view> subfolders,
    const std::function<void(const std::filesystem::path& file, std::size_t set,
                             const x12::SegmentTable& table)>& visit);

}  // namespace vellumar::testing
