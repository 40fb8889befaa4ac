#include "claims837/acknowledgement_marking.h"

#include <optional>

#include "shell/trace.h"
#include "x12/acknowledgement_codes.h"
#include "x12/elements.h"
#include "x12/file_loader.h"

namespace vellumar::claims837 {
namespace {

using x12::beginsWith;

// The ST of the acknowledged set is position 1 and sits on row 3, after ISA and GS.
constexpr std::size_t kRowsBeforeSet = 2;

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The 837 row an acknowledged segment position points at, when it lies in the table.
std::optional<std::size_t> rowOfPosition(std::string_view position, std::size_t rowCount) {
  position = trimBlanks(position);
  if (position.empty() || position.size() > 18) return std::nullopt;
  std::size_t value = 0;
  for (char c : position) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  if (value == 0) return std::nullopt;
  const std::size_t row = value + kRowsBeforeSet;
  if (row > rowCount) return std::nullopt;
  return row;
}

std::optional<x12::SegmentTable> readAcknowledgement(const std::string& path) {
  if (path.empty()) return std::nullopt;
  x12::LoadedFile loaded = x12::loadX12File(path);
  if (loaded.status != x12::LoadStatus::Loaded) return std::nullopt;
  return std::move(loaded.table);
}

}  // namespace

std::string groupControlNumber(const x12::SegmentTable& claims) {
  for (std::size_t row = claims.rowCount(); row >= 1; --row) {
    if (beginsWith(claims.identifier(row), "GS")) return std::string(claims.element(row, 6));
  }
  return {};
}

bool markAcknowledgement(const x12::SegmentTable& acknowledgement, x12::SegmentTable& claims,
                         std::string_view groupControlNumber) {
  const char subElement = acknowledgement.delimiters().subElementSeparator;
  bool matched = false;
  std::optional<std::size_t> markedRow;  // the row of the last AK3/IK3 position
  for (std::size_t row = 1; row <= acknowledgement.rowCount(); ++row) {
    const std::string_view id = acknowledgement.identifier(row);
    if (beginsWith(id, "AK1")) {
      matched = beginsWith(groupControlNumber, acknowledgement.element(row, 2));
      continue;
    }
    if (beginsWith(id, "AK2")) {
      if (beginsWith(groupControlNumber, acknowledgement.element(row, 2))) matched = true;
      continue;
    }
    if (!matched) continue;
    if (beginsWith(id, "AK3") || beginsWith(id, "IK3")) {
      markedRow = rowOfPosition(acknowledgement.element(row, 2), claims.rowCount());
      if (!markedRow) continue;
      const std::string_view text = x12::segmentErrorText(acknowledgement.element(row, 4));
      if (!text.empty()) claims.setSegmentErrorNote(*markedRow, std::string(text));
    } else if (beginsWith(id, "AK4") || beginsWith(id, "IK4")) {
      if (!markedRow) continue;
      const std::string_view text = x12::elementErrorText(acknowledgement.element(row, 3));
      if (!text.empty()) claims.setElementErrorNote(*markedRow, std::string(text));
    } else if (beginsWith(id, "CTX")) {
      if (!markedRow) continue;
      const std::string_view context = acknowledgement.element(row, 1);
      std::string note(claims.segmentErrorNote(*markedRow));
      note += ' ';
      note += x12::element(context, 0, subElement);
      note += ' ';
      note += x12::element(context, 1, subElement);
      claims.setSegmentErrorNote(*markedRow, std::move(note));
    }
  }
  return matched;
}

std::string acknowledgementSummary(const x12::SegmentTable& acknowledgement,
                                   std::string_view groupControlNumber) {
  std::string summary;
  bool matched = false;
  for (std::size_t row = 1; row <= acknowledgement.rowCount(); ++row) {
    const std::string_view id = acknowledgement.identifier(row);
    // An absent element is empty text, which every control number begins with.
    if (beginsWith(id, "AK1")) {
      matched = beginsWith(groupControlNumber, acknowledgement.element(row, 2));
    } else if (beginsWith(id, "AK2")) {
      matched = beginsWith(groupControlNumber, acknowledgement.element(row, 3));
    } else if (matched && beginsWith(id, "AK5")) {
      const std::string_view code = acknowledgement.element(row, 2);
      if (!code.empty()) summary = x12::setErrorText(code);
    }
  }
  return summary;
}

std::string batchNotFoundLine(std::string_view groupControlNumber) {
  return "The 997/999 for batch " + std::string(groupControlNumber) +
         " was not found in this file.";
}

bool markAcknowledgementFile(const std::string& path, x12::SegmentTable& claims) {
  std::optional<x12::SegmentTable> acknowledgement = readAcknowledgement(path);
  if (!acknowledgement) {
    shell::trace(batchNotFoundLine("?"));
    return false;
  }
  const std::string batch = groupControlNumber(claims);
  const bool matched = markAcknowledgement(*acknowledgement, claims, batch);
  if (!matched) shell::trace(batchNotFoundLine(batch));
  return matched;
}

std::string acknowledgementSummaryFile(const std::string& path, const x12::SegmentTable& claims) {
  std::optional<x12::SegmentTable> acknowledgement = readAcknowledgement(path);
  if (!acknowledgement) return {};
  return acknowledgementSummary(*acknowledgement, groupControlNumber(claims));
}

AcknowledgementLoad loadAcknowledgement(const std::string& path, x12::SegmentTable& claims) {
  AcknowledgementLoad result;
  std::optional<x12::SegmentTable> acknowledgement = readAcknowledgement(path);
  if (!acknowledgement) {
    shell::trace(batchNotFoundLine("?"));
    return result;
  }
  result.read = true;
  const std::string batch = groupControlNumber(claims);
  result.matched = markAcknowledgement(*acknowledgement, claims, batch);
  if (!result.matched) shell::trace(batchNotFoundLine(batch));
  result.summary = acknowledgementSummary(*acknowledgement, batch);
  return result;
}

}  // namespace vellumar::claims837
