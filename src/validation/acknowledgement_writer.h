#pragma once
// The acknowledgement a receiver would send for validated sets: a 999 (005010X231A1) for groups
// of version 5010 and later, a 997 for earlier ones, in an interchange of its own addressed back
// to the sender.

#include <cstddef>
#include <string>
#include <vector>

#include "validation/validation_error.h"
#include "x12/delimiters.h"

namespace vellumar::validation {

// What the writer cannot take from the file: when it is written and its own control numbers.
struct AcknowledgementStamp {
  std::string date = "20000101";       // CCYYMMDD
  std::string time = "0000";           // HHMM
  std::size_t interchangeControl = 1;  // ISA13 of the first interchange; the next ones follow
  std::size_t groupControl = 1;        // GS06 of the first group written
};

// The stamp of now, in local time.
AcknowledgementStamp stampOfNow();

// One interchange for each interchange holding a chosen set (`chosen`: indexes into report.sets,
// ascending), one functional group of 999s and one of 997s as needed, and in it one set for each
// acknowledged group (AK1) with an AK2 and its IK3/IK4 (AK3/AK4) and IK5 (AK5) for each chosen set
// of it, and the AK9. A TA1 answers an interchange whose own envelope is in error. Sets outside any
// functional group cannot be acknowledged and are left out. "" when nothing can be answered.
std::string writeAcknowledgement(const ValidationReport& report,
                                 const std::vector<std::size_t>& chosen,
                                 const x12::Delimiters& delimiters,
                                 const AcknowledgementStamp& stamp);

}  // namespace vellumar::validation
