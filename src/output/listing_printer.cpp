#include "output/listing_printer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "output/print_progress.h"
#include "shell/safe_file.h"
#include "shell/text_helpers.h"
#include "shell/trace.h"

namespace vellumar::output {

ListingPrintJob portraitListingJob(std::vector<std::string> lines, std::string_view title) {
  ListingPrintJob job;
  job.lines = std::move(lines);
  job.title = std::string(title);
  return job;
}

namespace {

// The header sits 100 / h printer pixels below the top edge, h being the line height in pixels: a
// nudge of a few pixels whatever the printer. Grid sinks know no pixels, so it is given in lines as
// it comes out on a 300 dpi printer (an 11-inch page of 3300 pixels): 2 pixels of a 50-pixel line
// in portrait (0.04 line), 2.8 pixels of a 35.9-pixel line in landscape (0.078 line).
constexpr double headerNudge(int linesPerPage) {
  const double lineHeight = 3300.0 / linesPerPage;
  return (100.0 / lineHeight) / lineHeight;
}

constexpr int kFooterGap = 3;  // "Continued." and "End of" sit this far below the body limit
constexpr int kContinuedColumn = 60;
constexpr int kEndColumn = 36;

const PageGeometry kPortrait{{66, 80, 60}, 56, 52, 52, 80, headerNudge(66)};
const PageGeometry kLandscape{{92, 120, 90}, 46, 138, 132, 148, headerNudge(92)};

using shell::trimTrailingBlanks;

std::string rightAligned(int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

// Written whole through the safe writer (the save dialog confirmed replacing); the person is not
// told of a failure, the trace and the caller are.
int writeWholeFile(const std::string& path, std::string_view text) {
  shell::AtomicFileWriter file(path, shell::ReplaceExisting::Yes);
  if (file.failed()) {
    const int error = file.errorNumber() != 0 ? file.errorNumber() : EIO;
    shell::trace(path + " <ERROR> FC-Create Write #" + shell::traceErrorNumber(error));
    return error;
  }
  if (file.write(text) && file.commit()) return 0;
  const int error = file.errorNumber() != 0 ? file.errorNumber() : EIO;
  shell::trace("Cfile <ERROR> FC-Fwrite #" + shell::traceErrorNumber(error));
  return error;
}

void drawPage(const PrintedPage& page, ui::PageSink& sink) {
  sink.beginPage();
  for (const PlacedText& placed : page.texts)
    sink.drawText(placed.line, placed.column, placed.text);
  sink.endPage();
}

}  // namespace

const PageGeometry& pageGeometry(ui::Orientation orientation) {
  return orientation == ui::Orientation::Landscape ? kLandscape : kPortrait;
}

std::vector<PlacedText> pageHeader(ui::Orientation orientation, std::string_view title,
                                   int pageNumber, std::string_view time, std::string_view date) {
  const PageGeometry& geometry = pageGeometry(orientation);
  const double top = geometry.headerTop;
  return {
      {top + 2, kBodyColumn, std::string(title)},
      {top + 1, geometry.pageNumberColumn, "      Page :" + rightAligned(pageNumber, 3)},
      {top + 2, geometry.stampColumn, "Print Time : " + std::string(time)},
      {top + 3, geometry.stampColumn, "Print Date : " + std::string(date)},
      {top + 4, 0, std::string(geometry.ruleWidth, '=')},
  };
}

std::size_t linesToPrint(const ListingPrintJob& job) {
  return std::min(job.lineCount.value_or(job.lines.size()), job.lines.size());
}

bool isEmptyListing(const ListingPrintJob& job) {
  const std::size_t count = linesToPrint(job);
  return count == 0 || (count == 1 && trimTrailingBlanks(job.lines.front()).empty());
}

bool forEachListingPage(const ListingPrintJob& job, std::string_view time, std::string_view date,
                        const std::function<bool(const PrintedPage&)>& take) {
  const PageGeometry& geometry = pageGeometry(job.orientation);
  PrintedPage page;
  int pageNumber = 0;
  int line = kFirstLine;

  auto beginPage = [&] {
    ++pageNumber;
    line = kFirstLine;
    page.texts.clear();
    if (job.framed) {
      page.texts = pageHeader(job.orientation, job.title, pageNumber, time, date);
      line += kHeaderLines;
    }
  };
  auto draw = [&](double at, int column, std::string text) {
    page.texts.push_back({at, column, std::move(text)});
  };

  beginPage();
  const std::size_t count = linesToPrint(job);
  for (std::size_t i = 0; i < count; ++i) {
    draw(line, kBodyColumn, job.lines[i]);
    ++line;
    // A full page is closed even after the last line, so a listing that exactly fills its pages
    // ends on a page of its own that carries only the header and the "End of" line.
    if (line > geometry.bodyLimit) {
      draw(geometry.bodyLimit + kFooterGap, kContinuedColumn, "Continued.");
      if (!take(page)) return false;
      beginPage();
    }
  }
  if (job.framed) {
    draw(geometry.bodyLimit + kFooterGap, kEndColumn, "End of " + job.title + ".");
  }
  return take(page);
}

std::size_t listingPageCount(const ListingPrintJob& job) {
  const PageGeometry& geometry = pageGeometry(job.orientation);
  const int firstBodyLine = kFirstLine + (job.framed ? kHeaderLines : 0);
  const int linesPerPage = geometry.bodyLimit - firstBodyLine + 1;
  return linesToPrint(job) / static_cast<std::size_t>(linesPerPage) + 1;
}

PageLayout layoutListing(const ListingPrintJob& job, std::string_view time, std::string_view date) {
  PageLayout layout{pageGeometry(job.orientation).grid, {}};
  forEachListingPage(job, time, date, [&](const PrintedPage& page) {
    layout.pages.push_back(page);
    return true;
  });
  return layout;
}

std::string listingText(const ListingPrintJob& job) {
  const std::size_t count = linesToPrint(job);
  std::size_t size = 0;
  for (std::size_t i = 0; i < count; ++i) size += job.lines[i].size() + 2;
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < count; ++i) {
    text += job.lines[i];
    text += "\r\n";
  }
  return text;
}

void drawLayout(const PageLayout& layout, ui::PageSink& sink) {
  shell::Progress silent;
  drawLayoutPages(layout, sink, silent);
  sink.finish();
}

bool drawLayoutPages(const PageLayout& layout, ui::PageSink& sink, shell::Progress& progress) {
  const std::size_t pages = layout.pages.size();
  for (std::size_t done = 0; done < pages; ++done) {
    if (progress.stopRequested(done, pages)) return false;
    drawPage(layout.pages[done], sink);
  }
  return true;
}

PrintResult printListing(ui::Port& port, const ListingPrintJob& job, const PrintClock& clock) {
  PrintResult result;
  const ui::Destination destination = port.chooseDestination();
  if (destination == ui::Destination::Cancelled) {
    result.status = PrintStatus::Cancelled;
    return result;
  }

  std::optional<std::string> path;
  if (destination == ui::Destination::File) {
    path = port.chooseFileToSave({"Destination File", "*.*", "", "x12data.txt"});
    if (path && path->empty()) path.reset();
    if (path) result.path = *path;
  }

  if (isEmptyListing(job)) {
    result.status = PrintStatus::NothingToPrint;
    return result;
  }

  port.showTimedMessage(kPrintingMessageTitle, "Printing " + job.title + " ....",
                        std::chrono::seconds(2));

  switch (destination) {
    case ui::Destination::Printer: {
      const PageGeometry& geometry = pageGeometry(job.orientation);
      auto sink = port.beginPrintJob("Preview " + job.title + ".", job.orientation, geometry.grid);
      if (!sink) {
        result.status = PrintStatus::NoPrinter;
        return result;
      }
      // One reading for the whole job, so every page of it shows the same print time.
      const std::string time = clock.timeText();
      const std::string date = clock.dateText();
      const std::size_t pages = listingPageCount(job);
      // Each page is laid out only when the one before it has gone to the sink.
      const bool finished =
          runPrintJob(port, *sink, job.title, pages, [&](shell::Progress& progress) {
            std::size_t done = 0;
            return forEachListingPage(job, time, date, [&](const PrintedPage& page) {
              if (progress.stopRequested(done++, pages)) return false;
              drawPage(page, *sink);
              return true;
            });
          });
      if (!finished) {
        result.status = PrintStatus::Abandoned;
        return result;
      }
      result.status = PrintStatus::Printed;
      result.pageCount = static_cast<int>(pages);
      return result;
    }
    case ui::Destination::File:
      if (!path) {
        result.status = PrintStatus::NoFileChosen;
        return result;
      }
      result.errorNumber = writeWholeFile(*path, listingText(job));
      result.status =
          result.errorNumber == 0 ? PrintStatus::WrittenToFile : PrintStatus::FileNotWritten;
      return result;
    case ui::Destination::Clipboard:
      port.setClipboardText(listingText(job));
      result.status = PrintStatus::CopiedToClipboard;
      return result;
    case ui::Destination::Closed:
    case ui::Destination::Cancelled:
      break;
  }
  result.status = PrintStatus::NoDestination;
  return result;
}

}  // namespace vellumar::output
