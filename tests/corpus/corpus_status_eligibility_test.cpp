// Every 276/277 and 270/271 set of the shared sample corpus, cut out as the set selection does and
// also as whole files: every listing line and every detail builds, each item starts at its own
// subscriber HL and keeps to its own hierarchy. Skipped when the corpus is not beside the project.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_support.h"
#include "transactions/claim_status_detail.h"
#include "transactions/claim_status_fields.h"
#include "transactions/claim_status_listing.h"
#include "transactions/eligibility_detail.h"
#include "transactions/eligibility_fields.h"
#include "transactions/eligibility_listing.h"
#include "x12/elements.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::transactions {
namespace {

// Feeds corpus tables to the claim status and eligibility builders and checks properties that must
// hold for whatever data arrives: line counts, first and last detail lines, and the rows each item
// covers. The type in the first ST row picks the branch, so a whole file holding several sets is
// judged by its first. Each branch makes one HierarchyItems for its table and shares it between
// the listing, the row check and the details. The two tests differ in how they cut the input: by
// set, or by whole file and then by interchange.
std::string setTypeOf(const x12::SegmentTable& table) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == "ST") return std::string(table.element(row, 1));
  }
  return {};
}

// Item k begins at a subscriber HL and holds no HL after it but its dependents'.
void expectOwnHierarchy(HierarchyItems& items, std::size_t count) {
  const x12::SegmentTable& table = items.table();
  for (std::size_t k = 1; k <= count; ++k) {
    // The range is half open: first is the subscriber's own HL and end is one past the last row.
    // The inner loop therefore starts at first + 1, where another "22" would mean the item had run
    // into the next subscriber.
    const RowRange rows = items.itemRows(k);
    if (rows.empty()) continue;  // a set whose type numbers no items (a 276)
    EXPECT_EQ(table.identifier(rows.first), "HL") << "item " << k;
    EXPECT_TRUE(x12::beginsWith(table.element(rows.first, 3), "22")) << "item " << k;
    for (std::size_t row = rows.first + 1; row < rows.end; ++row) {
      if (table.identifier(row) == "HL") {
        EXPECT_TRUE(x12::beginsWith(table.element(row, 3), "23")) << "item " << k << " row " << row;
      }
    }
  }
}

void checkClaimStatus(const x12::SegmentTable& table) {
  HierarchyItems items(table);
  const ClaimStatusListing listing = buildClaimStatusListing(items, ListingColumns{});
  // A table without responses still lists one line, so the expected count never drops below 1.
  EXPECT_EQ(listing.lines.size(), std::max<std::size_t>(listing.responseCount, 1));
  for (const std::string& line : listing.lines) {
    // A line is either one of the two fixed messages, which may be short, or a formatted row of at
    // least 42 characters.
    EXPECT_TRUE(line == kHealthLevelError || line == kNoResponseDetected || line.size() >= 42)
        << line;
  }
  const ListingColumns columns{{"SUBLNAME", "CLAIMSTATUS2", "PAYER"}, {"10", "", "8"}};
  // Choosing other columns may change what a line says but not how many lines there are.
  EXPECT_EQ(buildClaimStatusListing(items, columns).lines.size(), listing.lines.size());
  const ScreenLayout layout{{"SUBLNAME", "CLAIMSTATUS1"}, {"20", "40"}, {"1", "2"}, {"1", "1"}};
  expectOwnHierarchy(items, listing.responseCount);
  // Runs at least once, so a table without responses still has the detail of item 1 built.
  for (std::size_t k = 1; k <= std::max<std::size_t>(listing.responseCount, 1); ++k) {
    const std::vector<std::string> detail = claimStatusDetail(items, k, ScreenLayout{});
    // Has to be an ASSERT: front() and back() on an empty vector are undefined, and this returns
    // before they are reached.
    ASSERT_GE(detail.size(), 2u);
    EXPECT_EQ(detail.front(), "Subscriber:");
    EXPECT_EQ(detail.back(), "");
    // With a screen layout the detail has a fixed size of 65 lines whatever the item holds, unlike
    // the default layout above, whose length may vary.
    EXPECT_EQ(claimStatusDetail(items, k, layout).size(), 65u);
  }
}

void checkEligibility(const x12::SegmentTable& table, const std::string& type) {
  HierarchyItems items(table);
  const EligibilityListing listing = buildEligibilityListing(items, type);
  // One line per loop when there are any, so 3 loops give 3. With none, a request gives 1 line and
  // a response 2.
  const std::size_t expectedLines =
      listing.loopCount > 0 ? listing.loopCount : (isEligibilityRequest(type) ? 1 : 2);
  EXPECT_EQ(listing.lines.size(), expectedLines);
  EXPECT_EQ(listing.displayLines.size(), expectedLines);
  expectOwnHierarchy(items, listing.loopCount);
  for (std::size_t k = 1; k <= std::max<std::size_t>(listing.loopCount, 1); ++k) {
    const std::vector<std::string> detail = eligibilityDetail(items, k, type);
    ASSERT_FALSE(detail.empty());
    EXPECT_EQ(detail.front(), isEligibilityRequest(type) ? "Request" : "Response");
    const auto benefits = std::count_if(detail.begin(), detail.end(), [](const std::string& line) {
      // Must match the heading letter for letter as the detail prints it, since the count below
      // rests on this prefix.
      return line.rfind("Benefit Eligability Information :", 0) == 0;
    });
    // An upper limit, not an equality: a detail may print fewer headings than the item has
    // benefits, but never more. The cast is needed because count_if returns a signed number.
    EXPECT_LE(static_cast<std::size_t>(benefits), benefitCount(items, k));
  }
}

void check(const x12::SegmentTable& table) {
  const std::string type = setTypeOf(table);
  SCOPED_TRACE(type);
  if (x12::beginsWith(type, "270") || x12::beginsWith(type, "271")) {
    checkEligibility(table, type);
  } else {
    // Takes whatever is not 270 or 271, including the empty type of a table without an ST row.
    checkClaimStatus(table);
  }
}

// The array behind this list lives as long as the list itself, so both tests can walk it at any
// time.
const std::initializer_list<std::string_view> kFolders = {"277", "276", "270", "271"};

TEST(CorpusStatusEligibility, EverySetListsAndShowsEveryItem) {
  if (testing::corpusDir().empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  // The callback runs once for each set, and the returned number of sets is held against a minimum
  // below, so a corpus with missing folders cannot pass unnoticed.
  const std::size_t sets = testing::forEachCorpusSet(
      kFolders,
      [](const std::filesystem::path& file, std::size_t set, const x12::SegmentTable& table) {
        SCOPED_TRACE(file.filename().string() + " set " + std::to_string(set));
        check(table);
      });
  EXPECT_GE(sets, 13u);
}

TEST(CorpusStatusEligibility, WholeFilesAsLoaded) {
  if (testing::corpusDir().empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  int files = 0;
  for (std::string_view folder : kFolders) {
    for (const auto& path : testing::corpusFiles(folder)) {
      SCOPED_TRACE(path.filename().string());
      x12::LoadedFile file = x12::loadX12File(path.string(), {true, nullptr});
      // A file that does not load is left out without a failure and is not counted, so the minimum
      // at the end is what catches a loader that starts rejecting many files.
      if (file.status != x12::LoadStatus::Loaded) continue;
      check(file.table);
      ++files;
      // Each interchange as the interchange selection hands it on.
      const std::size_t interchanges = x12::countExactly(file.table, "ISA");
      // A single interchange is skipped because the whole-file check has just covered it. A file
      // with two is checked three times: whole, then interchange 1, then interchange 2.
      for (std::size_t k = 1; interchanges > 1 && k <= interchanges; ++k) {
        SCOPED_TRACE("interchange " + std::to_string(k));
        check(x12::cutInterchange(file.table, k));
      }
    }
  }
  EXPECT_GE(files, 13);
}

}  // namespace
}  // namespace vellumar::transactions
