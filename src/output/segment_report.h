#pragma once
// The segment viewer's output modes: the table's view-2 lines as plain text, HTML or RTF for the
// report documents, or written onto PDF pages.

#include <string>

#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::output {

enum class SegmentOutputMode {
  Text = 100,  // each line followed by CR LF
  Html = 101,  // each line followed by "<BR>"
  Rtf = 102,   // each line followed by "\par " and CR LF
  Pdf = 103,   // lines written onto the PDF document's pages
  None = 109,  // nothing
};

// True for the modes above; any other mode opens the viewer's window.
bool isSegmentOutputMode(int mode);

// CTLD39420 called with an output mode: the view-2 lines of every row but the last, in the
// mode's form; HTML and RTF lines are escaped so segment text shows as written. Mode 103 writes to
// `pdf` (when given) and returns empty text, as do mode 109 and every mode in batch mode 1.
std::string segmentViewerOutput(const x12::SegmentTable& table, int mode, int batchMode,
                                ui::PdfDocument* pdf = nullptr);

}  // namespace vellumar::output
