/*
 * Builds the text lines of a 270 or 271 listing, each kept twice: plain in lines and prefixed in
 * displayLines. buildEligibilityListing asks for the loop count first; with loops present it
 * writes one name line per loop and returns. Without loops, a request gets one fixed line, and a
 * response gets two lines about its reject reason.
 */
#include "transactions/eligibility_listing.h"

#include "transactions/eligibility_fields.h"
#include "transactions/hierarchy_search.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kNameWidth = 32;

// A 271 line also carries the three amount columns that eligibility never fills.
void appendEmptyAmounts(std::string& line) {
  // With the name padded to 32 characters, the amounts start at offsets 32, 42 and 52; padTo never
  // cuts, so a longer name shifts them right.
  line += ".00";
  padTo(line, 42);
  line += ".00";
  padTo(line, 52);
  line += ".00";
}

void addNumbered(EligibilityListing& listing, std::size_t k, std::string line) {
  // The prefixed copy is built first, because the move below gives the text away.
  listing.displayLines.push_back(std::to_string(k) + " " + line);
  listing.lines.push_back(std::move(line));
}

void addUnnumbered(EligibilityListing& listing, std::string line) {
  listing.displayLines.push_back("  " + line);
  listing.lines.push_back(std::move(line));
}

}  // namespace

bool isEligibilityRequest(std::string_view setIdentifier) {
  return x12::beginsWith(setIdentifier, "270");
}

std::string subscriberName(HierarchyItems& items, std::size_t loop) {
  // SUBLNAME, SUBMI and SUBFNAME all read the loop's first NM1*IL: found once.
  const x12::SegmentTable& table = items.table();
  // A missing NM1*IL gives row 0, which valueAt reads as empty, so the name becomes a single
  // blank. NM1*IL*1*DOE*JOHN*A gives "DOE A. JOHN".
  const std::size_t row = findSegment(table, items.itemRows(loop), {"NM1", "IL", {}, {}});
  std::string name(valueAt(table, row, 3));
  name += ' ';
  const std::string_view initial = valueAt(table, row, 5);
  if (!isBlank(initial)) name.append(initial).append(". ");
  name += valueAt(table, row, 4);
  return name;
}

EligibilityListing buildEligibilityListing(HierarchyItems& items, std::string_view setIdentifier) {
  EligibilityListing listing;
  const bool request = isEligibilityRequest(setIdentifier);
  listing.loopCount = subscriberLoopCount(items);
  for (std::size_t k = 1; k <= listing.loopCount; ++k) {
    std::string line = subscriberName(items, k);
    padTo(line, kNameWidth);
    if (!request) appendEmptyAmounts(line);
    addNumbered(listing, k, std::move(line));
  }
  if (listing.loopCount > 0) return listing;

  if (request) {
    addNumbered(listing, 1, std::string(kNoRequestsDetected));
    return listing;
  }
  const std::string code = fileLevelField(items, "REQVALREJECTREASONCODE");
  if (!isBlank(code)) {
    addUnnumbered(listing, "Reject Reason = " + code);
    addUnnumbered(listing, "  " + fileLevelField(items, "REQVALREJECTREASONDESC"));
  } else {
    addUnnumbered(listing, std::string(kRejectReasonCodeBlank));
    addUnnumbered(listing, {});
  }
  return listing;
}

}  // namespace vellumar::transactions
