#include "output/segment_dump_print.h"

#include <memory>
#include <optional>

#include "output/print_progress.h"
#include "shell/safe_file.h"
#include "shell/trace.h"
#include "x12/file_reader.h"

namespace vellumar::output {
namespace {

constexpr int kColumnsPerPage = 80;
constexpr int kHeaderColumn = 52;
constexpr int kFirstBodyLine = 6;
constexpr int kLastBodyLine = 58;
constexpr int kEndRuleLine = 55;
// "  File : " and the path must end before the header texts at column 52.
constexpr std::size_t kFileLabelWidth = 9;
// 52 - 1 - 9 leaves 42 columns: the path fills columns 9 to 50 and column 51 stays blank before
// the header texts.
constexpr std::size_t kPathWidth = kHeaderColumn - 1 - kFileLabelWidth;

std::string rule() {
  return std::string(kColumnsPerPage, '=');
}

// The width is a minimum: at width 3, page 7 gets two spaces, while page 1000 keeps all four
// digits.
std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// A long path keeps its end, where the file name is; the ellipsis counts as one column.
std::string shortenedPath(std::string_view path) {
  // Lengths are in bytes: a 50-byte path keeps its last 41 behind the ellipsis.
  if (path.size() <= kPathWidth) return std::string(path);
  return "\u2026" + std::string(path.substr(path.size() - (kPathWidth - 1)));
}

std::unique_ptr<ui::PageSink> beginDumpJob(ui::Port& port) {
  return port.beginPrintJob("Preview X12 File.", ui::Orientation::Portrait,
                            ui::PageGrid{66, 80, 60});
}

void printDumpJob(ui::Port& port, ui::PageSink& sink, const std::vector<std::string>& lines,
                  const std::string& filePath, const SegmentDumpOptions& options) {
  const x12::PrintStamp stamp = options.clock ? options.clock() : x12::currentPrintStamp();
  // Every numbered line takes at least one of a page's body rows.
  const std::size_t pages = lines.size() / (kLastBodyLine - kFirstBodyLine + 1) + 1;
  runPrintJob(port, sink, "X12 File", pages, [&](shell::Progress& progress) {
    return drawDumpPages(sink, lines, filePath, stamp, progress);
  });
}

}  // namespace

void drawDumpPageHeader(ui::PageSink& sink, int pageNumber, std::string_view filePath,
                        const x12::PrintStamp& stamp) {
  sink.drawText(1, 0, x12::kDumpTitle);
  // The leading spaces line this colon up with those of the time and date below.
  sink.drawText(2, kHeaderColumn, "      Page :" + rightAligned(std::to_string(pageNumber), 3));
  sink.drawText(3, 0, "  File : " + shortenedPath(filePath));
  sink.drawText(3, kHeaderColumn, "Print Time : " + stamp.time);
  sink.drawText(4, kHeaderColumn, "Print Date : " + stamp.date);
  sink.drawText(5, 0, rule());
}

std::vector<std::string> dumpPageRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  rows.reserve(lines.size());
  for (const std::string& line : lines) {
    if (line.size() <= static_cast<std::size_t>(kColumnsPerPage)) {
      rows.push_back(line);
      continue;
    }
    // Continuation rows start under the text, after the line's "N> " prefix.
    const std::size_t marker = line.find("> ");
    // The limit of 40 keeps a "> " far into the text from being taken for the prefix, and leaves
    // continuation rows at least 41 characters wide, so the loop below always advances.
    std::size_t indent = marker != std::string::npos && marker + 2 < 40 ? marker + 2 : 4;
    rows.push_back(line.substr(0, kColumnsPerPage));
    const std::size_t width = kColumnsPerPage - indent;
    // With the prefix "123> " the indent is 5 and the width 75, so a 200-character line gives rows
    // holding 80, 75 and 45 of its characters.
    for (std::size_t at = kColumnsPerPage; at < line.size(); at += width) {
      rows.push_back(std::string(indent, ' ') + line.substr(at, width));
    }
  }
  return rows;
}

void printDumpPages(ui::PageSink& sink, const std::vector<std::string>& lines,
                    std::string_view filePath, const x12::PrintStamp& stamp) {
  shell::Progress silent;
  drawDumpPages(sink, lines, filePath, stamp, silent);
  sink.finish();
}

bool drawDumpPages(ui::PageSink& sink, const std::vector<std::string>& lines,
                   std::string_view filePath, const x12::PrintStamp& stamp,
                   shell::Progress& progress) {
  const std::vector<std::string> rows = dumpPageRows(lines);
  int page = 1;
  // The first page is begun before any row is looked at, so an empty dump still prints a header
  // and the closing lines.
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
  for (std::size_t done = 0; done < rows.size(); ++done) {
    sink.drawText(position, 0, rows[done]);
    ++position;
    if (position > kLastBodyLine) {
      // Cancel is noticed only when a page fills. The return leaves that page begun but not ended,
      // so the caller must abandon the sink.
      if (progress.stopRequested(done, rows.size())) return false;
      nextPage();
    }
  }
  // The closing lines sit at 55 and 56; body text down there would be printed over.
  if (position > kEndRuleLine) nextPage();
  sink.drawText(kEndRuleLine, 0, rule());
  sink.drawText(56, 50, "End of X12 File Printing.");
  sink.endPage();
  return true;
}

std::string dumpText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void printSegmentDump(ui::Port& port, const std::string& filePath, const x12::SegmentTable& table,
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
      // Writing the dump over the file it is read from would lose the file.
      if (shell::sameFile(outputPath, filePath)) {
        port.showMessage("Print X12 File",
                         outputPath + ": is the file being printed; choose another file");
        return;
      }
      break;
    }
    case ui::Destination::Printer:
      // No printer: nothing is printed and nothing is shown.
      sink = beginDumpJob(port);
      if (!sink) return;
      break;
    case ui::Destination::Clipboard:
      break;
  }

  port.showTimedMessage("Print X12 File....", "Printing X12 File ....", std::chrono::seconds(2));
  const std::shared_ptr<x12::TextStore> bytes = x12::readWholeFile(filePath);
  const std::vector<std::string> lines =
      x12::segmentDumpLines(std::string_view(bytes->data(), bytes->size()), table);

  switch (destination) {
    case ui::Destination::Printer:
      printDumpJob(port, *sink, lines, filePath, options);
      break;
    case ui::Destination::File: {
      // The person already agreed to replace the file in the save dialog. A failed write leaves
      // an existing file as it was, and is said.
      const std::string error =
          shell::writeFileAtomically(outputPath, dumpText(lines), shell::ReplaceExisting::Yes);
      if (!error.empty()) port.showMessage("Print X12 File", error);
      break;
    }
    case ui::Destination::Clipboard:
      port.setClipboardText(dumpText(lines));
      break;
    default:
      break;
  }
}

void previewSegmentDump(ui::Port& port, const std::string& filePath, const x12::SegmentTable& table,
                        const SegmentDumpOptions& options) {
  const std::shared_ptr<x12::TextStore> bytes = x12::readWholeFile(filePath);
  if (!bytes) {
    port.showMessage("Print X12 File", filePath + ": the file could not be read");
    return;
  }
  std::unique_ptr<ui::PageSink> sink = beginDumpJob(port);
  if (!sink) return;
  const std::vector<std::string> lines =
      x12::segmentDumpLines(std::string_view(bytes->data(), bytes->size()), table);
  printDumpJob(port, *sink, lines, filePath, options);
}

}  // namespace vellumar::output
