/*
 * Builds the text lines that show claim status responses in a list. buildClaimStatusListing counts
 * the responses, then makes one line per response with either claimStatusColumnsLine or
 * claimStatusLine, depending on whether configured columns are in use. Both read their values from
 * the shared HierarchyItems through claimStatusField. claimStatusDisplayText is separate: it puts
 * the response number in front of a finished line.
 */
#include "transactions/claim_status_listing.h"

#include "transactions/claim_status_fields.h"
#include "transactions/hierarchy_search.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kLineWidth = 42;

// The fields a default line reads, looked up once.
struct LineFields {
  // These lookups are dereferenced unchecked, so a name used here must exist in the status field
  // table.
  const StatusField& subscriberLast = *findStatusField("SUBLNAME");
  const StatusField& subscriberFirst = *findStatusField("SUBFNAME");
  const StatusField& subscriberMiddle = *findStatusField("SUBMI");
  const StatusField& patientLast = *findStatusField("PATLNAME");
  const StatusField& patientFirst = *findStatusField("PATFNAME");
  const StatusField& patientMiddle = *findStatusField("PATMI");
  const StatusField& totalAmount = *findStatusField("CLAIMTOTALAMOUNT");
};

const LineFields& lineFields() {
  // Built on the first call and kept until the program ends, so the references returned stay
  // valid.
  static const LineFields fields;
  return fields;
}

std::string nameAndAmount(HierarchyItems& items, std::size_t response, const std::string& last,
                          const StatusField& first, const StatusField& middle) {
  const LineFields& fields = lineFields();
  std::string line = last;
  line += ' ';
  line += claimStatusField(items, response, first);
  line += ' ';
  const std::string initial = claimStatusField(items, response, middle);
  // The period belongs to the initial, so a blank middle name leaves no stray period.
  if (!isBlank(initial)) line += initial + ".";
  padTo(line, kNameWidth);
  line += claimStatusField(items, response, fields.totalAmount);
  padTo(line, kLineWidth);
  return line;
}

}  // namespace

std::string claimStatusLine(HierarchyItems& items, std::size_t response) {
  const LineFields& fields = lineFields();
  const std::string subscriber = claimStatusField(items, response, fields.subscriberLast);
  // This tests for empty, not blank: a last name made of blanks still selects the subscriber.
  if (!subscriber.empty()) {
    return nameAndAmount(items, response, subscriber, fields.subscriberFirst,
                         fields.subscriberMiddle);
  }
  const std::string patient = claimStatusField(items, response, fields.patientLast);
  if (!patient.empty()) {
    return nameAndAmount(items, response, patient, fields.patientFirst, fields.patientMiddle);
  }
  return std::string(kHealthLevelError);
}

std::string claimStatusColumnsLine(HierarchyItems& items, std::size_t response,
                                   const ListingColumns& columns) {
  return columnsLine(
      columns, [&](std::string_view name) { return claimStatusField(items, response, name); });
}

std::string claimStatusDisplayText(std::size_t k, std::string_view line) {
  // With k = 7 the text is "7", four blanks, the separating blank and then the line, which starts
  // at offset 6.
  std::string text = std::to_string(k);
  padTo(text, 5);
  text += ' ';
  text += line;
  return text;
}

ClaimStatusListing buildClaimStatusListing(HierarchyItems& items, const ListingColumns& columns) {
  ClaimStatusListing listing;
  listing.responseCount = responseCount(items);
  if (listing.responseCount == 0) {
    // The message is a line but not a response, so responseCount stays 0 while lines holds one
    // entry.
    listing.lines.emplace_back(kNoResponseDetected);
    return listing;
  }
  listing.lines.reserve(listing.responseCount);
  const bool configured = columns.inUse();
  // Responses are numbered from 1, so response k ends up at lines[k - 1].
  for (std::size_t k = 1; k <= listing.responseCount; ++k) {
    listing.lines.push_back(configured ? claimStatusColumnsLine(items, k, columns)
                                       : claimStatusLine(items, k));
  }
  return listing;
}

}  // namespace vellumar::transactions
