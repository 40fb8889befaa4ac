#pragma once
// The checks of one placed segment's elements against its definition in the guide: usage, data
// type, length, codes, composites, repeats, the segment's syntax rules and too many elements.

#include <cstddef>
#include <vector>

#include "guides/guide.h"
#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

struct ElementCheckContext {
  const x12::SegmentTable& table;
  bool implementationCodes;
  char repetitionSeparator;
};

// Appends the element errors of `row` (placed at `segment`, in `loop`) to `errors`; `position` is
// the row's position in its set.
void checkElements(const ElementCheckContext& context, std::size_t row, std::size_t position,
                   const guides::SegmentDef& segment, std::string_view loop,
                   std::vector<ValidationError>& errors);

}  // namespace vellumar::validation
