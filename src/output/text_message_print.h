#pragma once
// The printed "X12 864 Report" (CTL394PRTG): the message lines of an 864 from the top of the
// page, 46 to a page, and a footer naming the file and the print time on every page.

#include <string>
#include <string_view>
#include <vector>

#include "output/listing_printer.h"
#include "output/page_print.h"
#include "output/print_clock.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::output {

inline constexpr int kReportFirstLine = 1;
inline constexpr int kReportLinesPerPage = 46;
inline constexpr int kReportFooterLine = 47;

// "End of 864 Report.", the file and the print date and time.
std::string textMessageFooter(std::string_view filePath, std::string_view time,
                              std::string_view date);

// The report's pages: landscape on the 66 x 80 grid. Lines that would reach the footer go on to
// a new page, and every page carries the footer; with no line it is one page with the footer.
PageLayout layoutTextMessageReport(const std::vector<std::string>& lines, std::string_view filePath,
                                   std::string_view time, std::string_view date);

// CTL394PRTG: prints the message lines of `table`, loaded from `filePath`; nothing without a
// printer.
PagePrintResult printTextMessageReport(ui::Port& port, const std::string& filePath,
                                       const x12::SegmentTable& table, const PrintClock& clock);

}  // namespace vellumar::output
