/*
 * Puts the TA1 segments of a table into lines of text. One function tells whether the table holds
 * TA1s and no ST, one describes the envelope from the first ISA, and one writes a block of lines
 * for each TA1. They read only the table and keep nothing between calls, so their order is free.
 */
#include "transactions/interchange_acknowledgement.h"

#include "shell/text_helpers.h"
#include "x12/acknowledgement_codes.h"

namespace vellumar::transactions {

namespace {

using shell::allDigits;

constexpr std::string_view kIndent = "      ";

// TA102 (YYMMDD, or CCYYMMDD as some senders write it) as MM/DD/YY or MM/DD/CCYY and TA103
// (HHMM) as HH:MM; other texts as they stand.
std::string dateTimeText(std::string_view date, std::string_view time) {
  std::string text(date);
  if ((date.size() == 6 || date.size() == 8) && allDigits(date)) {
    // The year is whatever precedes the last four digits. Six digits give 2, so the month starts
    // at 2 and the day at 4; eight give 4, with the month at 4 and the day at 6.
    const std::size_t year = date.size() - 4;
    text = std::string(date.substr(year, 2)) + "/" + std::string(date.substr(year + 2, 2)) + "/" +
           std::string(date.substr(0, year));
  }
  if (time.size() == 4 && allDigits(time)) {
    text += " " + std::string(time.substr(0, 2)) + ":" + std::string(time.substr(2, 2));
  } else if (!time.empty()) {
    text += " " + std::string(time);
  }
  return text;
}

std::string trimmed(std::string_view text) {
  return std::string(shell::trimBlanks(text));
}

std::string withWords(std::string_view code, std::string_view words, std::string_view unknown) {
  // An empty code reads "(none)", while a code without words keeps its own text followed by
  // `unknown`.
  if (code.empty()) return "(none)";
  return std::string(code) + " " + std::string(words.empty() ? unknown : words);
}

}  // namespace

bool holdsOnlyInterchangeAcknowledgements(const x12::SegmentTable& table) {
  bool acknowledgement = false;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    // An ST rules the table out even after a TA1, so a true answer needs the walk to reach the
    // last row.
    if (id == "ST") return false;
    if (id == "TA1") acknowledgement = true;
  }
  return acknowledgement;
}

std::string interchangeEnvelopeLine(const x12::SegmentTable& table) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) != "ISA") continue;
    // ISA elements have a fixed width and are padded with blanks, hence the trimming.
    return "Sender : " + trimmed(table.element(row, 6)) +
           "    Receiver : " + trimmed(table.element(row, 8)) +
           "    Interchange : " + trimmed(table.element(row, 13));
  }
  return {};
}

std::vector<std::string> interchangeAcknowledgementLines(const x12::SegmentTable& table) {
  // Counted in a pass of its own because the first heading already shows the total, as in "1 of
  // 3".
  std::size_t count = 0;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == "TA1") ++count;
  }
  std::vector<std::string> lines;
  std::size_t seen = 0;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) != "TA1") continue;
    // Added before each block but the first, so the text neither starts nor ends with an empty
    // line.
    if (!lines.empty()) lines.emplace_back();
    const std::string_view code = table.element(row, 4);
    const std::string_view note = table.element(row, 5);
    const std::string in(kIndent);
    lines.push_back("Interchange Acknowledgement " + std::to_string(++seen) + " of " +
                    std::to_string(count));
    lines.push_back(in + "Interchange Control Number : " + std::string(table.element(row, 1)));
    lines.push_back(in + "Interchange Date-Time : " +
                    dateTimeText(table.element(row, 2), table.element(row, 3)));
    lines.push_back(in + "Acknowledgement Code : " +
                    withWords(code, x12::interchangeAcknowledgementText(code), "code not listed"));
    lines.push_back(in + "Note Code : " +
                    withWords(note, x12::interchangeNoteText(note), "note code not listed"));
  }
  return lines;
}

}  // namespace vellumar::transactions
