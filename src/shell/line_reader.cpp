/*
 * Reads a whole file into memory and cuts it into length-capped lines.
 */
#include "shell/line_reader.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "shell/regular_file.h"
#include "shell/trace.h"

namespace vellumar::shell {
namespace {

// Byte 26 only ends a line; text after it is still read.
constexpr bool isBreak(unsigned char byte) {
  return byte == 13 || byte == 10 || byte == 26;
}

}  // namespace

std::vector<std::string> readLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  auto finishLine = [&] {
    // The excess of a long line is dropped, not carried into the next.
    if (current.size() > kMaxLineLength) current.resize(kMaxLineLength);
    lines.push_back(std::move(current));
    current.clear();
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Unsigned, so that bytes from 128 up pass the test against 32 and are kept.
    auto byte = static_cast<unsigned char>(text[at]);
    if (isBreak(byte)) {
      finishLine();
      // "a", CR, LF, LF, "b" gives "a", "" and "b".
      if (at + 1 < text.size() && isBreak(static_cast<unsigned char>(text[at + 1]))) ++at;
    } else if (byte >= 32) {
      current.push_back(static_cast<char>(byte));
    }
  }
  // A last line without a break is kept; a final break adds no empty line.
  if (!current.empty()) finishLine();
  return lines;
}

std::vector<std::string> readLinesFromFile(const std::filesystem::path& path) {
  return readLines(readTextFile(path));
}

std::string readTextFile(const std::filesystem::path& path) {
  // A pipe or device of that name would be waited on for ever, not read.
  if (!regularFileProblem(path.string()).empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Whatever was read before the error is still returned.
  if (in.bad()) trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(errno));
  return text;
}

}  // namespace vellumar::shell
