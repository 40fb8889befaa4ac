// Every acknowledgement and text message of the shared corpus builds its view and its printed
// pages: public files written by others. Skipped when the corpus is not beside the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/acknowledgement_sheet_print.h"
#include "output/text_message_print.h"
#include "support/test_support.h"
#include "transactions/acknowledgement_items.h"
#include "transactions/acknowledgement_view.h"
#include "transactions/text_message.h"
#include "x12/file_loader.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::transactions {
namespace {

// What the view is handed: the whole table of a file with one set, every set cut out otherwise.
std::vector<x12::SegmentTable> viewerTables(const x12::SegmentTable& table) {
  // Loads corpus files, splits each into the tables a viewer would receive, and sends each table
  // to one of two checks chosen by its set type. The checks count rows in the table themselves and
  // compare those counts with what the view, the item counter and the page layouts report, so no
  // expected files are needed. Tables of other types are passed over, and totals kept along the
  // way show at the end that enough material was really checked.
  const std::size_t sets = x12::countExactly(table, "ST");
  std::vector<x12::SegmentTable> tables;
  // Zero sets belongs here too: a file holding just an interchange acknowledgement has no ST, and
  // the cutting loop below would return no table for it.
  if (sets <= 1) {
    tables.push_back(table);
    return tables;
  }
  for (std::size_t k = 1; k <= sets; ++k) tables.push_back(x12::cutSet(table, k));
  return tables;
}

std::size_t rowsNamed(const x12::SegmentTable& table, std::initializer_list<const char*> ids) {
  std::size_t count = 0;
  for (std::size_t row = 1; row < table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    // The string_view makes this a comparison of text, not of pointers. The ids in a call must
    // differ from one another, or a matching row would be counted twice.
    count += std::count(ids.begin(), ids.end(), id);
  }
  return count;
}

void checkAcknowledgement(const x12::SegmentTable& table) {
  const AcknowledgementView view = buildAcknowledgementView(table);
  // A failed ASSERT leaves this function alone; the caller goes on to the next table and still
  // counts this one.
  ASSERT_EQ(view.headerLines.size(), kHeaderLineCount);
  const std::size_t segments = rowsNamed(table, {"AK3", "IK3"});
  const std::size_t elements = rowsNamed(table, {"AK4", "IK4"});
  EXPECT_EQ(errorItemCount(table), segments + elements);
  EXPECT_EQ(view.errors.errorCount, segments);
  // Each segment error takes two lines and each element error four. With 2 segments and 3 elements
  // that gives 5 items, an errorCount of 2 and 2 * 2 + 4 * 3 = 16 lines.
  EXPECT_EQ(view.errors.errorLines.size(), 2 * segments + 4 * elements);
  EXPECT_FALSE(view.errors.lines.empty());

  const std::string& code = view.header.value(HeaderValue::InterchangeCode);
  if (rowsNamed(table, {"TA1"}) > 0) {
    EXPECT_TRUE(code == "Accepted" || code == "Accepted But Errors Were Noted" ||
                code == "Rejected")
        << code;
  }

  const output::PageLayout sheet = output::layoutDataSheet(view, "00:00:00", "01/01/26");
  const std::size_t listLines = view.errors.errorLines.size();
  // Rounds up to pages of 29 lines: 29 lines give 57 / 29 = 1 page and 30 give 58 / 29 = 2. An
  // empty list gives 0, which max raises to the one page still printed.
  EXPECT_EQ(sheet.pages.size(), std::max<std::size_t>(1, (listLines + 28) / 29));
}

void checkTextMessage(const x12::SegmentTable& table) {
  const std::vector<std::string> lines = messageLines(table);
  EXPECT_EQ(lines.size(), messageCount(table));
  EXPECT_EQ(textMessageViewLines(messageTitle(table)).size(), 2u);
  const output::PageLayout report =
      output::layoutTextMessageReport(lines, "corpus", "00:00:00", "01/01/26");
  // The same rounding with 46 lines a page: 46 lines fit on one, 47 need two, and a message
  // without lines still yields one page.
  EXPECT_EQ(report.pages.size(), std::max<std::size_t>(1, (lines.size() + 45) / 46));
}

TEST(CorpusAcknowledgement, EveryFileBuildsItsView) {
  if (testing::corpusDir().empty()) GTEST_SKIP() << "the shared corpus is not beside the project";
  int acknowledgements = 0;
  int messages = 0;
  for (const char* folder : {"997", "999", "TA1", "275", "misc-x12"}) {
    for (const auto& path : testing::corpusFiles(folder)) {
      SCOPED_TRACE(path.string());
      x12::LoadedFile loaded = x12::loadX12File(path.string(), {true, nullptr});
      if (loaded.status != x12::LoadStatus::Loaded) {
        // misc-x12 holds files that are not X12 at all; the acknowledgements must all load.
        EXPECT_EQ(std::string(folder), "misc-x12") << loaded.message;
        continue;
      }
      for (const x12::SegmentTable& table : viewerTables(loaded.table)) {
        // The type is compared by its first three characters, so a longer value still matches. The
        // TA1 folder is accepted by name because its tables may have no ST to read a type from.
        const std::string type = x12::findInBlock(table, 1, x12::EnvelopeValue::SetType, "ST");
        if (type.rfind("864", 0) == 0 || type.rfind("275", 0) == 0) {
          checkTextMessage(table);
          ++messages;
        } else if (type.rfind("997", 0) == 0 || type.rfind("999", 0) == 0 ||
                   std::string(folder) == "TA1") {
          checkAcknowledgement(table);
          ++acknowledgements;
        }
      }
    }
  }
  // These count tables, not files. Without the lower bounds, empty folders or types that were no
  // longer recognised would let the test pass having checked nothing.
  EXPECT_GE(acknowledgements, 12);
  EXPECT_GE(messages, 2);
}

}  // namespace
}  // namespace vellumar::transactions
