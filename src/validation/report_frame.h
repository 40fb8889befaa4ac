#pragma once
// The frame of a validation report: every interchange, functional group and transaction set of a
// file's table, with the envelope values an acknowledgement answers, and no errors yet.

#include <cstddef>
#include <optional>

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

inline constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

ValidationReport frameReport(const x12::SegmentTable& table);

// The set whose rows (ST to SE, or to the row before whatever ends it) hold `row`.
std::optional<std::size_t> setHoldingRow(const ValidationReport& report, std::size_t row);

}  // namespace vellumar::validation
