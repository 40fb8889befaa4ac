#pragma once
// Printing the 80-column segment dump: paged on the printer's grid with its header, or whole to a
// text file or the clipboard.

#include <string>
#include <string_view>
#include <vector>

#include "shell/progress.h"
#include "ui/port.h"
#include "x12/segment_dump.h"
#include "x12/segment_table.h"

namespace vellumar::output {

// CTL394PRTB: the dump's page header on grid lines 1 to 5.
void drawDumpPageHeader(ui::PageSink& sink, int pageNumber, std::string_view filePath,
                        const x12::PrintStamp& stamp);

// The printed rows of the dump: a numbered line wider than the page goes on over continuation
// rows indented under its text, so no character falls off the grid.
std::vector<std::string> dumpPageRows(const std::vector<std::string>& lines);

// Prints the numbered lines on pages of the dump's grid, body rows from grid line 6 to 58.
void printDumpPages(ui::PageSink& sink, const std::vector<std::string>& lines,
                    std::string_view filePath, const x12::PrintStamp& stamp);
// The pages alone, with the meter kept up to date and without finish(); false when the meter's
// Cancel stopped it part way.
bool drawDumpPages(ui::PageSink& sink, const std::vector<std::string>& lines,
                   std::string_view filePath, const x12::PrintStamp& stamp,
                   shell::Progress& progress);

// The dump as the file destination writes it: every line followed by CR LF.
std::string dumpText(const std::vector<std::string>& lines);

struct SegmentDumpOptions {
  std::string initialDirectory;  // where the destination file dialog opens
  x12::PrintStampSource clock;   // empty: the local time, mm/dd/yy
};

// CTL394PRTA: asks for the destination (CTL394PRTR, the port's chooser) and dumps the file at
// `filePath`, read again rather than taken from the table, to the printer, a file or the
// clipboard; the table supplies the error notes. A dump of many pages prints under the meter,
// whose Cancel abandons the print job.
void printSegmentDump(ui::Port& port, const std::string& filePath, const x12::SegmentTable& table,
                      const SegmentDumpOptions& options = {});

// The same dump straight to a print job, without asking for the destination: the desktop's job
// shows its pages in a preview, from which they are printed.
void previewSegmentDump(ui::Port& port, const std::string& filePath, const x12::SegmentTable& table,
                        const SegmentDumpOptions& options = {});

}  // namespace vellumar::output
