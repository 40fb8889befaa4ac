// Every 835 set of the shared corpus: the listing, every remittance's detail in both views and
// its EOB, and every remittance's extract reopened with a valid envelope. Skipped when the corpus
// is not beside the project.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_support.h"
#include "support/x12_envelope.h"
#include "transactions/remittance_detail.h"
#include "transactions/remittance_extract.h"
#include "transactions/remittance_fields.h"
#include "transactions/remittance_listing.h"
#include "x12/elements.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

// Compares whole lines, so leading spaces count: a line expected with a six-space indent is not
// found without it.
bool contains(const std::vector<std::string>& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs once for each 835 set. A failed ASSERT returns from this function only, so the remaining
// sets are still checked.
void checkSet(const std::filesystem::path& path, std::size_t s, const x12::SegmentTable& set) {
  SCOPED_TRACE(path.filename().string() + " set " + std::to_string(s));
  const std::size_t count = remittanceCount(set);
  const RemittanceListing listing = buildRemittanceListing(set);
  EXPECT_EQ(listing.remittances, count);
  // A set without remittances still lists one line: 0 remittances give 1 line, 3 give 3.
  EXPECT_EQ(listing.lineCount(), std::max<std::size_t>(count, 1));

  RemittanceContext context(set, x12::ItemNumbering::Set);
  for (int k = 1; k <= static_cast<int>(count); ++k) {
    SCOPED_TRACE("remittance " + std::to_string(k));
    const std::string control = remittanceClaimField(context, k, "CLAIMPATCTL");
    const auto summary = remittanceDetailLines(context, k, RemittanceView::Summary);
    // An empty or all-space control number is not looked for in either view.
    if (!control.empty() && control.find_first_not_of(' ') != std::string::npos) {
      EXPECT_TRUE(contains(summary, "Patient Claim Control Number = " + control));
      EXPECT_TRUE(contains(remittanceDetailLines(context, k, RemittanceView::Loops),
                           "      Patient Control Number : " + control));
    }
    const auto eob = remittanceEobLines(context, k);
    ASSERT_FALSE(eob.empty());
    EXPECT_EQ(eob.front(), "Explanation of Benefits");
    // Comparing the two truth values checks both directions: the heading must be there when the
    // remittance has service lines and must be missing when it has none.
    EXPECT_EQ(contains(eob, kEobHeading), serviceLineCount(context, k) > 0);

    // The round trip: the extract is checked for its envelope, written out, loaded again and must
    // hold exactly one remittance. That one is number 1 in its own file whatever k was here, and
    // its EOB must equal the original line for line.
    const std::string text = remittanceExtract(context, k);
    EXPECT_EQ(testing::envelopeFault(text), "");
    testing::TempFile written(text, "remittance.835");
    x12::LoadedFile reloaded = x12::loadX12File(written.path());
    ASSERT_EQ(reloaded.status, x12::LoadStatus::Loaded) << reloaded.message;
    ASSERT_EQ(remittanceCount(reloaded.table), 1u);
    RemittanceContext extracted(reloaded.table);
    EXPECT_EQ(remittanceEobLines(extracted, 1), eob);
  }
}

TEST(RemittanceCorpus, EverySetListsDetailsPrintsAndExtracts) {
  const std::size_t sets = testing::forEachCorpusSet({"835"}, checkSet);
  if (sets == 0) GTEST_SKIP() << "no 835 corpus beside the project";
}

// A file of several sets as one table: remittances counted through the file, as the listing
// numbers its lines, each show their own claim.
TEST(RemittanceCorpus, WholeFilesNumberRemittancesThroughTheFile) {
  const auto files = testing::corpusFiles("835");
  if (files.empty()) GTEST_SKIP() << "no 835 corpus beside the project";
  for (const auto& path : files) {
    x12::LoadedFile file = x12::loadX12File(path.string(), {true, nullptr});
    // This test is about numbering, so a file that does not load is passed over and not reported.
    if (file.status != x12::LoadStatus::Loaded) continue;
    SCOPED_TRACE(path.filename().string());
    const x12::SegmentTable& table = file.table;
    RemittanceContext context(table);
    const auto clpRows = [&] {
      std::vector<std::size_t> rows;
      // The strict comparison leaves the last row unexamined; in a complete interchange that is
      // the IEA, never a CLP.
      for (std::size_t row = 1; row < table.rowCount(); ++row) {
        if (x12::beginsWith(table.identifier(row), "CLP")) rows.push_back(row);
      }
      return rows;
    }();
    // Fatal, so that k can serve both as remittance number and, less one, as index into clpRows.
    ASSERT_EQ(clpRows.size(), remittanceCount(table));
    for (std::size_t k = 1; k <= clpRows.size(); ++k) {
      // Remittances count from 1 and clpRows from 0, so remittance 3 is held against clpRows[2],
      // even where that row lies in a later set. Element 1 of a CLP is the patient control number.
      EXPECT_EQ(remittanceClaimField(context, static_cast<int>(k), "CLAIMPATCTL"),
                table.element(clpRows[k - 1], 1))
          << "remittance " << k;
    }
  }
}

}  // namespace
}  // namespace vellumar::transactions
