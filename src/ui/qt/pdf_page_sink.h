#pragma once
// Listings printed into a PDF file on the same page grid as the printer (the command line's
// --print-to OUT.pdf). The interface carries no Qt types so the command line can take it as is.

#include <memory>
#include <string>

#include "ui/port.h"

namespace vellumar::ui::qt {

// A sink that writes a letter-size PDF at finish(); nullptr (and a trace line) when the file cannot
// be created. Makes a windowless QGuiApplication when the program has none.
std::unique_ptr<PageSink> makePdfPageSink(const std::string& path, Orientation orientation,
                                          const PageGrid& grid);

}  // namespace vellumar::ui::qt
