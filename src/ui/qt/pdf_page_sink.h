#pragma once
// Listings printed into a PDF file on the same page grid as the printer (the command line's
// --print-to OUT.pdf). The interface carries no Qt types so the command line can take it as is.

#include <functional>
#include <memory>
#include <string>

#include "shell/safe_file.h"
#include "ui/port.h"

namespace vellumar::ui::qt {

// Told one line naming the file and the system's error when the PDF cannot be written.
using PdfFailure = std::function<void(const std::string& error)>;

// A sink that writes a letter-size PDF at finish(), through a temporary file beside the
// destination that replaces it only once the whole document was written; nullptr (a trace line,
// and `failed` told) when the file cannot be created. Makes a windowless QGuiApplication when the
// program has none.
std::unique_ptr<PageSink> makePdfPageSink(
    const std::string& path, Orientation orientation, const PageGrid& grid,
    shell::ReplaceExisting replace = shell::ReplaceExisting::Yes, PdfFailure failed = {});

}  // namespace vellumar::ui::qt
