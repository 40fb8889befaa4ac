// The 277 batch listing: the default line's variants, configured columns of [X12837VIEWER], the
// numbered display and a file without responses.
#include "transactions/claim_status_listing.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "x12/table_cutting.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// The payer takes HL 1, so a body starts at HL 2 and names 1 as its parent. The segment count in
// the SE is fixed and does not follow the length of the body.
std::string set277(std::string_view body) {
  return isaHeader() + "GS*HN*S*R*20240101*1200*1*X*005010X212~ST*277*0001~" +
         "HL*1**20*1~NM1*PR*2*PAYER~" + std::string(body) + "SE*9*0001~GE*1*1~IEA*1*000000001~";
}

struct LineCase {
  const char* what;
  const char* body;
  const char* line;
};

// The name is padded to 32 characters and the whole line to 42. "MONTGOMERY-WORTHINGTON ALEXANDRA
// Z." is 35 characters long, so nothing is cut: the amount starts right after it and takes fewer
// trailing blanks. The amount is the fourth STC element: 12 becomes 12.00, 75.5 stays as it is and
// a missing one reads .00.
const LineCase kLines[] = {
    {"subscriber with a middle initial", "HL*2*1*22*0~NM1*IL*1*DOE*JOHN*Q~STC*F2:88*1*WQ*150.00~",
     "DOE JOHN Q.                     150.00    "},
    {"subscriber without one, no amount", "HL*2*1*22*0~NM1*IL*1*DOE*JOHN~",
     "DOE JOHN                        .00       "},
    {"a blank middle initial is left out", "HL*2*1*22*0~NM1*IL*1*DOE*JOHN* ~STC*A1:20*1**12~",
     "DOE JOHN                        12.00     "},
    {"the patient when the subscriber has no name",
     "HL*2*1*22*1~HL*3*2*23~NM1*QC*1*ROE*ANN*B~STC*P1:20*1**75.5~",
     "ROE ANN B.                      75.5      "},
    {"a long name pushes the amount on",
     "HL*2*1*22*0~NM1*IL*1*MONTGOMERY-WORTHINGTON*ALEXANDRA*Z~STC*A1*1**9~",
     "MONTGOMERY-WORTHINGTON ALEXANDRA Z.9.00   "},
    {"neither name", "HL*2*1*22*0~TRN*2*X~", " Health Level Error"},
};

TEST(ClaimStatusListing, DefaultLines) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.what);
    const x12::SegmentTable table = tableFrom(set277(c.body));
    HierarchyItems items(table);
    const ClaimStatusListing listing = buildClaimStatusListing(items, ListingColumns{});
    ASSERT_EQ(listing.responseCount, 1u);
    // Stops the test before lines[0] is read from an empty list.
    ASSERT_EQ(listing.lines.size(), 1u);
    EXPECT_EQ(listing.lines[0], c.line);
  }
}

TEST(ClaimStatusListing, NoResponseDetected) {
  const x12::SegmentTable table = tableFrom(set277("HL*2*1*21*0~NM1*41*2*SUBMITTER~"));
  HierarchyItems items(table);
  const ClaimStatusListing listing = buildClaimStatusListing(items, ListingColumns{});
  // The count is 0 although there is one line, the message. Code that needs the number of
  // responses must use responseCount and not the size of lines.
  EXPECT_EQ(listing.responseCount, 0u);
  EXPECT_EQ(listing.lines, std::vector<std::string>{"No Response Detected"});
}

// The second amount is written as 20 and expected as 20.00 in the columns below, while 150.00 is
// already complete and stays unchanged.
const std::string kTwoResponses = set277(
    "HL*2*1*22*0~NM1*IL*1*DOE*JOHN~TRN*2*CLM0001~STC*A1:20*1**150.00~"
    "HL*3*1*22*0~NM1*IL*1*SMITH*ANN~TRN*2*CLM0002~STC*A1:20*1**20~");

struct ColumnsCase {
  const char* what;
  const char* settings;
  const char* first;
  const char* second;
};

// A value longer than its width is cut and followed by a blank: DOE at width 2 gives "DO ". One
// that fits gets no extra blank: CLM0001 at width 7 ends its line, and DOE at width 6 is just
// padded. An unknown name still takes up its width, so in the last case SMIT, its blank and the
// three blanks of NOSUCH put four blanks before ANN.
const ColumnsCase kColumns[] = {
    {"cut to a width, with a blank", "FIELD=SUBLNAME,2\nFIELD=TRACEID,7\n", "DO CLM0001",
     "SM CLM0002"},
    {"padded to a width, without one", "FIELD=SUBLNAME,6\nFIELD=CLAIMTOTALAMOUNT,8\n",
     "DOE   150.00  ", "SMITH 20.00   "},
    {"no width or 0: value and a blank", "FIELD=SUBLNAME\nFIELD=TRACEID,0\n", "DOE CLM0001 ",
     "SMITH CLM0002 "},
    {"an unknown name reads empty", "FIELD=SUBLNAME,4\nFIELD=NOSUCH,3\nFIELD=SUBFNAME\n",
     "DOE    JOHN ", "SMIT    ANN "},
};

TEST(ClaimStatusListing, ConfiguredColumns) {
  const x12::SegmentTable table = tableFrom(kTwoResponses);
  for (const ColumnsCase& c : kColumns) {
    SCOPED_TRACE(c.what);
    HierarchyItems items(table);
    const shell::ConfiguredFieldLists lists =
        shell::configuredFieldLists(std::string("[X12837VIEWER]\n") + c.settings);
    const ClaimStatusListing listing = buildClaimStatusListing(items, listingColumns(lists));
    EXPECT_EQ(listing.lines, (std::vector<std::string>{c.first, c.second}));
  }
}

TEST(ClaimStatusListing, ColumnsNeedAFirstNameOfTwoCharacters) {
  const x12::SegmentTable table = tableFrom(kTwoResponses);
  HierarchyItems items(table);
  // The name X has one character, so the columns count as not in use and the listing falls back to
  // the default line instead of showing an empty column.
  const shell::ConfiguredFieldLists lists =
      shell::configuredFieldLists("[X12837VIEWER]\nFIELD=X,4\n");
  EXPECT_FALSE(listingColumns(lists).inUse());
  const ClaimStatusListing listing = buildClaimStatusListing(items, listingColumns(lists));
  EXPECT_EQ(listing.lines[0], "DOE JOHN                        150.00    ");
}

TEST(ClaimStatusListing, ASetCutFromAFileOfSeveralListsItsOwnSubscribers) {
  const std::string first =
      "ST*277*0001~HL*1**20*1~NM1*PR*2*PAYER~HL*2*1*21*1~HL*3*2*19*1~"
      "HL*4*3*22*0~NM1*IL*1*DOE*JOHN~STC*A1:20*1**10~SE*8*0001~";
  const std::string second =
      "ST*277*0002~HL*1**20*1~NM1*PR*2*PAYER~HL*2*1*21*1~HL*3*2*19*1~"
      "HL*4*3*22*0~NM1*IL*1*ROE*ANN~STC*A1:20*1**20~"
      "HL*5*3*22*0~NM1*IL*1*POE*EDGAR~STC*A1:20*1**30~SE*11*0002~";
  const x12::SegmentTable whole = tableFrom(isaHeader() + "GS*HN*S*R*20240101*1200*1*X*1~" + first +
                                            second + "GE*2*1~IEA*1*000000001~");
  // Sets are counted from 1, so 2 picks the one with ROE and POE. Both sets use the HL numbers 1
  // to 4, so a lookup that still saw the first set could find DOE under the same number.
  const x12::SegmentTable cut = x12::cutSet(whole, 2);
  HierarchyItems items(cut);
  const ClaimStatusListing listing = buildClaimStatusListing(items, ListingColumns{});
  EXPECT_EQ(listing.lines,
            (std::vector<std::string>{"ROE ANN                         20.00     ",
                                      "POE EDGAR                       30.00     "}));
}

// The number is padded on the right to five characters and a blank follows, so 1 has five blanks
// before the text. A six-digit number is not cut and moves the text one place to the right.
TEST(ClaimStatusListing, DisplayTextNumbersLinesInFiveCharacters) {
  EXPECT_EQ(claimStatusDisplayText(1, "DOE"), "1     DOE");
  EXPECT_EQ(claimStatusDisplayText(12345, "DOE"), "12345 DOE");
  EXPECT_EQ(claimStatusDisplayText(123456, "DOE"), "123456 DOE");
}

}  // namespace
}  // namespace vellumar::transactions
