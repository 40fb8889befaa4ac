#pragma once
// The envelope check's findings (trailers, counts, control numbers, HL numbering) and the fixed
// layout of the interchange header, as validation errors with the codes of an acknowledgement.

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

#include <utility>
#include <vector>

// The envelope problems of a file's table: those of a set with the set's index in the report,
// the others (groups, interchanges, segments outside sets) apart.
struct EnvelopeFindings {
  std::vector<std::pair<std::size_t, ValidationError>> setErrors;
  std::vector<ValidationError> envelopeErrors;
};

// Every envelope problem of `table` (the file's own table), placed by `report` (made by
// frameReport from the same table), which is only read: the sets may be checked meanwhile.
EnvelopeFindings findEnvelopeErrors(const x12::SegmentTable& table, const ValidationReport& report);

// The same added to the set, group or interchange each belongs to.
void addEnvelopeErrors(const x12::SegmentTable& table, ValidationReport& report);

}  // namespace vellumar::validation
