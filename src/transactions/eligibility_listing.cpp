#include "transactions/eligibility_listing.h"

#include "transactions/eligibility_fields.h"
#include "transactions/hierarchy_search.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kNameWidth = 32;

// A 271 line also carries the three amount columns that eligibility never fills.
std::string withEmptyAmounts(std::string line) {
  line = padded(std::move(line) + ".00", 42);
  line = padded(std::move(line) + ".00", 52);
  return line + ".00";
}

void addNumbered(EligibilityListing& listing, std::size_t k, std::string line) {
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
  std::string name = subscriberLoopField(items, loop, "SUBLNAME") + " ";
  const std::string initial = subscriberLoopField(items, loop, "SUBMI");
  if (!isBlank(initial)) name += initial + ". ";
  return name + subscriberLoopField(items, loop, "SUBFNAME");
}

EligibilityListing buildEligibilityListing(HierarchyItems& items, std::string_view setIdentifier) {
  EligibilityListing listing;
  const bool request = isEligibilityRequest(setIdentifier);
  listing.loopCount = subscriberLoopCount(items);
  for (std::size_t k = 1; k <= listing.loopCount; ++k) {
    std::string line = padded(subscriberName(items, k), kNameWidth);
    addNumbered(listing, k, request ? std::move(line) : withEmptyAmounts(std::move(line)));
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
