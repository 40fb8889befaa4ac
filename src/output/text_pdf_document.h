#pragma once
// Report PDFs (PDFOPEN, PDFNEWPAGE, PDFATSAY, PDFCLOSE) written with no toolkit: text placed in
// points from the page's bottom-left corner, in the standard Courier faces.

#include <memory>
#include <string>

#include "ui/port.h"

namespace vellumar::output {

// A document written through the safe writer: the destination is replaced only by a complete
// file at close(). When `path` cannot be written, close() fails and failure() says why, with the
// system's reason. Each page is written as the next begins, so a long report holds one page.
std::unique_ptr<ui::PdfDocument> makeTextPdfDocument(const std::string& path);

}  // namespace vellumar::output
