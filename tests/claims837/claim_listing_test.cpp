// Claim groups and listing lines: claim lines, configured columns, error lines, display texts,
// totals and summary, and the search over listing lines.
#include "claims837/claim_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "claims837/claim_detail.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
#include "shell/trace.h"
#include "support/test_support.h"
#include "support/thread_start_failure.h"
#include "ui/scripted_port.h"
#include "x12/item_numbering.h"

namespace vellumar::claims837 {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// set837 reads this string while kThreeGroups is being initialised. Objects at namespace scope in
// one file are initialised in the order they are defined, so this one must stay above
// kThreeGroups.
const std::string kTrailer = "SE*1*0001~GE*1*1234~IEA*1*000000001~";

// Five rows come before the body, so its first segment is row 6: DTP, the twelfth body segment of
// kThreeGroups, is row 17. HL 1 is taken by the level 20 provider, so bodies number their own HL
// segments from 2.
std::string set837(const std::string& body) {
  return isaHeader() + "GS*HC*S*R*20240101*1200*1234*X*005010X222A1~ST*837*0001~" +
         "HL*1**20*1~NM1*85*2*CLINIC~" + body + kTrailer;
}

// Three groups: two claims (100 and 25.5), one of 50.25 without SBR, one of 80 with a DTP on
// row 17.
const std::string kThreeGroups = set837(
    "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN*Q~CLM*A1*100~CLM*A2*25.5~"
    "HL*3*1*22*0~NM1*IL*1*ROE*RICHARD~CLM*B1*50.25~"
    "HL*4*1*22*0~NM1*IL*1*SMITH*ANN~CLM*C1*80~DTP*472*D8*20241301~LX*1~SV1*HC:99213*80~");

// Never cuts: the max keeps a text longer than the width whole, where a plain resize would drop
// its end. Nested calls build the columns of a claim line, the name filled to 32 characters and
// the amount to 42.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Groups are numbered from 1. The set has four HL segments but only three groups, because the
// level 20 HL is not a subscriber. A number past the end falls back to the last group, while 0
// gives no claims.
TEST(ClaimGroups, CountsSubscriberGroupsAndTheirClaims) {
  const x12::SegmentTable table = tableFrom(kThreeGroups);
  ClaimFieldContext context(table);
  EXPECT_EQ(claimGroupCount(table), 3);
  EXPECT_EQ(claimCount(context, 1), 2);
  EXPECT_EQ(claimCount(context, 2), 1);
  EXPECT_EQ(claimCount(context, 3), 1);
  EXPECT_EQ(claimCount(context, 9), 1);  // the last group
  EXPECT_EQ(claimCount(context, 0), 0);
}

// Only a text without a point gets ".00" added, so "100.5" keeps its single decimal and an empty
// amount becomes ".00". The text is not checked for being a number, as "1.2.3" shows.
TEST(ClaimGroups, AmountDisplayForm) {
  EXPECT_EQ(amountDisplayForm("100"), "100.00");
  EXPECT_EQ(amountDisplayForm("100.5"), "100.5");
  EXPECT_EQ(amountDisplayForm(""), ".00");
  EXPECT_EQ(amountDisplayForm("1.2.3"), "1.2.3");
}

// The sum takes the decimals of its most precise amount: 1.5 and 0.125 give 1.625, and 100.00 and
// 50.25 give 150.25. The limit lies in the digits needed. 10000000000000000.00 has 19 and is added
// exactly, whereas 1 plus an amount of 19 decimals needs 20 and yields the message instead.
TEST(ClaimGroups, TotalKeepsTheMostDecimals) {
  struct Case {
    std::vector<std::string> amounts;
    std::string total;
  };
  const Case cases[] = {
      {{"125.5"}, "125.5"},
      {{"100.00", "50.25"}, "150.25"},
      {{"80.00"}, "80.00"},
      {{"1.5", "0.125"}, "1.625"},
      {{"0.1", "0.2"}, "0.3"},  // no binary rounding
      {{"12AB.00"}, "12"},      // the leading numeric part
      {{"-5.00", "2.50"}, "-2.50"},
      {{}, "0"},
      // Many decimals or digits: exact, where floating point gave "-9143.372036854775808".
      {{"1.000000000000001", "0.000000000000001"}, "1.000000000000002"},
      {{"9999999999999999.99", "0.01"}, "10000000000000000.00"},
      {{"123.45678901234567", "1"}, "124.45678901234567"},
      {{"1", "0.1234567890123456789"}, "(too large to add up)"},  // said, not cut
  };
  for (const Case& c : cases) {
    // Sum and decimal places both build up inside the object, so each case needs a fresh one.
    AmountTotal total;
    for (const std::string& amount : c.amounts) total.add(amount);
    EXPECT_EQ(total.text(), c.total) << c.total;
  }
}

// A single claim shows its amount in display form, 80 as 80.00, but a group total adds the amounts
// as they stand in the file: 100 and 25.5 give 125.5, where 100.00 and 25.5 would give 125.50. The
// first character is the SBR code, or a blank when the group has no SBR.
TEST(ClaimListing, ClaimLinesOfSingleAndMultiClaimGroups) {
  const x12::SegmentTable table = tableFrom(kThreeGroups);
  ClaimFieldContext context(table);
  EXPECT_EQ(claimLine(context, 1), padded("P DOE JOHN Q.", 32) + "Total 2 Claims $125.5");
  EXPECT_EQ(claimLine(context, 2), padded(padded(" ROE RICHARD ", 32) + "50.25", 42) + "B1");
  EXPECT_EQ(claimLine(context, 3), padded(padded(" SMITH ANN ", 32) + "80.00", 42) + "C1");
}

TEST(ClaimListing, ClaimLineEdgeCases) {
  // Long enough to overrun both columns: "P ", 40 letters and " JO " make 46 characters, past 32,
  // and "100.00" brings them to 52, past 42, so neither the amount nor the identifier gets any
  // padding.
  const std::string name40(40, 'N');
  const x12::SegmentTable table =
      tableFrom(set837("HL*2*1*22*0~SBR*P*18~NM1*IL*1*" + name40 +
                       "*JO~CLM*LONG*100~"
                       "HL*3*1*22*0~CLM*NONAME*7~"
                       "HL*4*1*22*0~SBR*S*18~NM1*IL*1*EMPTY*GROUP*  ~"));
  ClaimFieldContext context(table);
  // A long name: the amount follows it directly, the identifier directly after the amount.
  EXPECT_EQ(claimLine(context, 1), "P " + name40 + " JO 100.00LONG");
  // No SBR and no name: three blanks first.
  EXPECT_TRUE(claimLine(context, 2).starts_with("   "));
  // The three blanks count towards the 32 of the name column, so amount and identifier still line
  // up with those of named groups.
  EXPECT_EQ(claimLine(context, 2), padded(padded("   ", 32) + "7.00", 42) + "NONAME");
  // No CLM: ".00" and no identifier; a blank middle initial is left out.
  EXPECT_EQ(claimLine(context, 3), padded(padded("S EMPTY GROUP ", 32) + ".00", 42));
}

TEST(ClaimListing, ListingLinesTotalsAndSummary) {
  struct Case {
    const char* name;
    std::string body;
    // One entry for each expected group, so its size also serves as the expected group count. That
    // differs from the claim count: the first case has one group with two claims, the fourth one
    // group with none.
    std::vector<std::string> lineEnds;
    std::string summary;
  };
  const Case cases[] = {
      {"two claims in one group",
       "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN~CLM*A1*100~CLM*A2*25.5~",
       {"Total 2 Claims $125.5"},
       "2 claims with a total of $125.5"},
      {"two single-claim groups",
       "HL*2*1*22*0~NM1*IL*1*A~CLM*A1*100~HL*3*1*22*0~NM1*IL*1*B~CLM*B1*50.25~",
       {"100.00    A1", "50.25     B1"},
       "2 claims with a total of $150.25"},
      {"one claim of 80",
       "HL*2*1*22*0~NM1*IL*1*A~CLM*A1*80~",
       {"80.00     A1"},
       "1 claim with a total of $80.00"},
      {"a group without claims",
       "HL*2*1*22*0~NM1*IL*1*A~",
       {".00       "},
       "0 claims with a total of $0.00"},
      // An amount that is no number still counts with the places its display form shows.
      {"an amount that is no number",
       "HL*2*1*22*0~NM1*IL*1*A~CLM*A1*T~",
       {"T.00      A1"},
       "1 claim with a total of $0.00"},
      {"digits broken off before the point",
       "HL*2*1*22*0~NM1*IL*1*A~CLM*A1*533X.54~",
       {"533X.54   A1"},
       "1 claim with a total of $533.00"},
  };
  for (const Case& c : cases) {
    const x12::SegmentTable table = tableFrom(set837(c.body));
    ClaimFieldContext context(table);
    // Default columns are not in use, so the lines have the standard claim line layout.
    const ClaimListing listing = buildClaimListing(context, ListingColumns{});
    // Must stop the test on a mismatch, since the loop below indexes the lines by the expected
    // count.
    ASSERT_EQ(listing.lines.size(), c.lineEnds.size()) << c.name;
    for (std::size_t i = 0; i < c.lineEnds.size(); ++i) {
      const std::string_view line = listing.lines[i];
      const std::string& end = c.lineEnds[i];
      // A line shorter than the expected end would make the unsigned subtraction below wrap round
      // and substr throw, so the test stops here first.
      ASSERT_GE(line.size(), end.size()) << c.name;
      EXPECT_EQ(line.substr(line.size() - end.size()), end) << c.name;
    }
    EXPECT_EQ(listing.summary, c.summary) << c.name;
    EXPECT_EQ(listing.groupCount, static_cast<int>(c.lineEnds.size())) << c.name;
  }
}

// Built in parts, a listing counts its claim groups as one walk does, also when its item start
// index leaves groups out or is out of order, so that the rows between the parts' groups count.
TEST(ClaimListing, PartsCountTheClaimGroupsAsOneWalkDoes) {
  // Eight groups, numbered 2 to 9, each with one claim whose identifier and amount are its own
  // number. A skipped, repeated or misplaced group therefore changes the lines.
  std::string body;
  for (int k = 2; k <= 9; ++k) {
    const std::string n = std::to_string(k);
    body += "HL*" + n + "*1*22*0~NM1*IL*1*L" + n + "~CLM*C" + n + "*" + n + "~";
  }
  const x12::SegmentTable table = tableFrom(set837(body));
  const std::vector<std::size_t> inOrder = x12::itemStartIndex(table, x12::ItemNumbering::Set);
  ASSERT_EQ(inOrder.size(), 8u);
  std::vector<std::size_t> someLeftOut = inOrder;
  // The end of the range is exclusive: positions 2 and 3 go, which are the third and fourth items,
  // and six entries stay. With 8 parts there are then more parts than entries.
  someLeftOut.erase(someLeftOut.begin() + 2, someLeftOut.begin() + 4);
  std::vector<std::size_t> outOfOrder = inOrder;
  std::swap(outOfOrder[3], outOfOrder[5]);
  for (const auto& [name, index] :
       {std::pair{"in order", inOrder}, std::pair{"two left out", someLeftOut},
        std::pair{"out of order", outOfOrder}}) {
    // The reference is built in one part over the same index. Each build gets a context of its
    // own, so nothing an earlier build may have left in one can hide a difference.
    ClaimFieldContext one(table, index, {});
    const ClaimListing expected = buildClaimListing(one, ListingColumns{}, nullptr, 1);
    for (const unsigned parts : {2U, 3U, 8U}) {
      ClaimFieldContext context(table, index, {});
      const ClaimListing listing = buildClaimListing(context, ListingColumns{}, nullptr, parts);
      EXPECT_EQ(listing.lines, expected.lines) << name << ", " << parts << " parts";
      EXPECT_EQ(listing.summary, expected.summary) << name << ", " << parts << " parts";
      EXPECT_EQ(listing.groupCount, expected.groupCount) << name << ", " << parts << " parts";
    }
  }
}

// Parts whose threads the system refuses are built on the calling thread, in their turn.
TEST(ClaimListing, PartsWithoutAThreadReadAsOneWalk) {
  std::string body;
  for (int k = 2; k <= 40; ++k) {
    const std::string n = std::to_string(k);
    body += "HL*" + n + "*1*22*0~NM1*IL*1*L" + n + "~CLM*C" + n + "*" + n + "~";
  }
  const x12::SegmentTable table = tableFrom(set837(body));
  ClaimFieldContext one(table);
  const ClaimListing expected = buildClaimListing(one, ListingColumns{}, nullptr, 1);
  // With 0 no thread may start, with 1 some parts get a thread and others do not, so results from
  // both sources have to be joined in group order.
  for (const int allowed : {0, 1}) {
    testing::ThreadStartRefusal refusal(allowed);
    ClaimFieldContext context(table);
    const ClaimListing listing = buildClaimListing(context, ListingColumns{}, nullptr, 4);
    // Proves that the build really asked for threads and was turned down. Without this check the
    // comparisons below would also pass if the listing had been built without trying any.
    EXPECT_GT(refusal.refused(), 0);
    EXPECT_EQ(listing.lines, expected.lines) << allowed;
    EXPECT_EQ(listing.summary, expected.summary) << allowed;
  }
}

// Numbers 2 to 2600 make 2599 groups. A cancelled build hands back the flag and no lines, not the
// part finished so far, so callers must look at the flag before using the listing.
TEST(ClaimListing, MeterFollowsTheGroupsAndCancelStopsTheBuilding) {
  std::string body;
  for (int k = 2; k <= 2600; ++k) {
    body += "HL*" + std::to_string(k) + "*1*22*0~NM1*IL*1*A~CLM*C" + std::to_string(k) + "*10~";
  }
  const x12::SegmentTable table = tableFrom(set837(body));
  ClaimFieldContext context(table);
  ui::RecordingMeter meter;
  shell::Progress progress(&meter);
  progress.open("Working", "Please Wait..");
  const ClaimListing built = buildClaimListing(context, ListingColumns{}, &progress);
  EXPECT_FALSE(built.cancelled);
  EXPECT_EQ(built.lines.size(), 2599u);
  EXPECT_FALSE(meter.percents.empty());

  ClaimFieldContext again(table);
  ui::RecordingMeter cancelling;
  // Set before the build starts, so that this meter cancels at once, and used with a fresh context
  // so that the finished build above has no influence.
  cancelling.cancelAfter = 0;
  shell::Progress cancelled(&cancelling);
  cancelled.open("Working", "Please Wait..");
  const ClaimListing stopped = buildClaimListing(again, ListingColumns{}, &cancelled);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_TRUE(stopped.lines.empty());
}

// A listing this long is built in parts at once; it must read exactly as one built group by
// group, whatever the number of parts, its total included: amounts of differing decimals, and
// groups of one and of two claims.
TEST(ClaimListing, LargeListingReadsAsOneBuiltGroupByGroup) {
  // Divisible by none of 2, 3 and 8, so the parts cannot all be of equal size and the uneven split
  // is tested as well.
  constexpr int kGroups = 30001;
  const char* amounts[] = {"10", "0.125", "7.5", "-3.25", "12AB.00", "99.99"};
  std::string body;
  for (int k = 2; k <= kGroups + 1; ++k) {
    const std::string n = std::to_string(k);
    body += "HL*" + n + "*1*22*0~SBR*P*18~NM1*IL*1*LAST" + n + "*FIRST~CLM*C" + n + "*" +
            amounts[k % 6] + "~";
    // Every seventh number gets a second claim with the next amount in the list. For k = 7, which
    // is group 6, the claims are 0.125 and 7.5. As 7 and 6 share no factor, each amount turns up
    // in both places over time.
    if (k % 7 == 0) body += "CLM*D" + n + "*" + amounts[(k + 1) % 6] + "~";
  }
  const x12::SegmentTable table = tableFrom(set837(body));
  // The expected text comes from the functions for single groups and not from buildClaimListing,
  // so the build in one part is checked too and is not merely the yardstick.
  ClaimFieldContext oneByOne(table);
  std::vector<std::string> expected;
  AmountTotal total;
  int claims = 0;
  for (int group = 1; group <= kGroups; ++group) {
    expected.push_back(claimLine(oneByOne, group));
    const GroupAmount amount = groupAmount(oneByOne, group);
    // Claims and amounts are added up apart from the lines, because a line shows only rounded-out
    // text for its own group, while the summary needs the exact total over all of them.
    total.add(amount.amount);
    claims += amount.claims;
  }

  for (const unsigned parts : {0U, 1U, 2U, 3U, 8U}) {
    ClaimFieldContext context(table);
    const ClaimListing listing = buildClaimListing(context, ListingColumns{}, nullptr, parts);
    EXPECT_EQ(listing.lines, expected) << parts << " parts";
    EXPECT_EQ(listing.summary, summaryText(claims, total.text())) << parts << " parts";
  }

  ClaimFieldContext again(table);
  ui::RecordingMeter cancelling;
  cancelling.cancelAfter = 0;
  shell::Progress cancelled(&cancelling);
  cancelled.open("Working", "Please Wait..");
  // The cancel must also get through when the work is split into several parts.
  EXPECT_TRUE(buildClaimListing(again, ListingColumns{}, &cancelled, 4).cancelled);
}

// The list is not empty here: it holds one message line while groupCount is 0, so code that maps
// lines to groups must go by groupCount. The summary is empty too, unlike that of a group without
// claims, which reads "0 claims".
TEST(ClaimListing, NoClaimGroups) {
  const x12::SegmentTable table = tableFrom(set837("NM1*IL*1*NOBODY~"));
  ClaimFieldContext context(table);
  const ClaimListing listing = buildClaimListing(context, ListingColumns{});
  EXPECT_EQ(listing.groupCount, 0);
  EXPECT_EQ(listing.lines, std::vector<std::string>{"No Claims Detected"});
  EXPECT_EQ(listing.summary, "");
  EXPECT_EQ(listing.claimType, "");
}

TEST(ClaimListing, ClaimTypeOfTheLastGroupInUpperCase) {
  const x12::SegmentTable table = tableFrom(kThreeGroups);
  ClaimFieldContext context(table);
  EXPECT_EQ(buildClaimListing(context, ListingColumns{}).claimType, "PROFESSIONAL");
}

TEST(ClaimListing, ConfiguredColumns) {
  // Built by hand because the submitter's NM1 has to stand between ST and the first HL, a place
  // set837 leaves no room for.
  const x12::SegmentTable table = tableFrom(isaHeader() +
                                            "GS*HC*S*R*20240101*1200*1234*X*005010X222A1~"
                                            "ST*837*0001~NM1*41*2*SUBMITTER CO~HL*1**20*1~"
                                            "HL*2*1*22*0~SBR*P*18~NM1*IL*1*DOE*JOHN*Q~"
                                            "CLM*A1*100~CLM*A2*25.5~" +
                                            kTrailer);
  ClaimFieldContext context(table);
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> widths;
    std::string line;
  };
  // Claim fields take the group's last claim, so CLAIMAMT gives 25.5 and not the total of 125.5.
  // In the first case "DOE" fills its 3, "25.5" is padded to 8, and "JOHN" without a width gets
  // one blank.
  const Case cases[] = {
      // Equal to the width: padded, no separating blank; no width: one blank after.
      {{"SUBLNAME", "CLAIMAMT", "SUBFNAME"}, {"3", "8", ""}, "DOE25.5    JOHN "},
      // Longer than the width: cut, then one blank; 0 is no width; the last claim's ID.
      {{"SUBLNAME", "CLAIMID"}, {"2", "0"}, "DO A2 "},
      // Transaction-level names are read for the set.
      {{"SUBMITTERNAME", "SUBLNAME"}, {"14", "5"}, "SUBMITTER CO  DOE  "},
      // A width list shorter than the names: no width.
      {{"SUBLNAME", "SUBFNAME"}, {"5"}, "DOE  JOHN "},
  };
  for (const Case& c : cases) {
    const ListingColumns columns{c.names, c.widths};
    // Columns not in use would make buildClaimListing fall back to the standard claim line, and
    // the comparison with it below would mean nothing.
    ASSERT_TRUE(columns.inUse());
    EXPECT_EQ(configuredColumnsLine(context, 1, columns), c.line);
    EXPECT_EQ(buildClaimListing(context, columns).lines.at(0), c.line);
  }
}

// Only the first name decides: "X" switches the columns off although a valid name follows it.
// Widths stay text all the way from the settings, since an empty one and "0" both stand for no
// width.
TEST(ClaimListing, ColumnsFromTheSettingsAreInUseWhenTheFirstNameIsLongerThanOneCharacter) {
  EXPECT_FALSE(listingColumns(shell::ConfiguredFieldLists{}).inUse());
  EXPECT_FALSE((ListingColumns{{"X", "SUBLNAME"}, {"5", "5"}}.inUse()));
  const shell::ConfiguredFieldLists lists = shell::configuredFieldLists(
      "[X12837VIEWER]\nFIELD=SUBLNAME,10\nFIELD=CLAIMAMT,8\nCOMMAND=0\n");
  const ListingColumns columns = listingColumns(lists);
  EXPECT_TRUE(columns.inUse());
  EXPECT_EQ(columns.names, (std::vector<std::string>{"SUBLNAME", "CLAIMAMT"}));
  EXPECT_EQ(columns.widths, (std::vector<std::string>{"10", "8"}));
}

TEST(ClaimListing, ErrorLines) {
  // Not const, because notes are added after the context is built. The context reads them from
  // this table, so the same one serves before and after.
  x12::SegmentTable table = tableFrom(kThreeGroups);
  // The notes below are set by row number. These checks stop the test if a change to kThreeGroups
  // moves the rows.
  ASSERT_EQ(table.identifier(17), "DTP");
  ASSERT_EQ(table.identifier(10), "CLM");
  ASSERT_EQ(table.identifier(12), "NM1");
  ClaimFieldContext context(table);
  shell::LineStore lines = buildClaimListing(context, ListingColumns{}).lines;

  replaceWithErrorLines(lines, context);
  EXPECT_EQ(lines[0], padded("P DOE JOHN Q.", 32) + "No Errors Noted ");
  EXPECT_EQ(lines[2], padded(" SMITH ANN ", 32) + "No Errors Noted ");

  // The rows belong to groups 3, 1 and 2 in turn. Row 10 has a segment note and row 17 an element
  // note, and each line carries its note's text. Row 12 has both kinds, which gives the combined
  // heading without any text.
  table.setElementErrorNote(17, "Invalid date");
  table.setSegmentErrorNote(10, "Segment has data element errors");
  table.setSegmentErrorNote(12, "Unexpected segment");
  table.setElementErrorNote(12, "Invalid date");
  table.setElementErrorNote(13, "Invalid code value");  // not the group's first noted row
  replaceWithErrorLines(lines, context);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                padded("P DOE JOHN Q.", 32) + "Segment Error Segment has data element errors",
                padded(" ROE RICHARD ", 32) + "Segment/Element Error ",
                padded(" SMITH ANN ", 32) + "Element Error Invalid date",
            }));
  // One group at a time gives the same lines, and kind 1 puts the claim line back.
  replaceLine(lines, context, 3, LineKind::Claim);
  EXPECT_EQ(lines[2], claimLine(context, 3));
  replaceLine(lines, context, 3, LineKind::Error);
  EXPECT_EQ(lines[2], padded(" SMITH ANN ", 32) + "Element Error Invalid date");
  EXPECT_EQ(errorLine(context, 2), lines[1]);
}

// Group 2 has no notes of its own, yet its line ends with the element note of the table's last
// row. While that note is empty the line ends in the blank after "Noted", as the ErrorLines test
// expects.
TEST(ClaimListing, NoErrorsNotedCarriesTheLastRowsElementNote) {
  x12::SegmentTable table = tableFrom(kThreeGroups);
  ClaimFieldContext context(table);
  table.setElementErrorNote(table.rowCount(), "TRAILER");
  EXPECT_EQ(errorLine(context, 2), padded(" ROE RICHARD ", 32) + "No Errors Noted TRAILER");
}

// The number is filled to five characters and one blank follows. A sixth digit is not cut but
// pushes the text to the right, which is why the list needs over 99999 lines.
TEST(ClaimListing, DisplayText) {
  shell::LineStore lines;
  for (int k = 0; k < 123456; ++k) lines.push_back("X");
  EXPECT_EQ(displayText(lines, 7), "7     X");
  EXPECT_EQ(displayText(lines, 12345), "12345 X");
  EXPECT_EQ(displayText(lines, 123456), "123456 X");
}

}  // namespace
}  // namespace vellumar::claims837
