/*
 * Turns the message lines of an 864 into positioned page texts and prints them. The layout is
 * worked out in full first, with no port involved, and only then handed to the page printer.
 */
#include "output/text_message_print.h"

#include "transactions/text_message.h"

namespace vellumar::output {
namespace {

constexpr ui::PageGrid kReportGrid{66, 80, 60};
// Body lines run from 1 to 46, so the footer at 47 follows directly; changing one constant alone
// stops the build.
static_assert(kReportFirstLine + kReportLinesPerPage == kReportFooterLine);

}  // namespace

// The time comes before the date in the parameters but after it in the text.
std::string textMessageFooter(std::string_view filePath, std::string_view time,
                              std::string_view date) {
  std::string footer = "End of 864 Report.     File:";
  footer += filePath;
  footer += "     Printed:";
  footer += date;
  footer += ' ';
  footer += time;
  return footer;
}

PageLayout layoutTextMessageReport(const std::vector<std::string>& lines, std::string_view filePath,
                                   std::string_view time, std::string_view date) {
  PageLayout layout{kReportGrid, {}};
  const std::string footer = textMessageFooter(filePath, time, date);
  std::size_t next = 0;
  // The body runs before the test, so an empty message still gets its footer page. 46 lines fill
  // one page exactly; a 47th starts a second.
  do {
    PrintedPage& page = layout.pages.emplace_back();
    for (int line = kReportFirstLine;
         line < kReportFirstLine + kReportLinesPerPage && next < lines.size(); ++line) {
      page.texts.push_back({static_cast<double>(line), kBodyColumn, lines[next++]});
    }
    page.texts.push_back({kReportFooterLine, kBodyColumn, footer});
  } while (next < lines.size());
  return layout;
}

PagePrintResult printTextMessageReport(ui::Port& port, const std::string& filePath,
                                       const x12::SegmentTable& table, const PrintClock& clock) {
  const PageLayout layout = layoutTextMessageReport(transactions::messageLines(table), filePath,
                                                    clock.timeText(), clock.dateText());
  return printPages(port,
                    {"Preview X12 864 Report", ui::Orientation::Landscape,
                     "Print X12 864 Report....", "Printing X12 864 Report ...."},
                    layout);
}

}  // namespace vellumar::output
