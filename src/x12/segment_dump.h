#pragma once
// The 80-column segment dump of an X12 file: its numbered lines with the error notes of the table.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app_state.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

// The time and date a page header shows, already formatted.
struct PrintStamp {
  std::string time;
  std::string date;
};
using PrintStampSource = std::function<PrintStamp()>;

// The local time as hours:minutes:seconds and today's date in the program-wide format.
PrintStamp currentPrintStamp(shell::DateFormat format = shell::DateFormat::MonthDayYear);

// The file's bytes cut into dump lines: line feeds and (unless it is the terminator) carriage
// returns are dropped; a line ends after the terminator or with the 80th byte read since the
// previous line ended, dropped bytes included. Bytes left at the end form a last line.
std::vector<std::string> splitDumpLines(std::string_view bytes, char terminator);

// The dump lines numbered as printed, with the error note lines of table row L - 1 under line L.
std::vector<std::string> numberDumpLines(const std::vector<std::string>& lines,
                                         const SegmentTable& table);

// Both steps: the lines the dump prints for a file's bytes.
std::vector<std::string> segmentDumpLines(std::string_view bytes, const SegmentTable& table);

inline constexpr std::string_view kDumpTitle =
    "ANSI X12 837 File Printing (80 column segment dump)";

}  // namespace vellumar::x12
