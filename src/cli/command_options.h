#pragma once
// Every option a command can take, filled by the parser and read by the command that declared it.

#include <cstddef>
#include <string>

#include "cli/cli_port.h"

namespace vellumar::cli {

struct CommandOptions {
  std::string file;
  Answers answers;  // --interchange, --set, --merge, --non-standard, --yes, --print-to
  bool json = false;
  int view = -1;  // -1: the window's first view
  std::string fieldName;
  std::size_t item = 1;
  bool itemGiven = false;
  std::size_t claim = 1;
  std::size_t line = 1;  // a service line (835 field)
  std::string acknowledgement;
  std::string output;
  bool dump = false;
  std::size_t segment = 0;  // hl7: the segment to view, 0 for the viewer's list
  bool strict = false;      // deidentify: mask beyond the designed list
  std::string kind;         // print-all: "sheet" or "eob"
};

}  // namespace vellumar::cli
