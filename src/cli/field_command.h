#pragma once
// `vellumar field`: one claim or transaction field of an 837, read by name.

#include <optional>
#include <string>

#include "cli/table_selection.h"

namespace vellumar::cli {

struct FieldOptions {
  std::string file;
  SelectionFlags selection;
  std::string name;
  int item = 1;   // the claim group
  int claim = 1;  // the claim's ordinal within the group
  bool json = false;
};

int runField(const FieldOptions& options);

}  // namespace vellumar::cli
