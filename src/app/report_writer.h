#pragma once
// The report writer behind the remittance listing's "Format" (CTL394RPTA): the format chooser, the
// output file, the document written safely in one piece, and its opening in a viewer (CTL394RPTB).

#include <optional>
#include <string>
#include <string_view>

#include "output/print_clock.h"
#include "output/report_document.h"
#include "shell/app_state.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

struct ReportRequest {
  // The caller's run mode; from 100 on (an output run) no format is chosen and nothing written.
  int runMode = 0;
  // Up to three comma-separated parts; the second, when not empty, is the output file.
  std::string outputParts;
  // The generation stamp's clock; nullptr: the local time in the program-wide date format.
  const output::PrintClock* clock = nullptr;
};

// CTL394RPTA: switches the program-wide date format to YYYY/MM/DD, asks for the format and the
// file, writes the document of the table's segments and opens it. Returns the status text ("" when
// nothing was written). A document that cannot be written is said so, never reported as complete.
std::string writeReport(ui::Port& port, const x12::SegmentTable& table,
                        shell::DateFormat& dateFormat, const ReportRequest& request);

// The same without the chooser: writes `format` to `file` (asked when empty). Used by the command
// line, which names the format as a flag.
std::string writeReportAs(ui::Port& port, const x12::SegmentTable& table,
                          shell::DateFormat& dateFormat, output::ReportFormat format,
                          const std::string& file, const output::PrintClock* clock);

// CTL394RPTB: the text document in the text editor, HTML in the browser, RTF and PDF with their
// associated viewer. When none can be started the trace gets the file name + " is Ready.".
void openReport(ui::Port& port, const std::string& file, output::ReportFormat format);

// CTLD39417: the chooser's answer as a format; absent for Cancel or a closed chooser.
std::optional<output::ReportFormat> chooseReportFormat(ui::Port& port);

}  // namespace vellumar::app
