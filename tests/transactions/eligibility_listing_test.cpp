// The eligibility listing's four variants: 271 and 270, with and without subscriber loops, and
// the reject reason of a 271 that holds none.
#include "transactions/eligibility_listing.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Places the body between the payer's NM1 and SE, so it must be empty or end with its own "~". The
// type sets ST alone; the test hands the same type to the listing, and the two have to agree.
std::string setOf(std::string_view type, std::string_view body) {
  return isaHeader() + "GS*HB*S*R*20240101*1200*1*X*005010X279A1~ST*" + std::string(type) +
         "*0001~BHT*0022*11*1*20240101~HL*1**20*1~NM1*PR*2*PAYER*****PI*1~" + std::string(body) +
         "SE*9*0001~GE*1*1~IEA*1*000000001~";
}

// Both subscribers hang under the same receiver, HL 2. The first has an initial and the second has
// none, which covers both name forms: "DOE Q. JOHN" and "ROE RICHARD".
const char* const kTwoSubscribers =
    "HL*2*1*21*1~NM1*1P*2*CLINIC*****XX*1~HL*3*2*22*0~NM1*IL*1*DOE*JOHN*Q***MI*123~"
    "HL*4*2*22*0~NM1*IL*1*ROE*RICHARD~";

// The same listing twice: the bare lines, and the lines as displayed with a prefix.
struct ListingCase {
  const char* what;
  const char* type;
  const char* body;
  std::vector<std::string> lines;
  std::vector<std::string> display;
};

// A display line is the bare line behind its number and a blank, or behind two blanks for reject
// reasons, which are not numbered. An empty second line therefore displays as two blanks, and the
// empty description of code 99, already two blanks, as four. "No Requests Detected" is numbered
// like a subscriber.
const ListingCase kListings[] = {
    {"a 271 with subscriber loops: names and three empty amounts",
     "271",
     kTwoSubscribers,
     {"DOE Q. JOHN                     .00       .00       .00",
      "ROE RICHARD                     .00       .00       .00"},
     {"1 DOE Q. JOHN                     .00       .00       .00",
      "2 ROE RICHARD                     .00       .00       .00"}},
    {"a 270 with subscriber loops: names only",
     "270",
     kTwoSubscribers,
     {"DOE Q. JOHN                     ", "ROE RICHARD                     "},
     {"1 DOE Q. JOHN                     ", "2 ROE RICHARD                     "}},
    {"a 271 without subscriber loops: the reject reason of its AAA",
     "271",
     "AAA*N**72*C~",
     {"Reject Reason = 72", "  Invalid Missing Subscriber Insured ID"},
     {"  Reject Reason = 72", "    Invalid Missing Subscriber Insured ID"}},
    {"a reject reason outside the list has no description",
     "271",
     "AAA*N**99*C~",
     {"Reject Reason = 99", "  "},
     {"  Reject Reason = 99", "    "}},
    {"a 271 without subscriber loops or AAA",
     "271",
     "",
     {"Reject Reason Code Blank ", ""},
     {"  Reject Reason Code Blank ", "  "}},
    {"a 270 without subscriber loops",
     "270",
     "",
     {"No Requests Detected"},
     {"1 No Requests Detected"}},
};

TEST(EligibilityListing, Variants) {
  for (const ListingCase& c : kListings) {
    SCOPED_TRACE(c.what);
    const x12::SegmentTable table = tableFrom(setOf(c.type, c.body));
    HierarchyItems items(table);
    const EligibilityListing listing = buildEligibilityListing(items, c.type);
    // Exact comparison, so the blanks that pad a name at the end of a 270 line matter.
    EXPECT_EQ(listing.lines, c.lines);
    EXPECT_EQ(listing.displayLines, c.display);
  }
}

TEST(EligibilityListing, RequestOrResponseBySetIdentifier) {
  EXPECT_TRUE(isEligibilityRequest("270"));
  EXPECT_FALSE(isEligibilityRequest("271"));
  // An empty identifier counts as a response, not as a request.
  EXPECT_FALSE(isEligibilityRequest(""));
}

}  // namespace
}  // namespace vellumar::transactions
