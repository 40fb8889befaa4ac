/*
 * Reads the title and free-form lines of a text message from a segment table. Each reader makes
 * its own pass over the rows and keeps nothing between calls, so fetching n lines singly costs n
 * scans where the list costs one.
 */
#include "transactions/text_message.h"

namespace vellumar::transactions {

// Every scan stops before the last row, the interchange trailer, as all table scans do.

std::string messageTitle(const x12::SegmentTable& table) {
  std::string title;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    // The scan goes on after a match, so a later MIT replaces the title even when its own is
    // empty.
    if (table.identifier(row) == "MIT") title = table.element(row, 2);
  }
  return title;
}

std::size_t messageCount(const x12::SegmentTable& table) {
  std::size_t count = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (table.identifier(row) == "MSG") ++count;
  }
  return count;
}

std::string messageLine(const x12::SegmentTable& table, std::size_t k) {
  std::size_t seen = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    // The identifier is tested first, so other rows leave seen alone; k = 0 matches nothing, as
    // seen is at least 1 when compared.
    if (table.identifier(row) == "MSG" && ++seen == k) return std::string(table.element(row, 1));
  }
  return {};
}

std::vector<std::string> messageLines(const x12::SegmentTable& table) {
  std::vector<std::string> lines;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (table.identifier(row) == "MSG") lines.emplace_back(table.element(row, 1));
  }
  return lines;
}

std::vector<std::string> textMessageViewLines(std::string_view title) {
  return {std::string(kMessageTitleLabel), std::string(kMessageTitleIndent) + std::string(title)};
}

}  // namespace vellumar::transactions
