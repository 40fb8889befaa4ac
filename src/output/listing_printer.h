#pragma once
// The listing printer every viewer prints through: lines and a title go to the printer as pages on
// a fixed grid with headers and continuation lines, or whole to a text file or the clipboard.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/print_clock.h"
#include "shell/progress.h"
#include "ui/port.h"

namespace vellumar::output {

struct ListingPrintJob {
  std::vector<std::string> lines;
  // How many lines from the top to print; every line when absent or larger than the list.
  std::optional<std::size_t> lineCount;
  std::string title;
  ui::Orientation orientation = ui::Orientation::Portrait;
  // Frame flag 1: a page header on every page and an "End of" line after the last line.
  bool framed = true;
};

// A framed portrait job of these lines under this title: how the details and listings print.
ListingPrintJob portraitListingJob(std::vector<std::string> lines, std::string_view title);

// Where a page's texts go, in grid lines and columns of the orientation's page grid.
struct PageGeometry {
  ui::PageGrid grid;
  int bodyLimit;         // the last grid line a body line is drawn on
  int pageNumberColumn;  // header texts on the right
  int stampColumn;       // print time and date
  int ruleWidth;         // the "=" rule under the header
  double headerTop;      // the header's small nudge below the top edge, in grid lines
};

// Portrait: 66 x 80, font 60, body to line 56. Landscape: 92 x 120, font 90, body to line 46.
const PageGeometry& pageGeometry(ui::Orientation orientation);

// A text drawn at a grid position; lines may be fractional (the header nudge).
struct PlacedText {
  double line;
  int column;
  std::string text;
  friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct PrintedPage {
  std::vector<PlacedText> texts;
};

struct PageLayout {
  ui::PageGrid grid;
  std::vector<PrintedPage> pages;
};

// A page's body starts two lines down, a header pushes it kHeaderLines further.
inline constexpr int kFirstLine = 2;
inline constexpr int kHeaderLines = 3;
inline constexpr int kBodyColumn = 2;

// CTL394PRTD: the page header's texts (title, page number, print time and date, rule). The body
// starts kHeaderLines below where it would start without a header.
std::vector<PlacedText> pageHeader(ui::Orientation orientation, std::string_view title,
                                   int pageNumber, std::string_view time, std::string_view date);

// The lines a job prints: its line count from the top, never more than it holds.
std::size_t linesToPrint(const ListingPrintJob& job);

// True when the job holds nothing worth printing: no line, or a single line of blanks.
bool isEmptyListing(const ListingPrintJob& job);

// The printed pages of a job, without any port: what the printer and a PDF page sink receive.
PageLayout layoutListing(const ListingPrintJob& job, std::string_view time, std::string_view date);
// The same pages made one at a time and handed to `take` as each is complete, so that a long job
// never holds more than one; false when `take` said stop (false) part way.
bool forEachListingPage(const ListingPrintJob& job, std::string_view time, std::string_view date,
                        const std::function<bool(const PrintedPage&)>& take);
// How many pages the layout of a job has, without laying it out.
std::size_t listingPageCount(const ListingPrintJob& job);

// The file and clipboard form: every line followed by CR LF, no header nor trailer.
std::string listingText(const ListingPrintJob& job);

// Replays a layout into a print job: a page begun and ended for each page, then finish().
void drawLayout(const PageLayout& layout, ui::PageSink& sink);
// The pages alone, with the meter kept up to date and without finish(); false when the meter's
// Cancel stopped it part way.
bool drawLayoutPages(const PageLayout& layout, ui::PageSink& sink, shell::Progress& progress);

enum class PrintStatus {
  Printed,  // pages went to the printer
  WrittenToFile,
  CopiedToClipboard,
  Cancelled,       // Cancel in the destination chooser
  NoDestination,   // the chooser closed without a button
  NoFileChosen,    // the file dialog gave no name
  NothingToPrint,  // the listing is a single empty line
  NoPrinter,
  FileNotWritten,  // the file could not be created or written
  Abandoned,       // Cancel on the meter of a long job: the print job was dropped unfinished
};

struct PrintResult {
  PrintStatus status = PrintStatus::Cancelled;
  std::string path;     // the chosen file, for the file destination
  int errorNumber = 0;  // the system's error number when the file could not be written
  int pageCount = 0;    // pages sent to the printer
};

// CTL394PRTC: asks for the destination with the "Send to:" chooser (CTL394PRTR, the port's
// chooseDestination) and prints the listing there. Failures are not shown to the
// person; a file that cannot be written is traced and reported in the result. A listing of many
// pages prints under the meter, whose Cancel abandons the print job.
PrintResult printListing(ui::Port& port, const ListingPrintJob& job, const PrintClock& clock);

// The title of the two-second "Printing ..." message.
inline constexpr std::string_view kPrintingMessageTitle = "Print Listing....";

}  // namespace vellumar::output
