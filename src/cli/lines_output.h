#pragma once
// A lines presenter as the command line prints it: the pass heading, the window's title, its
// header, its lines and the text under them; or the same as one JSON object.

#include <string>

#include "app/lines_presenter.h"
#include "cli/output.h"

namespace vellumar::cli {

void writeLines(Output& out, const app::LinesPresenter& presenter, const std::string& heading,
                bool json);

}  // namespace vellumar::cli
