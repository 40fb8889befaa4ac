#include "app/workbench_claim_lines.h"

#include <array>
#include <string_view>

namespace vellumar::app {

namespace {

// What ends a claim: the next claim, the next hierarchical level (837) or header number (835),
// the provider adjustments (835) and the set's trailer.
constexpr std::array<std::string_view, 3> kEndsOfClaim837 = {"CLM", "HL", "SE"};
constexpr std::array<std::string_view, 4> kEndsOfPayment835 = {"CLP", "LX", "PLB", "SE"};

template <std::size_t N>
bool isOneOf(std::string_view identifier, const std::array<std::string_view, N>& identifiers) {
  for (std::string_view one : identifiers) {
    if (identifier == one) return true;
  }
  return false;
}

}  // namespace

std::optional<RowRange> claimRowsAt(const x12::SegmentTable& table, std::size_t row) {
  if (row < 1 || row > table.rowCount()) return std::nullopt;
  // Back to the claim's first segment, never past its set's header.
  std::size_t first = row;
  while (first >= 1) {
    const std::string_view identifier = table.identifier(first);
    if (identifier == "CLM" || identifier == "CLP") break;
    if (identifier == "ST" || identifier == "ISA" || identifier == "GS") return std::nullopt;
    --first;
  }
  if (first == 0) return std::nullopt;
  const bool payment = table.identifier(first) == "CLP";
  std::size_t last = first;
  while (last < table.rowCount()) {
    const std::string_view next = table.identifier(last + 1);
    if (payment ? isOneOf(next, kEndsOfPayment835) : isOneOf(next, kEndsOfClaim837)) break;
    if (next == "GE" || next == "IEA" || next == "ST") break;
    ++last;
  }
  if (row > last) return std::nullopt;
  return RowRange{first, last};
}

std::string segmentsText(const x12::SegmentTable& table, const RowRange& rows) {
  std::string text;
  for (std::size_t row = rows.first; row <= rows.last; ++row) {
    text += table.text(row);
    text += table.delimiters().segmentTerminator;
    text += '\n';
  }
  return text;
}

}  // namespace vellumar::app
