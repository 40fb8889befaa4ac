#pragma once
// The words of a 997/999 acknowledgement's error codes: segment errors, element errors and the
// transaction set's response code, looked up by exact code.

#include <string_view>

namespace vellumar::x12 {

// AK304/IK304: why a segment was rejected; "" for a code without a text.
std::string_view segmentErrorText(std::string_view code);

// AK403/IK403: why a data element was rejected; "" for a code without a text.
std::string_view elementErrorText(std::string_view code);

// AK502: the transaction set's syntax error; "" for a code without a text.
std::string_view setErrorText(std::string_view code);

}  // namespace vellumar::x12
