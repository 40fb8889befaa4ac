#pragma once
// PDF documents for the report writers (PDFOPEN, PDFNEWPAGE, PDFATSAY, PDFCLOSE): text placed in
// points from the page's bottom-left corner. The interface carries no Qt types.

#include <memory>
#include <string>

#include "ui/port.h"

namespace vellumar::ui::qt {

// Makes a windowless QGuiApplication when the program has none (the command line).
std::unique_ptr<PdfDocument> makePdfDocument(const std::string& path);

}  // namespace vellumar::ui::qt
