/*
 * Turns rows of a segment table into display text: a numbered line per row, a header per view, and
 * a summary of row count and delimiters. displayLine reads a row's notes and text, puts the number
 * column in front and lets the view mode decide what follows. nextViewMode and checkGoTo only
 * compute a new state, which the caller has to store. Rows count from 1.
 */
#include "x12/segment_view.h"

#include <algorithm>

#include "shell/text_helpers.h"
#include "shell/trace.h"
#include "x12/elements.h"
#include "x12/table_search.h"

namespace vellumar::x12 {
namespace {

// Notes of a single character do not count as errors: the views test for more than one.
bool hasNote(std::string_view note) {
  return note.size() > 1;
}

// Text already wider than the column is kept whole, so row numbers of seven digits widen it.
std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string segmentNumberText(const SegmentTable& table, std::size_t row, int viewMode) {
  std::size_t number = row;
  // The emptiness test must come before row 1 is read. With an ISA in row 1, row 3 is numbered 1,
  // but view 5 numbers it 3.
  if (viewMode != 5 && !table.empty() && beginsWith(table.identifier(1), "ISA")) {
    if (row < 3) return std::string(7, ' ');
    number = row - 2;
  }
  return rightAligned(std::to_string(number), 6) + ">";
}

std::string displayLine(const SegmentTable& table, std::size_t row, int viewMode) {
  if (row < 1 || row > table.rowCount()) return {};
  const std::string_view segmentNote = table.segmentErrorNote(row);
  const std::string_view elementNote = table.elementErrorNote(row);
  const std::string_view text = table.text(row);

  std::string line;
  line.reserve(text.size() + 32);
  if (viewMode == 1) {
    if (hasNote(segmentNote)) line += '*';
    if (hasNote(elementNote)) line += '*';
  }
  line += segmentNumberText(table, row, viewMode);

  switch (viewMode) {
    case 1: {
      const std::string_view label = table.loopLabelText(row);
      line += label;
      if (label.size() < 6) line.append(6 - label.size(), ' ');
      // A negative level must not reach the cast, where it would become a huge count; level 3
      // gives "---", and -1 or no level gives no dashes.
      line.append(static_cast<std::size_t>(std::max(0, table.level(row).value_or(0))), '-');
      line += ' ';
      line += text;
      if (hasNote(segmentNote) && hasNote(elementNote)) {
        line += "  Error";
      } else {
        if (hasNote(segmentNote)) line += "  Segment Error";
        if (hasNote(elementNote)) line += "  Element Error";
      }
      break;
    }
    case 2:
      line += " -";
      if (!text.empty()) {
        line += ' ';
        line += text;
      }
      break;
    case 3:
    case 4:
      line += " -";
      line += ' ';
      line += table.identifier(row);
      line += ' ';
      // The note is appended without the hasNote test, so a single-character note shows here
      // although it earns no star in view 1.
      line += viewMode == 3 ? segmentNote : elementNote;
      break;
    default:
      line += " -";
      line += ' ';
      line += text;
      break;
  }
  return line;
}

int nextViewMode(int viewMode) {
  return viewMode >= kLastViewMode ? kFirstViewMode : viewMode + 1;
}

std::string_view viewHeader(int viewMode) {
  switch (viewMode) {
    case 1:
      return "Loop     Segment ID";
    case 2:
      return "Data Segment";
    case 3:
      return "ID   Segment Error Note";
    case 4:
      return "ID   Element Error Note";
    case 5:
      return "Data Segment +2";
    default:
      return "";
  }
}

std::string segmentSummary(std::size_t rowCount, const Delimiters& delimiters) {
  // Going through unsigned char keeps bytes above 127 positive where char is signed; '~' gives
  // 126.
  auto code = [](char c) { return std::to_string(static_cast<unsigned char>(c)); };
  return std::to_string(rowCount) + " Segments\r\n" + "ST=CHR(" +
         code(delimiters.segmentTerminator) + ") " + "DS=CHR(" + code(delimiters.elementSeparator) +
         ") " + "SS=CHR(" + code(delimiters.subElementSeparator) + ") ";
}

SearchResult searchSegments(const SegmentTable& table, std::string_view text,
                            std::size_t startRow) {
  shell::Progress silent;
  return *searchSegments(table, text, startRow, silent);
}

std::size_t checkGoTo(const SegmentTable& table, std::size_t currentRow, long long targetRow) {
  // With 10 rows, 10 is accepted, while 1, 11 and -4 keep the current row.
  if (targetRow >= 2 && static_cast<unsigned long long>(targetRow) <= table.rowCount()) {
    return static_cast<std::size_t>(targetRow);
  }
  return currentRow;
}

}  // namespace vellumar::x12
