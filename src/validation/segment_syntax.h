#pragma once
// The checks every segment gets, known guide or not: an identifier X12 can have.

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// Two or three upper-case letters or digits, beginning with a letter.
bool isSegmentIdentifier(std::string_view identifier);

// Adds an error for every segment of `set` whose identifier X12 cannot have.
void addIdentifierErrors(const x12::SegmentTable& table, SetResult& set);

}  // namespace vellumar::validation
