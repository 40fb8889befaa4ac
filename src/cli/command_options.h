#pragma once
// Every option a command can take, filled by the parser and read by the command that declared it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_port.h"
#include "x12/table_numbers.h"

namespace vellumar::cli {

// map: the type and the flags that answer the map wizard's questions.
struct MapFlags {
  std::string type;
  std::vector<std::string> include, exclude;  // question words; "all" for every other one
  std::optional<int> serviceLines, segments, elements, claimAdjustments, providerAdjustments,
      adjustmentSegments, adjustmentOccurrences;
};

// hl7: the message list, one message (and one of its segments) or a field path's values.
struct Hl7Choices {
  bool messages = false;
  std::size_t message = 0;  // from 1; 0 for none
  std::size_t segment = 0;  // within the message, from 1; 0 for every segment
  std::string path;         // --get PID-5.1
};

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
  std::size_t row = 0;      // explain: the one row to explain, 0 for every row
  Hl7Choices hl7;           // hl7: --messages, --message, --segment, --get
  bool strict = false;      // deidentify: mask beyond the standard list
  std::string kind;         // print-all: "sheet" or "eob"; fields: "print", "totals", "fields"
  std::string format;       // report: "text", "html", "rtf" or "pdf"
  std::string mapFile;      // fields: the map file to read instead of the current folder's
  MapFlags map;

  // The flags' plain numbers as what they number.
  x12::ItemNumber itemNumber() const { return x12::ItemNumber(item); }
  x12::ClaimNumber claimNumber() const { return x12::ClaimNumber(claim); }
  x12::ServiceLineNumber lineNumber() const { return x12::ServiceLineNumber(line); }
};

}  // namespace vellumar::cli
