#pragma once
// The checks of one placed segment's elements against its definition in the guide: usage, data
// type, length, codes, composites, repeats, the segment's syntax rules and too many elements.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "guides/guide.h"
#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// R: an optional minus, digits and at most one decimal point; `length` counts the digits.
bool isDecimalNumber(std::string_view value, int& length);

// What the dictionary says of the definitions met so far, so that each is read once: one cache
// for the sets one thread checks.
class ValueRules {
 public:
  ValueRules();
  ~ValueRules();
  ValueRules(const ValueRules&) = delete;
  ValueRules& operator=(const ValueRules&) = delete;

  struct Rule;
  const Rule& of(const guides::ElementDef& def);

 private:
  struct Slot;
  std::unique_ptr<Slot[]> m_slots;
};

struct ElementCheckContext {
  const x12::SegmentTable& table;
  bool implementationCodes;
  char repetitionSeparator;
  ValueRules& rules;
};

// Appends the element errors of `row` (placed at `segment`, in `loop`) to `errors`; `position` is
// the row's position in its set.
void checkElements(const ElementCheckContext& context, std::size_t row, std::size_t position,
                   const guides::SegmentDef& segment, std::string_view loop,
                   std::vector<ValidationError>& errors);

}  // namespace vellumar::validation
