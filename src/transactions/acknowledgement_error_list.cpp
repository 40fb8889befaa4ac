/*
 * Turns the error items of a 997/999 into sentences for a dialog and a data sheet. buildErrorList
 * finds the items once, then walks them twice: first to put the response text ahead of the errors,
 * then to word each item, where AK3/IK3 starts a numbered entry and AK4/IK4 adds to the entry
 * above it. The second walk fills errorLines, which are then copied behind the response lines.
 */
#include "transactions/acknowledgement_error_list.h"

#include "transactions/acknowledgement_items.h"

namespace vellumar::transactions {
namespace {

bool isAcknowledgementSegment(std::string_view id) {
  return id == "AK1" || id == "AK2" || id == "AK5" || id == "AK9" || opensErrorItem(id);
}

// Whether the item's last acknowledgement segment is a set or group response (in a well-formed
// file only the last item ends that way).
bool endsWithResponse(const x12::SegmentTable& table, const ErrorItemRows& item) {
  // Rows of other kinds do not change the result: an item of AK4, AK5, AK9, SE and GE ends with
  // AK9, so it counts as a response.
  std::string_view last;
  for (std::size_t row = item.first; row <= item.last; ++row) {
    const std::string_view id = table.identifier(row);
    if (isAcknowledgementSegment(id)) last = id;
  }
  return last == "AK5" || last == "AK9";
}

void appendSegmentError(const x12::SegmentTable& table, const ErrorItemRows& item,
                        std::size_t number, std::vector<std::string>& lines) {
  lines.push_back(std::to_string(number) + ") In Segment " +
                  errorItemValue(table, item, ItemValue::SegmentPosition) + ", Loop " +
                  errorItemValue(table, item, ItemValue::LoopId) + ", the " +
                  errorItemValue(table, item, ItemValue::SegmentId));
  lines.push_back("   " + errorItemValue(table, item, ItemValue::SegmentErrorText) + ".");
}

void appendElementError(const x12::SegmentTable& table, const ErrorItemRows& item,
                        std::vector<std::string>& lines) {
  lines.push_back("   - Within this segment, element " +
                  errorItemValue(table, item, ItemValue::ElementPosition));
  lines.push_back("     which is element " +
                  errorItemValue(table, item, ItemValue::ElementReference) +
                  " of the transaction,");
  lines.push_back("     has " + errorItemValue(table, item, ItemValue::ElementErrorText) + ".");
  lines.emplace_back();
}

}  // namespace

AcknowledgementErrorList buildErrorList(const x12::SegmentTable& table,
                                        const AcknowledgementHeader& header) {
  AcknowledgementErrorList list;
  const std::vector<ErrorItemRows> items = findErrorItems(table);
  if (items.empty()) {
    list.lines.emplace_back();
    return list;
  }
  for (const ErrorItemRows& item : items) {
    if (!endsWithResponse(table, item)) continue;
    list.lines.push_back(header.value(HeaderValue::AcknowledgementText));
    list.lines.emplace_back();
  }
  for (const ErrorItemRows& item : items) {
    const std::string_view opener = table.identifier(item.first);
    if (opener == "AK3" || opener == "IK3") {
      // Incremented before use, so the first entry reads 1) and the final count equals the last
      // number printed: AK3, AK4, AK4, AK3 gives entries 1 and 2.
      appendSegmentError(table, item, ++list.errorCount, list.errorLines);
    } else {
      appendElementError(table, item, list.errorLines);
    }
  }
  list.lines.insert(list.lines.end(), list.errorLines.begin(), list.errorLines.end());
  return list;
}

}  // namespace vellumar::transactions
