#pragma once
// The lines in which validation results are shown: one per error, one per set's verdict, the same
// on the command line and in the desktop's list of errors.

#include <string>

#include "validation/validation_error.h"

namespace vellumar::validation {

// "row 17: set 0021, segment 15 NM1 (loop 2010BA), element NM109, code 8, value '...': text";
// parts without a value are left out.
std::string errorLine(const ValidationError& error, const SetResult* set);

// "set 0021 (837, interchange 1, set 1): accepted" or "...: rejected, 3 errors".
std::string verdictLine(const SetResult& set);

}  // namespace vellumar::validation
