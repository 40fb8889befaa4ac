#pragma once
// What the command line needs from the program around it: the core has no PDF writer of its own,
// so the desktop layer lends one when the program is built with it.

#include <functional>
#include <memory>
#include <string>

#include "ui/port.h"

namespace vellumar::cli {

using PdfSinkFactory = std::function<std::unique_ptr<ui::PageSink>(
    const std::string& path, ui::Orientation orientation, const ui::PageGrid& grid)>;

struct Services {
  PdfSinkFactory makePdfSink;  // empty: --print-to is not available
};

}  // namespace vellumar::cli
