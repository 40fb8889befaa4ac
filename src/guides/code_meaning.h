#pragma once
// What a coded value means: from the program's code lists where one covers the element, else the
// name of the guide's external code set that holds the value.

#include <string_view>

#include "guides/guide.h"

namespace vellumar::guides {

// Empty when nothing is known of the value.
std::string_view codeMeaning(const ElementDef& element, std::string_view value);

// False for an element none of whose values can mean anything: a writer of many rows skips the
// look-up there.
bool mayHaveMeaning(const ElementDef& element);

}  // namespace vellumar::guides
