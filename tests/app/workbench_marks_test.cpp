// What marks a file open in the workbench besides validation: a 997/999 read beside and marked
// afterwards, a 277CA's answer to each claim, and a validation stopped part way.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "app/workbench_claim_answers.h"
#include "app/workbench_document.h"
#include "support/test_support.h"
#include "validation/validator.h"

namespace vellumar::app {
namespace {

// The path ends in a slash, so a test adds a bare file name to it.
const std::string kSamples = std::string(VELLUMAR_TEST_DATA_DIR) + "/../../samples/";
const std::string kClaimAcknowledgement =
    std::string(VELLUMAR_TEST_DATA_DIR) + "/claim_acknowledgement/two-claims.277";

// A failed load is reported with the loader's message but does not end the test, because EXPECT
// only records it. The document is then built from whatever table came back, so the first failure
// shown is the one to look at.
WorkbenchDocument openDocument(const std::string& path) {
  x12::LoadedFile file = WorkbenchDocument::load(path);
  EXPECT_EQ(file.status, x12::LoadStatus::Loaded) << file.message;
  return WorkbenchDocument(path, std::move(file.table));
}

// Rows count from 1, which leaves 0 free to say that no row was found. A segment shorter than
// `start` gives a shorter substr and so compares unequal.
std::size_t rowStarting(const x12::SegmentTable& table, std::string_view start) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.text(row).substr(0, start.size()) == start) return row;
  }
  return 0;
}

TEST(WorkbenchClaimAnswers, EachClaimGetsItsAnswer) {
  WorkbenchDocument document = openDocument(kSamples + "two-claims.837");
  // Answering only works out the verdicts from the table. The document shows none of them until
  // applyClaimAnswers is called further down.
  const WorkbenchClaimAnswers answers = answerClaims(kClaimAcknowledgement, document.table());
  ASSERT_EQ(answers.status, ClaimAcknowledgementStatus::Marked) << answers.message;
  EXPECT_EQ(answers.summary, "277CA: 1 accepted, 1 rejected, 0 not answered");
  // This has to stop the test, since claims 0 and 1 are indexed below.
  ASSERT_EQ(answers.claims.size(), 2u);
  const std::size_t first = rowStarting(document.table(), "CLM*NWFP-1001");
  const std::size_t second = rowStarting(document.table(), "CLM*NWFP-1002");
  EXPECT_EQ(answers.claims[0].row, first);
  EXPECT_EQ(answers.claims[0].verdict, ClaimVerdict::Accepted);
  EXPECT_EQ(answers.claims[0].text, "Accepted in the 277CA: A2:20 Accepted for processing.");
  EXPECT_EQ(answers.claims[1].row, second);
  EXPECT_EQ(answers.claims[1].verdict, ClaimVerdict::Rejected);
  // The first 33 characters run up to the space after the codes, so the wording that follows them
  // is left open.
  EXPECT_EQ(answers.claims[1].text.substr(0, 33), "Rejected in the 277CA: A7:562:85 ");

  // Marked: the rejected claim in the tree and the list, both told in their element panes, and
  // only the one not accepted among the findings.
  const std::size_t rejected = answers.claims[1].row;
  document.applyClaimAnswers(answers);
  EXPECT_TRUE(document.list().inError(rejected));
  EXPECT_FALSE(document.list().inError(first));
  EXPECT_TRUE(document.tree().hasError(document.tree().nodeOfRow(rejected)));
  // The front line of the element pane is the segment itself, and it carries the claim's answer
  // even when the claim is not in error.
  EXPECT_EQ(document.elements(first).front().message,
            "Accepted in the 277CA: A2:20 Accepted for processing.");
  ASSERT_EQ(document.findings().size(), 1u);
  EXPECT_EQ(document.findings().front().row, rejected);

  // A claim the 277CA does not answer is told so.
  std::ifstream in(kSamples + "two-claims.837", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string changed = text.str();
  // Both numbers are nine characters long, so nothing else in the file moves. The second claim now
  // has a number the 277CA does not hold, and its old rejection must not be counted: 1 rejected
  // becomes 0, and 0 not answered becomes 1.
  changed.replace(changed.find("NWFP-1002"), 9, "NWFP-9999");
  testing::TempFile other(changed, "other.837");
  WorkbenchDocument unanswered = openDocument(other.path());
  const WorkbenchClaimAnswers partly = answerClaims(kClaimAcknowledgement, unanswered.table());
  EXPECT_EQ(partly.summary, "277CA: 1 accepted, 0 rejected, 1 not answered");
  EXPECT_EQ(partly.claims[1].text, "Not in the 277CA");
}

TEST(WorkbenchClaimAnswers, SaysWhyAFileAnswersNothing) {
  WorkbenchDocument document = openDocument(kSamples + "two-claims.837");
  struct Case {
    std::string path;
    ClaimAcknowledgementStatus status;
  };
  // One file exists but is of another kind, the other does not exist. Each must give its own
  // status, a message to show and no claims.
  const Case cases[] = {
      {kSamples + "two-claims.997", ClaimAcknowledgementStatus::NotClaimAcknowledgement},
      {kSamples + "no-such-file.277", ClaimAcknowledgementStatus::Unreadable},
  };
  for (const Case& c : cases) {
    const WorkbenchClaimAnswers answers = answerClaims(c.path, document.table());
    EXPECT_EQ(answers.status, c.status) << c.path;
    EXPECT_FALSE(answers.message.empty()) << c.path;
    EXPECT_TRUE(answers.claims.empty()) << c.path;
  }
  // A file without claims has nothing for it to answer.
  WorkbenchDocument remittances = openDocument(kSamples + "two-remittances.835");
  // Which status is given is left open; it just must not be Marked.
  EXPECT_NE(answerClaims(kClaimAcknowledgement, remittances.table()).status,
            ClaimAcknowledgementStatus::Marked);
  // The flag is set before the call, so the cancelled path is tested without a second thread or
  // any timing.
  const std::atomic<bool> cancelled{true};
  EXPECT_TRUE(
      answerClaims(kClaimAcknowledgement, document.table(), {&cancelled, nullptr}).cancelled);
}

TEST(WorkbenchAcknowledgement, ReadBesideMarksAsReadAtOnce) {
  // Two documents are opened from the same file, so that the marks of one way cannot help the
  // other to pass.
  WorkbenchDocument atOnce = openDocument(kSamples + "two-claims.837");
  ASSERT_EQ(atOnce.applyAcknowledgement(kSamples + "two-claims.997").outcome,
            MarkingOutcome::Marked);

  WorkbenchDocument inSteps = openDocument(kSamples + "two-claims.837");
  // The steps go in this order: read the file, which needs no document, mark the document with
  // what was read, gather the noted rows, then hand them back through setNotedRows. The tree and
  // the findings are looked at only after the last step.
  const AcknowledgementFile read = readAcknowledgementFile(kSamples + "two-claims.997");
  const AcknowledgementMarking marking =
      inSteps.markWithAcknowledgement(kSamples + "two-claims.997", read);
  ASSERT_EQ(marking.outcome, MarkingOutcome::Marked) << marking.error;
  const std::vector<std::size_t> rows = inSteps.notedRows();
  // Two empty lists would compare equal below, and front() needs at least one row.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows, atOnce.notedRows());
  inSteps.setNotedRows(rows);
  EXPECT_TRUE(inSteps.tree().hasError(inSteps.tree().nodeOfRow(rows.front())));
  EXPECT_EQ(inSteps.findings().size(), atOnce.findings().size());
  EXPECT_EQ(inSteps.findings().front().row, rows.front());

  const std::atomic<bool> cancelled{true};
  // The document does have noted rows, as just shown, so an empty answer after a cancel does not
  // mean that there are none.
  EXPECT_TRUE(inSteps.notedRows(&cancelled).empty());
  // A file that is not there is refused before anything is read.
  EXPECT_FALSE(readAcknowledgementFile(kSamples + "no-such.997").refusal.empty());
}

TEST(ValidationControl, ACancelledValidationChecksNoFurtherSet) {
  std::string text;
  {
    // The bytes are read in binary mode so that line ends, if there are any, reach the table
    // unchanged.
    std::ifstream in(kSamples + "two-claims.837", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  // The set's trailer counts segments it does not hold.
  const std::size_t at = text.find("SE*");
  // The search for the next `*` starts past "SE*", so just the count is replaced and the control
  // number stays. For example, SE*28*0001 would become SE*999*0001.
  text.replace(at, text.find('*', at + 3) - at, "SE*999");
  testing::TempFile file(text, "bad.837");
  const x12::LoadedFile loaded = WorkbenchDocument::load(file.path());
  ASSERT_EQ(loaded.status, x12::LoadStatus::Loaded);
  // Adds up the errors listed under the sets of a report, so the full and the stopped run can be
  // compared by one number.
  auto setErrors = [](const validation::ValidationReport& report) {
    std::size_t count = 0;
    for (const validation::SetResult& set : report.sets) count += set.errors.size();
    return count;
  };
  // Both are atomic because the control passes their addresses to the validator. The full run must
  // leave the percentage at 100.
  std::atomic<bool> cancel{false};
  std::atomic<int> percent{0};
  const validation::ValidationReport whole =
      validation::validateTable(loaded.table, {}, {&cancel, &percent});
  EXPECT_GT(setErrors(whole), 0u);
  EXPECT_EQ(percent.load(), 100);
  cancel = true;
  const validation::ValidationReport stopped =
      validation::validateTable(loaded.table, {}, {&cancel, nullptr});
  // A stopped report still has an entry for each set, with no errors in it. Its size therefore
  // does not tell it from a full one, and an empty error list there does not mean that the set was
  // accepted.
  EXPECT_EQ(stopped.sets.size(), whole.sets.size());
  EXPECT_EQ(setErrors(stopped), 0u);
}

}  // namespace
}  // namespace vellumar::app
