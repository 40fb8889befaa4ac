#pragma once
// `vellumar view`: what the desktop shows for each set the load flow would offer.

#include <string>

#include "cli/services.h"
#include "cli/table_selection.h"

namespace vellumar::cli {

struct ViewOptions {
  std::string file;
  SelectionFlags selection;
  bool json = false;
  std::string printTo;  // a PDF path, or empty
};

int runView(const ViewOptions& options, const Services& services);

}  // namespace vellumar::cli
