#pragma once
// The workbench's element pane of one segment: each element (and each component of a composite)
// with its reference designator, name, value, the meaning of a coded value, what validation said
// of it, and where its bytes lie in the segment's text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "guides/guide.h"
#include "validation/validation_error.h"
#include "x12/delimiters.h"

namespace vellumar::app {

struct WorkbenchElement {
  std::string ref;   // NM109, CLM05-01; "NM1" for the segment itself, "NM1-09" without a guide
  std::string name;  // from the guide; empty without one
  std::string value;
  std::string meaning;     // of a coded value; empty when nothing is known
  std::string message;     // validation's texts for it, one a line
  int position = 0;        // in the segment, from 1; 0 for the segment's own line
  int component = 0;       // in its composite, from 1; 0 for none
  int depth = 0;           // how far it is indented under the element holding it
  std::size_t offset = 0;  // of the value in the segment's text
  std::size_t length = 0;
};

// The lines of the pane: the segment itself first (its name, validation's texts of the segment),
// then its elements in order. `segment` is the guide's node of it (kNoNode: none); `errors` are
// the validation errors of the row.
std::vector<WorkbenchElement> workbenchElements(
    std::string_view text, const x12::Delimiters& delimiters, guides::NodeId segment,
    const std::vector<validation::ValidationError>& errors);

}  // namespace vellumar::app
