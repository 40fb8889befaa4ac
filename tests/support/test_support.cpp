/*
 * Gives the tests their inputs and their comparisons: X12 text and tables built in memory, files
 * and folders on disk that go with their objects, golden comparisons, and walks over a corpus
 * folder. The golden checks share one environment switch, which makes them write the expected file
 * first and then compare against what was written. The corpus walk goes from folder to files to
 * transaction sets, and a corpus that is absent yields an empty list and a count of zero, not an
 * error.
 */
#include "support/test_support.h"

#include <cstdlib>

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

#include "x12/file_loader.h"
#include "x12/table_builder.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::testing {

// The fixed widths make the header 106 bytes: 89 of data, 16 element separators and the
// terminator, which lands at index 105. The control number is inserted unpadded, so it must be
// nine characters or the terminator moves.
std::string isaHeader(char element, char subElement, char terminator,
                      std::string_view controlNumber) {
  // A string and not a char, because "ISA" + element would be pointer arithmetic on the literal.
  std::string e(1, element);
  std::string isa = "ISA" + e + "00" + e + std::string(10, ' ') + e + "00" + e +
                    std::string(10, ' ') + e + "ZZ" + e + "SENDER         " + e + "ZZ" + e +
                    "RECEIVER       " + e + "261213" + e + "1200" + e + "^" + e + "00501" + e +
                    std::string(controlNumber) + e + "0" + e + "P" + e + subElement + terminator;
  return isa;
}

// The delimiters are plain chars in a different order from isaHeader's, so a swapped argument
// compiles without complaint.
x12::SegmentTable tableFrom(std::string_view x12, char terminator, char element, char subElement) {
  return x12::buildSegmentTableFromText(x12, x12::Delimiters{terminator, element, subElement});
}

// One pass over the text, so a replaced character is never replaced again: "A*B~" with terminator
// '*' and element '|' becomes "A|B*". Two successive replacements could mix the two up.
std::string withDelimiters(std::string_view x12, char terminator, char element) {
  std::string out(x12);
  for (char& c : out) {
    if (c == '~') {
      c = terminator;
    } else if (c == '*') {
      c = element;
    }
  }
  return out;
}

// The process id and the counter give each object a folder of its own, so files of the same name
// can exist side by side. The name must be a plain file name, since only that one folder is
// created.
TempFile::TempFile(std::string_view content, std::string_view name) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("vellumar-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  m_path = (dir / name).string();
  // Binary mode keeps "\r\n" as given, and the stream closes when the constructor ends, so the
  // content is on disk before a test opens the path.
  std::ofstream out(m_path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

TempFile::~TempFile() {
  // The error_code overload reports a failed removal here instead of throwing out of a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(m_path).parent_path(), ignored);
}

// The path depends on the purpose, the process and the test name, so two folders alive in one test
// need different purposes; otherwise the second empties the first.
ScratchFolder::ScratchFolder(std::string_view purpose) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = test != nullptr ? test->name() : "outside-a-test";
  m_path = std::filesystem::temp_directory_path() /
           ("vellumar-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

namespace {

// Unset, empty and "0" mean no; any other value, even "no", means yes.
bool updatingGoldens() {
  const char* update = std::getenv("VELLUMAR_UPDATE_GOLDEN");
  return update != nullptr && *update != '\0' && std::string_view(update) != "0";
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void expectGoldenLines(const std::vector<std::string>& lines, const std::filesystem::path& golden) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  // The temporary stream is closed at the end of this statement, so the read below sees the
  // complete file.
  if (updatingGoldens()) std::ofstream(golden, std::ios::binary) << text;
  std::vector<std::string> expected;
  std::istringstream in(fileText(golden));
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  // An unreadable file comes back from fileText as empty text, so this is where a missing golden
  // file fails.
  ASSERT_FALSE(expected.empty()) << "no golden lines in " << golden;
  EXPECT_EQ(lines, expected) << "golden: " << golden;
}

void expectGoldenText(std::string_view text, const std::filesystem::path& expected) {
  if (updatingGoldens()) std::ofstream(expected, std::ios::binary) << text;
  EXPECT_EQ(text, fileText(expected)) << "expected: " << expected;
}

// A folder given in the environment replaces the default entirely: if it does not exist the result
// is empty, with no fall back to the shared one.
std::filesystem::path corpusDir() {
  const char* given = std::getenv("VELLUMAR_CORPUS_DIR");
  std::filesystem::path dir = given != nullptr && *given != '\0'
                                  ? std::filesystem::path(given)
                                  : std::filesystem::path(VELLUMAR_SHARED_DIR) / "corpus";
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

std::vector<std::filesystem::path> corpusFiles(std::string_view subfolder) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path dir = corpusDir();
  if (dir.empty()) return files;
  dir /= subfolder;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().filename() != "PROVENANCE.tsv") {
      files.push_back(entry.path());
    }
  }
  // Directory iteration has no specified order; sorting makes runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

std::size_t forEachCorpusSet(
    std::initializer_list<std::string_view> subfolders,
    const std::function<void(const std::filesystem::path& file, std::size_t set,
                             const x12::SegmentTable& table)>& visit) {
  std::size_t visited = 0;
  for (std::string_view subfolder : subfolders) {
    for (const auto& path : corpusFiles(subfolder)) {
      x12::LoadedFile file = x12::loadX12File(path.string(), {true, nullptr});
      if (file.status != x12::LoadStatus::Loaded) continue;
      const std::size_t sets = x12::countExactly(file.table, "ST");
      // Sets are numbered from 1, and the visitor receives that number. The table passed with it
      // lives only until the visitor returns.
      for (std::size_t s = 1; s <= sets; ++s) {
        const x12::SegmentTable set = x12::cutSet(file.table, s);
        if (set.empty()) continue;
        visit(path, s, set);
        ++visited;
      }
    }
  }
  return visited;
}

}  // namespace vellumar::testing
