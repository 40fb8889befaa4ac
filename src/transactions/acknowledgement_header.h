#pragma once
// The header values of a 997/999 or TA1 acknowledgement: control numbers and response codes in
// words, each read from the last segment of its kind in the table's last interchange.

#include <array>
#include <cstddef>
#include <string>

#include "x12/segment_table.h"

namespace vellumar::transactions {

// The `what` numbers of CTL39408AC.
enum class HeaderValue {
  GroupControlNumber = 1,        // AK102
  SetControlNumber = 2,          // AK202
  AcknowledgementText = 3,       // AK501/AK901 in words, with the response it belongs to
  SetErrorText = 4,              // AK502 in words
  InterchangeControlNumber = 5,  // TA101
  InterchangeDate = 6,           // TA102
  InterchangeTime = 7,           // TA103
  InterchangeCode = 8,           // TA104 in words
  InterchangeNote = 9,           // TA105 in words
  AcknowledgementCode = 10,      // AK501/AK901 itself
};

inline constexpr std::string_view kSetResponseSuffix = " (Transaction Set Response)";
inline constexpr std::string_view kGroupResponseSuffix = " (Functional Group Response)";

// Every header value, read in one pass.
class AcknowledgementHeader {
 public:
  const std::string& value(HeaderValue what) const {
    return m_values[static_cast<std::size_t>(what) - 1];
  }
  std::string& value(HeaderValue what) { return m_values[static_cast<std::size_t>(what) - 1]; }

 private:
  std::array<std::string, 10> m_values;
};

// The header of the acknowledgement. When the table holds several interchanges only the last one
// is read, so that no value is ever paired with the values of another interchange.
AcknowledgementHeader readAcknowledgementHeader(const x12::SegmentTable& table);

// CTL39408AC: one header value.
std::string acknowledgementHeaderValue(const x12::SegmentTable& table, HeaderValue what);

}  // namespace vellumar::transactions
