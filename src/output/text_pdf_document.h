#pragma once
// Report PDFs (PDFOPEN, PDFNEWPAGE, PDFATSAY, PDFCLOSE) written with no toolkit: text placed in
// points from the page's bottom-left corner, in the standard Courier faces.

#include <memory>
#include <string>

#include "ui/port.h"

namespace vellumar::output {

// Opens `path` for writing (created or emptied); nullptr, with a trace line, when it cannot be.
// Each page is written as the next begins, so a long report holds one page.
std::unique_ptr<ui::PdfDocument> makeTextPdfDocument(const std::string& path);

}  // namespace vellumar::output
