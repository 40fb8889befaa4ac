#include "x12/segment_dump.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "x12/file_reader.h"

namespace vellumar::x12 {
namespace {

constexpr std::size_t kDumpLineBytes = 80;
constexpr int kColumnsPerPage = 80;
constexpr int kHeaderColumn = 52;
constexpr int kFirstBodyLine = 6;
constexpr int kLastBodyLine = 58;
constexpr int kEndRuleLine = 55;

bool hasNote(std::string_view note) {
  return note.size() > 1;
}

std::string rule() {
  return std::string(kColumnsPerPage, '=');
}

std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string withLineBreaks(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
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

void drawDumpPageHeader(ui::PageSink& sink, int pageNumber, std::string_view filePath,
                        const PrintStamp& stamp) {
  sink.drawText(1, 0, kDumpTitle);
  sink.drawText(2, kHeaderColumn, "      Page :" + rightAligned(std::to_string(pageNumber), 3));
  sink.drawText(3, 0, "  File : " + std::string(filePath));
  sink.drawText(3, kHeaderColumn, "Print Time : " + stamp.time);
  sink.drawText(4, kHeaderColumn, "Print Date : " + stamp.date);
  sink.drawText(5, 0, rule());
}

void printDumpPages(ui::PageSink& sink, const std::vector<std::string>& lines,
                    std::string_view filePath, const PrintStamp& stamp) {
  int page = 1;
  sink.beginPage();
  drawDumpPageHeader(sink, page, filePath, stamp);
  int position = kFirstBodyLine;
  auto nextPage = [&] {
    sink.drawText(59, 0, rule());
    sink.drawText(60, 50, "Continued on next page.");
    sink.endPage();
    sink.beginPage();
    drawDumpPageHeader(sink, ++page, filePath, stamp);
    position = kFirstBodyLine;
  };
  for (const std::string& line : lines) {
    sink.drawText(position, 0, line);
    ++position;
    if (position > kLastBodyLine) nextPage();
  }
  // The closing lines sit at 55 and 56; body text down there would be printed over.
  if (position > kEndRuleLine) nextPage();
  sink.drawText(kEndRuleLine, 0, rule());
  sink.drawText(56, 50, "End of X12 File Printing.");
  sink.endPage();
  sink.finish();
}

void printSegmentDump(ui::Port& port, const std::string& filePath, const SegmentTable& table,
                      const SegmentDumpOptions& options) {
  const ui::Destination destination = port.chooseDestination();
  std::string outputPath;
  std::unique_ptr<ui::PageSink> sink;
  switch (destination) {
    case ui::Destination::Cancelled:
    case ui::Destination::Closed:
      return;
    case ui::Destination::File: {
      ui::FileDialog dialog{"Destination File", "*.*", options.initialDirectory, "x12data.txt"};
      std::optional<std::string> chosen = port.chooseFileToSave(dialog);
      if (!chosen || chosen->empty()) return;
      outputPath = *chosen;
      break;
    }
    case ui::Destination::Printer:
      // No printer: nothing is printed and nothing is shown.
      sink = port.beginPrintJob("Preview X12 File.", ui::Orientation::Portrait,
                                ui::PageGrid{66, 80, 60});
      if (!sink) return;
      break;
    case ui::Destination::Clipboard:
      break;
  }

  port.showTimedMessage("Print X12 File....", "Printing X12 File ....", std::chrono::seconds(2));
  const std::shared_ptr<TextStore> bytes = readWholeFile(filePath);
  const std::vector<std::string> lines =
      segmentDumpLines(std::string_view(bytes->data(), bytes->size()), table);

  switch (destination) {
    case ui::Destination::Printer:
      printDumpPages(*sink, lines, filePath, options.clock ? options.clock() : currentPrintStamp());
      break;
    case ui::Destination::File: {
      // An unwritable file is not reported: the person sees the file missing.
      std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
      const std::string text = withLineBreaks(lines);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      break;
    }
    case ui::Destination::Clipboard:
      port.setClipboardText(withLineBreaks(lines));
      break;
    default:
      break;
  }
}

}  // namespace vellumar::x12
