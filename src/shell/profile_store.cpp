/*
 * Reads and edits a text file of sections and keys, going back to the file on every call and
 * keeping nothing of it in memory between calls. Both reading and writing start from fileLines and
 * classify each line with sectionName first and keyLine second. Changes are made on the list of
 * lines, one after another, and the file is rewritten only when the list ends up different. The
 * views that the parsing helpers return point into the line they were given.
 */
#include "shell/profile_store.h"

#include <cerrno>
#include <fstream>

#include "shell/line_reader.h"
#include "shell/safe_file.h"
#include "shell/trace.h"

namespace vellumar::shell {
namespace {

// The result is a view into `text`, so it must not outlive it; text of blanks alone gives an empty
// view.
std::string_view trimBlanksAndTabs(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only the letters A to Z are folded; bytes outside ASCII must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Every line of the file; CR LF, LF and CR all end a line. Unlike the settings reader, nothing is
// cut or dropped, because the lines are written back.
std::vector<std::string> fileLines(const std::filesystem::path& path) {
  std::string text = readTextFile(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line end that closes the text adds no empty line after it, while empty lines in between are
  // kept: "a", CR LF, CR LF, "b" gives "a", "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF is stepped over as one line end; taken singly it would yield an extra empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// The section name of a "[Section]" line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimBlanksAndTabs(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Anything after the bracket is ignored: "[ Main ] x" gives "Main", and "[]" gives an empty name
  // rather than nullopt.
  return trimBlanksAndTabs(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
  // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c". Lines
  // whose key part starts with a semicolon do not count as keys.
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view key = trimBlanksAndTabs(line.substr(0, equals));
  if (key.empty() || key.front() == ';') return std::nullopt;
  return KeyLine{key, trimBlanksAndTabs(line.substr(equals + 1))};
}

// Applies one change to the lines in memory. It edits the first section of that name, as
// readSection reads only that one, and adds a missing section at the end of the file.
void applyChange(std::vector<std::string>& lines, std::string_view section,
                 const ProfileStore::Change& change) {
  bool inSection = false;
  bool sectionSeen = false;
  // A new key goes after the last key line of the section.
  std::size_t insertAt = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = sectionName(lines[i])) {
      if (inSection) break;
      inSection = equalIgnoringCase(*name, section);
      if (inSection) {
        sectionSeen = true;
        // A section without keys gets its new key directly below its header.
        insertAt = i + 1;
      }
      continue;
    }
    if (!inSection) continue;
    auto entry = keyLine(lines[i]);
    if (!entry) continue;
    if (equalIgnoringCase(entry->key, change.key)) {
      if (change.value) {
        // The whole line is rebuilt, so the key takes the spelling of the change and blanks around
        // the equals sign go.
        lines[i] = change.key + "=" + *change.value;
      } else {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      }
      // Leaving here is required after the erase too, since it shifts the lines that follow.
      return;
    }
    // Blank lines and comments do not move this on. For "[A]", "x=1", "", "[B]" it stays at 2, so
    // a new key lands above the blank line.
    insertAt = i + 1;
  }
  // Removing a key that is not there changes nothing, and no section is created for it.
  if (!change.value) return;
  if (!sectionSeen) {
    lines.push_back("[" + std::string(section) + "]");
    insertAt = lines.size();
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
               change.key + "=" + *change.value);
}

}  // namespace

std::string ProfileStore::read(std::string_view section, std::string_view key) const {
  for (const auto& [name, value] : readSection(section)) {
    // The first match in file order wins. A key with an empty value gives the same result as a
    // missing one.
    if (equalIgnoringCase(name, key)) return value;
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> ProfileStore::readSection(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> keys;
  bool inSection = false;
  // Like the platform, only the first section of that name counts.
  for (const std::string& line : fileLines(m_path)) {
    if (auto name = sectionName(line)) {
      if (inSection) break;
      inSection = equalIgnoringCase(*name, section);
      continue;
    }
    if (!inSection) continue;
    if (auto entry = keyLine(line)) keys.emplace_back(entry->key, entry->value);
  }
  return keys;
}

bool ProfileStore::write(std::string_view section, std::string_view key, std::string_view value) {
  return apply(section, {Change{std::string(key), std::string(value)}});
}

bool ProfileStore::remove(std::string_view section, std::string_view key) {
  return apply(section, {Change{std::string(key), std::nullopt}});
}

bool ProfileStore::apply(std::string_view section, const std::vector<Change>& changes) {
  std::vector<std::string> lines = fileLines(m_path);
  // Kept for the comparison after the changes. It compares lines without their ends, so a file
  // that differs only in its line ends is not rewritten.
  const std::vector<std::string> before = lines;
  for (const Change& change : changes) applyChange(lines, section, change);
  if (lines == before) return true;

  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  AtomicFileWriter out(m_path.string(), ReplaceExisting::Yes);
  // commit is reached only when the whole text was written.
  if (!out.write(text) || !out.commit()) {
    trace(m_path.string() + " <ERROR> FC-Create Write #" + traceErrorNumber(out.errorNumber()));
    return false;
  }
  return true;
}

}  // namespace vellumar::shell
