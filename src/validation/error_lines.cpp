/*
 * Joins the filled fields of an error or a set into one line of text, from the general (row, set)
 * to the particular (element, code, value).
 */
#include "validation/error_lines.h"

namespace vellumar::validation {

std::string errorLine(const ValidationError& error, const SetResult* set) {
  std::string line = "row " + std::to_string(error.row) + ": ";
  // Without a set the identifier follows the row directly, as in "row 1: ISA, element ISA13, code
  // 018". A position of 0 means none was given.
  if (set != nullptr) {
    line += "set " + set->control;
    if (error.position != 0) line += ", segment " + std::to_string(error.position);
    line += " ";
  }
  line += error.segment.empty() ? std::string("(no identifier)") : error.segment;
  if (!error.loop.empty()) line += " (loop " + error.loop + ")";
  if (!error.element.empty()) line += ", element " + error.element;
  line += ", code " + error.code;
  if (!error.value.empty()) line += ", value '" + error.value + "'";
  line += ": " + error.text;
  return line;
}

std::string verdictLine(const SetResult& set) {
  std::string line = "set " + set.control + " (" + set.setId + ", interchange " +
                     std::to_string(set.interchange) + ", set " + std::to_string(set.set) + "): ";
  if (set.accepted()) return line + "accepted";
  const std::size_t count = set.errors.size();
  // The singular is kept for exactly one: "1 error", but "2 errors".
  return line + "rejected, " + std::to_string(count) + (count == 1 ? " error" : " errors");
}

}  // namespace vellumar::validation
