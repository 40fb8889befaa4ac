#include "transactions/acknowledgement_header.h"

#include "x12/acknowledgement_codes.h"

namespace vellumar::transactions {
namespace {

// The first row of the last interchange; rows ahead of any ISA count as one interchange.
std::size_t lastInterchangeStart(const x12::SegmentTable& table) {
  std::size_t start = 1;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    if (table.identifier(row) == "ISA") start = row;
  }
  return start;
}

// A code outside the table is shown as it stands, so a response such as "P" (partially
// accepted) still reads as what it is rather than borrowing the words of an earlier response.
std::string responseText(std::string_view code, std::string_view suffix) {
  std::string_view words = x12::acknowledgementCodeText(code);
  std::string text(words.empty() ? code : words);
  text += suffix;
  return text;
}

}  // namespace

AcknowledgementHeader readAcknowledgementHeader(const x12::SegmentTable& table) {
  AcknowledgementHeader header;
  auto set = [&header](HeaderValue what, std::string_view value) {
    header.value(what).assign(value);
  };
  for (std::size_t row = lastInterchangeStart(table); row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (id == "AK1") {
      set(HeaderValue::GroupControlNumber, table.element(row, 2));
    } else if (id == "AK2") {
      set(HeaderValue::SetControlNumber, table.element(row, 2));
    } else if (id == "AK5" || id == "IK5" || id == "AK9") {
      // A 999's IK5 is its set response, read as a 997's AK5.
      const std::string_view code = table.element(row, 1);
      const bool setResponse = id != "AK9";
      set(HeaderValue::AcknowledgementCode, code);
      set(HeaderValue::AcknowledgementText,
          responseText(code, setResponse ? kSetResponseSuffix : kGroupResponseSuffix));
      // The error belongs to the last set response alone: an accepted set shows none.
      if (setResponse) set(HeaderValue::SetErrorText, x12::setErrorText(table.element(row, 2)));
    } else if (id == "TA1") {
      set(HeaderValue::InterchangeControlNumber, table.element(row, 1));
      set(HeaderValue::InterchangeDate, table.element(row, 2));
      set(HeaderValue::InterchangeTime, table.element(row, 3));
      set(HeaderValue::InterchangeCode, x12::interchangeAcknowledgementText(table.element(row, 4)));
      set(HeaderValue::InterchangeNote, x12::interchangeNoteText(table.element(row, 5)));
    }
  }
  return header;
}

std::string acknowledgementHeaderValue(const x12::SegmentTable& table, HeaderValue what) {
  return readAcknowledgementHeader(table).value(what);
}

}  // namespace vellumar::transactions
