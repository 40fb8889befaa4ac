#pragma once
// The checks every segment gets, known guide or not: an identifier X12 can have, right after
// the previous segment's terminator, and no empty elements at its end.

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// Two or three upper-case letters or digits, beginning with a letter.
bool isSegmentIdentifier(std::string_view identifier);

// Adds an error for every segment of `set` whose identifier X12 cannot have, that has blanks
// before its identifier, or that ends with a separator.
void addIdentifierErrors(const x12::SegmentTable& table, SetResult& set);

}  // namespace vellumar::validation
