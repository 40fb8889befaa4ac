#pragma once
// The settings file's line reader: a file (or text) cut into lines of at most 80 characters, with
// CR, LF and the end-of-file mark as line breaks and other control bytes dropped.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellumar::shell {

inline constexpr std::size_t kMaxLineLength = 80;

// CSC_0026: the lines of the text. A break byte right after another belongs to the same break, so
// CR LF, LF CR and CR CR count once; a third starts a new, empty line.
std::vector<std::string> readLines(std::string_view text);

// CSC_0026: the lines of a file; a missing or unreadable file gives no lines.
std::vector<std::string> readLinesFromFile(const std::filesystem::path& path);

// The whole file as text, empty when it is missing; a read error is traced.
std::string readTextFile(const std::filesystem::path& path);

}  // namespace vellumar::shell
