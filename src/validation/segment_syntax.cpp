#include "validation/segment_syntax.h"

#include <string>

namespace vellumar::validation {

bool isSegmentIdentifier(std::string_view identifier) {
  if (identifier.size() < 2 || identifier.size() > 3) return false;
  if (identifier[0] < 'A' || identifier[0] > 'Z') return false;
  for (char c : identifier) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void addIdentifierErrors(const x12::SegmentTable& table, SetResult& set) {
  for (std::size_t row = set.stRow; row <= set.lastRow; ++row) {
    const std::string_view id = table.identifier(row);
    if (isSegmentIdentifier(id)) continue;
    ValidationError error;
    error.level = ErrorLevel::Segment;
    error.row = row;
    error.position = row - set.stRow + 1;
    error.segment = std::string(id);
    error.code = "1";
    error.value = std::string(table.text(row).substr(0, 20));
    error.text = id.empty() ? "A segment has no identifier (no element separator follows it)"
                            : "'" + std::string(id) + "' is not a segment identifier";
    set.errors.push_back(std::move(error));
  }
}

}  // namespace vellumar::validation
