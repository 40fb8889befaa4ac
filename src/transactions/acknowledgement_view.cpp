/*
 * Gathers the header values and the error list of one acknowledgement into a view, and flattens
 * that view into plain text lines. buildAcknowledgementView reads the table; the other two
 * functions work from values already read, so the text form can be made without the table.
 */
#include "transactions/acknowledgement_view.h"

namespace vellumar::transactions {

std::vector<std::string> acknowledgementHeaderLines(const AcknowledgementHeader& header,
                                                    std::size_t errorCount) {
  auto value = [&header](HeaderValue what) -> const std::string& { return header.value(what); };
  // The labels' spellings and blanks are the ones the view has always shown.
  return {
      "Acknowledgement Error Count :  " + std::to_string(errorCount),
      "Interchange Acknowledgment Control Number :  " +
          value(HeaderValue::InterchangeControlNumber),
      "Interchange Acknowledgement Date-Time :  " + value(HeaderValue::InterchangeDate) + " " +
          value(HeaderValue::InterchangeTime),
      "Interchange Acknowledgement Code : " + value(HeaderValue::InterchangeCode),
      "Interchange Acknowledgement Note :  " + value(HeaderValue::InterchangeNote),
      "Group Control Number :  " + value(HeaderValue::GroupControlNumber),
      "Transaction Set Control Number :  " + value(HeaderValue::SetControlNumber),
      "Transaction Set Acknowledgement Code :  " + value(HeaderValue::AcknowledgementText),
      "Transaction Set Error Code :  " + value(HeaderValue::SetErrorText),
  };
}

AcknowledgementView buildAcknowledgementView(const x12::SegmentTable& table) {
  AcknowledgementView view;
  // The order matters: the error list takes its response text from the header, and the first
  // header line prints the error count that the list has worked out.
  view.header = readAcknowledgementHeader(table);
  view.errors = buildErrorList(table, view.header);
  view.headerLines = acknowledgementHeaderLines(view.header, view.errors.errorCount);
  return view;
}

std::vector<std::string> acknowledgementViewText(const AcknowledgementView& view) {
  std::vector<std::string> lines;
  // The 2 stands for the title and the list heading; with nine header lines and the single empty
  // line of an acknowledgement without errors that makes 12.
  lines.reserve(view.headerLines.size() + view.errors.lines.size() + 2);
  lines.emplace_back(kAcknowledgementViewTitle);
  lines.insert(lines.end(), view.headerLines.begin(), view.headerLines.end());
  lines.emplace_back(kErrorListHeading);
  lines.insert(lines.end(), view.errors.lines.begin(), view.errors.lines.end());
  return lines;
}

}  // namespace vellumar::transactions
