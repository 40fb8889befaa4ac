#pragma once
// The printed "ANSI X12 997 Acknowledgement Data Sheet" (CTL394PRTE): the acknowledgement's header
// on every page, then its error lines, 29 to a page.

#include <string>
#include <string_view>
#include <vector>

#include "output/listing_printer.h"
#include "output/page_print.h"
#include "output/print_clock.h"
#include "transactions/acknowledgement_view.h"
#include "ui/port.h"

namespace vellumar::output {

inline constexpr std::string_view kDataSheetTitle = "ANSI X12 997 Acknowledgement Data Sheet";
inline constexpr std::string_view kDataSheetEnd = "End of 997 Acknowledgement Data Sheet.";
inline constexpr int kDataSheetFirstListLine = 17;
inline constexpr int kDataSheetLinesPerPage = 29;
inline constexpr int kDataSheetFooterLine = 59;

// CTL394PRTF: the texts of a page's header, page `pageNumber` (from 1).
std::vector<PlacedText> dataSheetHeader(const transactions::AcknowledgementView& view,
                                        int pageNumber, std::string_view time,
                                        std::string_view date);

// The sheet's pages on the portrait 66 x 80 grid. A page breaks only when a line is left to
// print, so a list that exactly fills its pages ends on its last full page.
PageLayout layoutDataSheet(const transactions::AcknowledgementView& view, std::string_view time,
                           std::string_view date);

// CTL394PRTE: prints the sheet of the acknowledgement read from `filePath`; nothing is printed
// when the path is empty or the file is gone, or when there is no printer.
PagePrintResult printDataSheet(ui::Port& port, const std::string& filePath,
                               const transactions::AcknowledgementView& view,
                               const PrintClock& clock);

}  // namespace vellumar::output
