#pragma once
// The words of 997/999 and TA1 acknowledgement codes: segment, element and set errors, response
// codes and interchange notes, looked up by exact code.

#include <string_view>

namespace vellumar::x12 {

// AK304/IK304: why a segment was rejected; "" for a code without a text.
std::string_view segmentErrorText(std::string_view code);

// AK403/IK403: why a data element was rejected; "" for a code without a text.
std::string_view elementErrorText(std::string_view code);

// AK502: the transaction set's syntax error; "" for a code without a text.
std::string_view setErrorText(std::string_view code);

// AK501/AK901: the acknowledgement code ("A" "Accepted" ...); "" for a code without a text.
std::string_view acknowledgementCodeText(std::string_view code);

// TA104: the interchange acknowledgement code ("A", "E", "R"); "" for any other code.
std::string_view interchangeAcknowledgementText(std::string_view code);

// TA105: the interchange note ("000" "No Error" ...); "" for a code without a text.
std::string_view interchangeNoteText(std::string_view code);

}  // namespace vellumar::x12
