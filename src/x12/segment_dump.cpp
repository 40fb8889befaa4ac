#include "x12/segment_dump.h"

#include <chrono>
#include <ctime>

namespace vellumar::x12 {
namespace {

constexpr std::size_t kDumpLineBytes = 80;

bool hasNote(std::string_view note) {
  return note.size() > 1;
}

}  // namespace

PrintStamp currentPrintStamp(shell::DateFormat format) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char time[16];
  char date[16];
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  std::strftime(date, sizeof date,
                format == shell::DateFormat::YearMonthDay ? "%Y/%m/%d" : "%m/%d/%y", &local);
  return {time, date};
}

std::vector<std::string> splitDumpLines(std::string_view bytes, char terminator) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t bytesRead = 0;  // since the previous line ended, dropped bytes included
  for (char byte : bytes) {
    ++bytesRead;
    // Line breaks are never printed; one that is the file's terminator still ends its segment's
    // line, or a file ended by line feeds would dump as unbroken 80-byte chunks.
    const bool lineBreak = byte == '\n' || byte == '\r';
    if (!lineBreak) line += byte;
    if (byte == terminator || bytesRead == kDumpLineBytes) {
      lines.push_back(std::move(line));
      line.clear();
      bytesRead = 0;
    }
  }
  // A line break after the last terminator still makes a (possibly empty) last line.
  if (bytesRead > 0) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> numberDumpLines(const std::vector<std::string>& lines,
                                         const SegmentTable& table) {
  std::vector<std::string> numbered;
  numbered.reserve(lines.size());
  const long long rows = static_cast<long long>(table.rowCount());
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const long long l = static_cast<long long>(index) + 1;
    if (l <= 3) {
      numbered.push_back("    > " + lines[index]);
      continue;
    }
    // Line L carries the notes of table row L - 1, away from the envelope rows at both ends.
    const std::size_t row = static_cast<std::size_t>(l - 1);
    std::string prefix;
    if (3 < l - 1 && l - 1 < rows - 3) {
      if (hasNote(table.segmentErrorNote(row))) prefix += '*';
      if (hasNote(table.elementErrorNote(row))) prefix += '*';
    }
    numbered.push_back(prefix + std::to_string(l - 3) + "> " + lines[index]);
    if (3 < l && l < rows - 2) {
      if (std::string_view note = table.segmentErrorNote(row); hasNote(note)) {
        numbered.push_back(std::string(10, ' ') + "- Segment Error : " + std::string(note));
      }
      if (std::string_view note = table.elementErrorNote(row); hasNote(note)) {
        numbered.push_back(std::string(15, ' ') + "- Element Error : " + std::string(note));
      }
    }
  }
  return numbered;
}

std::vector<std::string> segmentDumpLines(std::string_view bytes, const SegmentTable& table) {
  return numberDumpLines(splitDumpLines(bytes, table.delimiters().segmentTerminator), table);
}

}  // namespace vellumar::x12
