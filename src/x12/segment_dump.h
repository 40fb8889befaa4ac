#pragma once
// The 80-column segment dump of an X12 file: its numbered lines with error notes, and printing
// them to the printer (paged, with headers), a text file or the clipboard.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app_state.h"
#include "ui/port.h"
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

// CTL394PRTB: the dump's page header on grid lines 1 to 5.
void drawDumpPageHeader(ui::PageSink& sink, int pageNumber, std::string_view filePath,
                        const PrintStamp& stamp);

// Prints the numbered lines on pages of the dump's grid, body lines from grid line 6 to 58.
void printDumpPages(ui::PageSink& sink, const std::vector<std::string>& lines,
                    std::string_view filePath, const PrintStamp& stamp);

struct SegmentDumpOptions {
  std::string initialDirectory;  // where the destination file dialog opens
  PrintStampSource clock;        // empty: the local time, mm/dd/yy
};

// CTL394PRTA: asks for the destination (CTL394PRTR, the port's chooser) and dumps the file at
// `filePath`, read again rather than taken from the table, to the printer, a file or the
// clipboard; the table supplies the error notes.
void printSegmentDump(ui::Port& port, const std::string& filePath, const SegmentTable& table,
                      const SegmentDumpOptions& options = {});

}  // namespace vellumar::x12
