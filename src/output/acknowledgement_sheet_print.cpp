/*
 * Lays out an acknowledgement as numbered pages of placed texts and hands the finished layout to
 * printPages. layoutDataSheet starts each page with the texts of dataSheetHeader, fills it with
 * error lines and closes it with a footer text. Header and error lines both pass through
 * fittedPieces, so one source line can take several lines on paper, and the page arithmetic counts
 * those pieces. Only printDataSheet touches the file system, the clock and the port.
 */
#include "output/acknowledgement_sheet_print.h"

#include <algorithm>
#include <filesystem>

namespace vellumar::output {
namespace {

constexpr ui::PageGrid kSheetGrid{66, 80, 60};
constexpr int kStampColumn = 52;
constexpr int kContinuedColumn = 60;
constexpr int kEndColumn = 36;
constexpr int kErrorCountLine = 3;
constexpr int kFirstHeaderLine = 5;

// Pads the number to three characters so that it stays right-aligned: 7 becomes two blanks and
// "7", while 1000 is not cut and makes the text one character longer.
std::string pageNumberText(int pageNumber) {
  std::string digits = std::to_string(pageNumber);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  return "      Page :" + digits;
}

// The error_code overload makes a failed lookup count as "not there" instead of throwing.
bool fileIsThere(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

// A text that would run past the page's right edge, in pieces that fit: each break at the last
// blank that fits (a word longer than the room is cut), the pieces after the first set under the
// value that follows a "label : ", so that no character is lost off the page.
struct Piece {
  int column;
  std::string text;
};
std::vector<Piece> fittedPieces(std::string_view text, int column) {
  // The column must not exceed the grid's 80 columns, since a negative difference would turn into
  // a huge unsigned room. Column 10, for example, leaves room for 70 characters.
  const auto room = static_cast<std::size_t>(kSheetGrid.columnsPerPage - column);
  if (text.size() <= room) return {{column, std::string(text)}};
  std::size_t indent = 2;
  if (const std::size_t label = text.find(" : "); label != std::string_view::npos) {
    // For "Name : value" the label is found at 4 and the search from 6 gives an indent of 7, the
    // place of the "v". A label followed only by blanks gives npos, which the next check replaces.
    indent = text.find_first_not_of(' ', label + 2);
  }
  // A deep indent is given up for 2 when it would leave later pieces fewer than 20 columns.
  if (indent == std::string_view::npos || indent + 20 > room) indent = 2;
  std::vector<Piece> pieces;
  std::size_t width = room;
  int at = column;
  while (text.size() > width) {
    // The search includes position `width` itself, because a blank there means the piece before it
    // fits exactly: with width 10, "alpha beta gamma" breaks into "alpha beta" and "gamma". A
    // blank at 0 would give an empty piece and is not used.
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    pieces.push_back({at, std::string(text.substr(0, cut))});
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    at = column + static_cast<int>(indent);
    width = room - indent;
  }
  if (!text.empty()) pieces.push_back({at, std::string(text)});
  return pieces;
}

}  // namespace

std::vector<PlacedText> dataSheetHeader(const transactions::AcknowledgementView& view,
                                        int pageNumber, std::string_view time,
                                        std::string_view date) {
  std::vector<PlacedText> texts{
      {1, kBodyColumn, std::string(kDataSheetTitle)},
      {1, kStampColumn, pageNumberText(pageNumber)},
      {2, kStampColumn, "Print Time : " + std::string(time)},
      {3, kStampColumn, "Print Date : " + std::string(date)},
      {kErrorCountLine, kBodyColumn,
       "Total Error Count = " + std::to_string(view.errors.errorCount)},
  };
  // The dialog's header lines but its first, the error count, which the sheet words its own way.
  int line = kFirstHeaderLine;
  // Starting at 1 also copes with an empty headerLines. An empty header line still yields one
  // empty piece and so keeps its line on the page.
  for (std::size_t i = 1; i < view.headerLines.size(); ++i) {
    for (Piece& piece : fittedPieces(view.headerLines[i], kBodyColumn)) {
      texts.push_back({static_cast<double>(line++), piece.column, std::move(piece.text)});
    }
  }
  return texts;
}

PageLayout layoutDataSheet(const transactions::AcknowledgementView& view, std::string_view time,
                           std::string_view date) {
  PageLayout layout{kSheetGrid, {}};
  // The page is added before its header is built, so pages.size() is already its number, counted
  // from 1.
  auto beginPage = [&] {
    layout.pages.emplace_back();
    layout.pages.back().texts =
        dataSheetHeader(view, static_cast<int>(layout.pages.size()), time, date);
  };
  const auto draw = [&](int line, int column, std::string text) {
    layout.pages.back().texts.push_back({static_cast<double>(line), column, std::move(text)});
  };

  beginPage();
  // A header whose lines had to be wrapped pushes the list down, never under it.
  int lastHeaderLine = kDataSheetFirstListLine - 1;
  for (const PlacedText& text : layout.pages.back().texts) {
    lastHeaderLine = std::max(lastHeaderLine, static_cast<int>(text.line));
  }
  const int firstListLine = lastHeaderLine + 1;
  int onPage = 0;
  for (const std::string& line : view.errors.errorLines) {
    for (Piece& piece : fittedPieces(line, kBodyColumn)) {
      // Tested before drawing, so a new page starts only when a piece is waiting: 29 pieces take
      // one page, 30 take two. A wrapped error line may be split between pages.
      if (onPage == kDataSheetLinesPerPage) {
        // Has to come before beginPage, as draw writes to the last page of the layout.
        draw(kDataSheetFooterLine, kContinuedColumn, "Continued.");
        beginPage();
        onPage = 0;
      }
      draw(firstListLine + onPage++, piece.column, std::move(piece.text));
    }
  }
  draw(kDataSheetFooterLine, kEndColumn, std::string(kDataSheetEnd));
  return layout;
}

PagePrintResult printDataSheet(ui::Port& port, const std::string& filePath,
                               const transactions::AcknowledgementView& view,
                               const PrintClock& clock) {
  if (!fileIsThere(filePath)) return {PagePrintStatus::NoFile, 0};
  // The clock is read once here, so all pages carry the same time and date.
  const PageLayout layout = layoutDataSheet(view, clock.timeText(), clock.dateText());
  return printPages(port,
                    {"Preview X12 997 Data Sheet.", ui::Orientation::Portrait,
                     "Print X12 997 Data Sheet ....", "Printing X12 997 Data Sheet ...."},
                    layout);
}

}  // namespace vellumar::output
