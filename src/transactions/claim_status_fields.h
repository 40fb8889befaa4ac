#pragma once
// The 277 field accessors: claim-status values of one response (a subscriber HL and its rows)
// read by name, at claim level and for its service lines.

#include <cstddef>
#include <string>
#include <string_view>

#include "transactions/hierarchy_items.h"
#include "transactions/hierarchy_search.h"

namespace vellumar::transactions {

// How a 277 field turns the element it reads into its value.
enum class StatusForm : unsigned char {
  AsWritten,
  Date,            // CCYYMMDD as MM/DD/CCYY
  Amount,          // ".00" when there is no point
  CategoryText,    // statusCategoryText
  StatusCodeText,  // statusCodeText
  EntityText,      // entityDescription
  Payer,           // the response's information source: its NM1*PR before the response
};

// One row of the claim-level catalogue.
struct StatusField {
  std::string_view name;
  SegmentPath path;
  int element = 0;
  int component = 0;
  StatusForm form = StatusForm::AsWritten;
};

// The first catalogue row that `name` begins with; nullptr when none does.
const StatusField* findStatusField(std::string_view name);

// CTL39410AB: the claim-level field of response k; empty for an unknown name or response.
std::string claimStatusField(HierarchyItems& items, std::size_t response, std::string_view name);
std::string claimStatusField(HierarchyItems& items, std::size_t response, const StatusField& field);

// CTL39410AD: SERVICELINEREVENUECODE n, SERVICELINEPAYAMT n, SERVICELINEAMT n and
// SERVICELINECODE n: SVC04, SVC03, SVC02 and SVC01 component 2 of the n-th SVC of response k.
std::string serviceLineField(HierarchyItems& items, std::size_t response, std::string_view name);

// CTL39410O: the SVC rows of response k.
std::size_t serviceLineCount(HierarchyItems& items, std::size_t response);

// CTL39410AA: the number of responses (HL rows whose HL03 begins with "22").
inline std::size_t responseCount(HierarchyItems& items) {
  return items.subscriberLoopCount();
}

}  // namespace vellumar::transactions
