// The remittance listing: lines from CLP and NM1 rows, the totals over every CLP of the table,
// the displayed rows and the heading.
#include "transactions/remittance_listing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using vellumar::testing::isaHeader;
using vellumar::testing::tableFrom;

// Checks the remittance listing from its table to its printed rows. A fixture's claim rows go
// between a fixed envelope and trailer, the table is built, and the listing is built from the
// table. The listing keeps row positions and totals, not finished lines, so reading a line needs
// the table as well, while the total lines need the listing alone. Later tests build the same
// table in several parts, or with names very far from their claims, and expect the same text.
const std::string kEnvelope =
    isaHeader() + "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0009~BPR*I*10*C*ACH~";
const std::string kTrailer = "SE*9*0009~GE*1*9~IEA*1*000000001~";

// A listing with the table it reads its lines from.
struct Listed {
  // Held by pointer so that the table keeps its address when a Listed is moved or returned. It
  // must live as long as lines are read from the listing.
  std::unique_ptr<x12::SegmentTable> table;
  RemittanceListing listing;
  std::vector<std::string> lines() const { return linesOf(*table, listing); }
  // Takes the table and listing separately so that several listings of one table can be compared.
  // Line numbers here count from 0, unlike those of remittanceDisplayText, which count from 1.
  static std::vector<std::string> linesOf(const x12::SegmentTable& table,
                                          const RemittanceListing& listing) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < listing.lineCount(); ++k) {
      lines.push_back(remittanceLine(table, listing, k));
    }
    return lines;
  }
};

Listed listingOf(const std::string& remittances) {
  // The listing is built while the table is already in its final place; moving the pointer into
  // the result afterwards does not move the table.
  auto table = std::make_unique<x12::SegmentTable>(tableFrom(kEnvelope + remittances + kTrailer));
  RemittanceListing listing = buildRemittanceListing(*table);
  return {std::move(table), std::move(listing)};
}

// The fixture holds one claim and the line is its full expected text, with blanks.
struct LineCase {
  const char* what;
  const char* remittance;
  const char* line;
};

// The name is padded to 32 columns and the billed and paid amounts to 11 each: "JANE DOE" takes 8
// and gets 24 blanks. The long name is 19 + 1 + 23 = 43 characters, so its amounts follow with no
// blank and the whole row moves right. A claim with neither a QC nor an IL row gives an empty
// line, without its amounts.
const LineCase kLines[] = {
    {"patient with a middle initial", "CLP*A1*1*100*80*20~NM1*QC*1*PUBLIC*JOHN*Q~",
     "JOHN  Q. PUBLIC                 100.00     80.00      20.00"},
    {"patient without a middle initial", "CLP*A1*1*100*80*20~NM1*QC*1*PUBLIC*JOHN~",
     "JOHN PUBLIC                     100.00     80.00      20.00"},
    {"insured: no blank after the initial", "CLP*A1*1*100*80*20~NM1*IL*1*DOE*JOHN*R~",
     "JOHN  R.DOE                     100.00     80.00      20.00"},
    {"patient then insured, no blank between",
     "CLP*A1*1*100*80*20~NM1*QC*1*DOE*JANE~NM1*IL*1*DOE*JOHN~",
     "JANE DOEJOHN DOE                100.00     80.00      20.00"},
    {"amounts to two decimals, an empty one .00", "CLP*A1*1*100.5**20~NM1*QC*1*DOE*JANE~",
     "JANE DOE                        100.50     .00        20.00"},
    {"a name longer than 32 characters is not cut",
     "CLP*A1*1*1*1*1~NM1*QC*1*AVERYLONGLASTNAMEINDEED*ANEXTREMELYLONGNAME~",
     "ANEXTREMELYLONGNAME AVERYLONGLASTNAMEINDEED1.00       1.00       1.00"},
    {"no patient or insured keeps an empty line", "CLP*A1*1*100*80*20~NM1*82*1*DOCTOR~", ""},
    {"other NM1 rows are skipped", "CLP*A1*1*1*1*1~NM1*QC*1*DOE*JANE~NM1*82*1*DOCTOR~",
     "JANE DOE                        1.00       1.00       1.00"},
};

TEST(RemittanceListing, LinesFromClpAndNm1Rows) {
  for (const LineCase& c : kLines) {
    const Listed listed = listingOf(c.remittance);
    // Makes sure there is exactly one line before it is read, also for the case whose line is
    // empty.
    ASSERT_EQ(listed.lines().size(), 1u) << c.what;
    EXPECT_EQ(listed.lines()[0], c.line) << c.what;
  }
}

TEST(RemittanceListing, TotalsAndTheirLines) {
  // The table goes with the temporary at the end of this statement. That does no harm here,
  // because both total lines are made from the listing alone.
  const RemittanceListing one = listingOf("CLP*A1*1*100*80*20~NM1*QC*1*PUBLIC*JOHN*Q~").listing;
  EXPECT_EQ(firstTotalLine(one), "1 claim  Billed = $100.00   Paid = $80.00");
  EXPECT_EQ(secondTotalLine(one), "Patient Responsibility = $20.00");

  // The first claim has no name row before the next CLP, so its line is empty, yet its amounts
  // still count: 100 + 50.5 = 150.50 billed and 20 + 0.25 = 20.25 for the patient. The empty paid
  // amount of the second claim adds nothing to 80.
  const Listed listedTwo = listingOf("CLP*A1*1*100*80*20~CLP*A2*1*50.5**0.25~NM1*QC*1*DOE*JANE~");
  const RemittanceListing& two = listedTwo.listing;
  EXPECT_EQ(listedTwo.lines().size(), 2u);
  EXPECT_EQ(listedTwo.lines()[0], "");
  EXPECT_EQ(firstTotalLine(two), "2 claims  Billed = $150.50   Paid = $80.00");
  EXPECT_EQ(secondTotalLine(two), "Patient Responsibility = $20.25");
}

// With no claim there is still one line to show, an empty one. The sums then read $0 without
// decimals, since no amount has given them any.
TEST(RemittanceListing, ATableWithoutRemittancesShowsOneEmptyLineAndZeroTotals) {
  const Listed listedNone = listingOf("");
  const RemittanceListing& none = listedNone.listing;
  EXPECT_EQ(listedNone.lines(), std::vector<std::string>{""});
  EXPECT_EQ(firstTotalLine(none), "0 claims  Billed = $0   Paid = $0");
  EXPECT_EQ(secondTotalLine(none), "Patient Responsibility = $0");
}

TEST(RemittanceListing, TotalsCountEveryClpOfTheLoadedTable) {
  // The claims lie in two sets of one group, billed 10 + 20 and paid 5 + 15, so a total that
  // stopped at the first SE would read 10.00 and 5.00.
  const x12::SegmentTable table =
      tableFrom(isaHeader() +
                "GS*HP*P*R*20240101*1200*9*X*005010X221A1~ST*835*0001~CLP*A*1*10*5*5~"
                "SE*2*0001~ST*835*0002~CLP*B*1*20*15*5~SE*2*0002~GE*2*9~IEA*1*000000001~");
  const RemittanceListing listing = buildRemittanceListing(table);
  EXPECT_EQ(listing.remittances, 2u);
  EXPECT_EQ(firstTotalLine(listing), "2 claims  Billed = $30.00   Paid = $20.00");
}

// Walked in parts, the listing reads as walked in one wherever the parts begin: names that follow
// their CLP across a boundary, and totals of differing decimals. Rows after the remittances move
// the boundaries along; more parts than remittances leave some parts out.
TEST(RemittanceListing, PartsReadAsOne) {
  // Three claims in eight rows. Each is followed by one or more name rows, so a boundary can fall
  // between a claim and its name. The amounts have none, two or three decimals where sums are
  // joined. The expected text is whatever the walk in one part gives, so none is spelled out here.
  const std::string remittances =
      "CLP*A1*1*100*80*20~NM1*QC*1*DOE*JANE~NM1*82*1*DOCTOR~CLP*A2*1*0.125*0*0.125~"
      "NM1*IL*1*ROE*RICHARD*R~CLP*A3*1*1,000*5*~NM1*QC*1*PUBLIC*JOHN*Q~NM1*IL*1*PUBLIC*JOHN~";
  std::string after;
  // The PLB row is appended after each pass, so the first table has none after the claims and the
  // last has 24.
  for (int rows = 0; rows <= 24; ++rows, after += "PLB*1*20241231*CV:X*1~") {
    const x12::SegmentTable table = tableFrom(kEnvelope + remittances + after + kTrailer);
    // One part is the yardstick for all the others. The count is asserted next, because otherwise
    // listings that had all missed the claims would agree with each other.
    const RemittanceListing whole = buildRemittanceListing(table, 1);
    ASSERT_EQ(whole.remittances, 3u);
    // 0 must give the same listing as any real number of parts. 5 and 8 are more than the three
    // claims.
    for (const unsigned parts : {0U, 2U, 3U, 5U, 8U}) {
      const RemittanceListing inParts = buildRemittanceListing(table, parts);
      // The row positions are compared as well as the lines, because a claim without a name reads
      // as an empty line wherever it stands.
      EXPECT_EQ(inParts.clpRows, whole.clpRows) << rows << " rows after, " << parts << " parts";
      EXPECT_EQ(Listed::linesOf(table, inParts), Listed::linesOf(table, whole))
          << rows << " rows after, " << parts << " parts";
      EXPECT_EQ(firstTotalLine(inParts), firstTotalLine(whole)) << rows << ", " << parts;
      EXPECT_EQ(secondTotalLine(inParts), secondTotalLine(whole)) << rows << ", " << parts;
    }
  }
}

// Name rows are found again from where the listing noted them, also past 65,535 rows after the
// CLP, where it notes only that they lie far.
TEST(RemittanceListing, NameRowsFarFromTheirClp) {
  std::string between;
  // 70,000 rows are 4,465 more than the 65,535 up to which a distance is noted, so the name has to
  // be searched for.
  for (int k = 0; k < 70000; ++k) between += "REF*1K*X~";
  const std::string amounts = "1.00       2.00       3.00";
  // The three cases put the patient far away, the insured far away with the patient near, and no
  // name anywhere, so near and far positions are also mixed within one claim.
  const struct {
    const char* what;
    std::string remittance;
    std::string line;
  } cases[] = {
      {"a patient row far on", "CLP*A1*1*1*2*3~" + between + "NM1*QC*1*DOE*JANE~",
       "JANE DOE                        " + amounts},
      {"a patient row near, an insured far on",
       "CLP*A1*1*1*2*3~NM1*QC*1*DOE*JANE~" + between + "NM1*IL*1*DOE*JOHN~",
       "JANE DOEJOHN DOE                " + amounts},
      {"no name row at all", "CLP*A1*1*1*2*3~" + between, ""},
  };
  for (const auto& c : cases) {
    // A second claim with a name of its own follows in each case. A search that ran past the end
    // of the first claim would pick up RICHARD ROE, most visibly in the case with no name row.
    const Listed listed = listingOf(c.remittance + "CLP*A2*1*1*1*1~NM1*IL*1*ROE*RICHARD~");
    ASSERT_EQ(listed.lines().size(), 2u) << c.what;
    EXPECT_EQ(listed.lines()[0], c.line) << c.what;
    EXPECT_EQ(listed.lines()[1], "RICHARD ROE                     1.00       1.00       1.00")
        << c.what;
  }
}

// Displayed rows count from 1 and begin with their number and a blank. A claim without a name
// keeps its number, giving "2 ", while a number past the last row gives an empty text, so the two
// can be told apart.
TEST(RemittanceListing, DisplayedRowsAndHeading) {
  const Listed listed = listingOf("CLP*A1*1*1*1*1~NM1*QC*1*DOE*JANE~CLP*A2*1*1*1*1~");
  const x12::SegmentTable& table = *listed.table;
  EXPECT_EQ(remittanceDisplayText(table, listed.listing, 1),
            "1 JANE DOE                        1.00       1.00       1.00");
  EXPECT_EQ(remittanceDisplayText(table, listed.listing, 2), "2 ");
  EXPECT_EQ(remittanceDisplayText(table, listed.listing, 3), "");
  EXPECT_EQ(kRemittanceListingHeading,
            "Remittance Items                        Billed    Paid    Patient Responsibility");
}

}  // namespace
}  // namespace vellumar::transactions
