#pragma once
// What the command line needs from the program around it: the PDF page sink, and the report
// documents' PDF writer, which the desktop layer lends when the program is built with it.

#include <functional>
#include <memory>
#include <string>

#include "shell/safe_file.h"
#include "ui/port.h"

namespace vellumar::cli {

// Opens a PDF print job on `path`; nullptr when the file cannot be created. `failed` is told one
// line naming the file and the system's error whenever the PDF cannot be written, then or later.
using PdfSinkFactory = std::function<std::unique_ptr<ui::PageSink>(
    const std::string& path, ui::Orientation orientation, const ui::PageGrid& grid,
    shell::ReplaceExisting replace, std::function<void(const std::string& error)> failed)>;

// Opens a PDF document for the report writer on `path`; nullptr when it cannot be made.
using PdfDocumentFactory = std::function<std::unique_ptr<ui::PdfDocument>(const std::string& path)>;

struct Services {
  PdfSinkFactory makePdfSink;          // empty: --print-to is not available
  PdfDocumentFactory makePdfDocument;  // empty: reports cannot be written as PDF
};

}  // namespace vellumar::cli
