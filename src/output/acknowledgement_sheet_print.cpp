/*
 * Lays out an acknowledgement's error lines as pages of placed texts and passes them on for
 * printing. layoutDataSheet starts each page with dataSheetHeader, fills it with list lines and
 * closes it with a footer line; printDataSheet does so only if the file is there.
 */
#include "output/acknowledgement_sheet_print.h"

#include <filesystem>

namespace vellumar::output {
namespace {

constexpr ui::PageGrid kSheetGrid{66, 80, 60};
constexpr int kStampColumn = 52;
constexpr int kContinuedColumn = 60;
constexpr int kEndColumn = 36;
constexpr int kErrorCountLine = 3;
constexpr int kFirstHeaderLine = 5;

// Padding to three places keeps the digits aligned: page 7 has two spaces before it. Longer
// numbers are not cut.
std::string pageNumberText(int pageNumber) {
  std::string digits = std::to_string(pageNumber);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  return "      Page :" + digits;
}

bool fileIsThere(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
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
  for (std::size_t i = 1; i < view.headerLines.size(); ++i) {
    texts.push_back({static_cast<double>(line++), kBodyColumn, view.headerLines[i]});
  }
  return texts;
}

PageLayout layoutDataSheet(const transactions::AcknowledgementView& view, std::string_view time,
                           std::string_view date) {
  PageLayout layout{kSheetGrid, {}};
  auto beginPage = [&] {
    // The page is added first because its number is the new page count.
    layout.pages.emplace_back();
    layout.pages.back().texts =
        dataSheetHeader(view, static_cast<int>(layout.pages.size()), time, date);
  };
  auto draw = [&](int line, int column, std::string text) {
    layout.pages.back().texts.push_back({static_cast<double>(line), column, std::move(text)});
  };

  beginPage();
  int onPage = 0;
  for (const std::string& line : view.errors.errorLines) {
    if (onPage == kDataSheetLinesPerPage) {
      draw(kDataSheetFooterLine, kContinuedColumn, "Continued.");
      beginPage();
      onPage = 0;
    }
    draw(kDataSheetFirstListLine + onPage++, kBodyColumn, line);
  }
  draw(kDataSheetFooterLine, kEndColumn, std::string(kDataSheetEnd));
  return layout;
}

PagePrintResult printDataSheet(ui::Port& port, const std::string& filePath,
                               const transactions::AcknowledgementView& view,
                               const PrintClock& clock) {
  // Only the file's existence matters here; the printed content comes from the view.
  if (!fileIsThere(filePath)) return {PagePrintStatus::NoFile, 0};
  const PageLayout layout = layoutDataSheet(view, clock.timeText(), clock.dateText());
  return printPages(port,
                    {"Preview X12 997 Data Sheet.", ui::Orientation::Portrait,
                     "Print X12 997 Data Sheet ....", "Printing X12 997 Data Sheet ...."},
                    layout);
}

}  // namespace vellumar::output
