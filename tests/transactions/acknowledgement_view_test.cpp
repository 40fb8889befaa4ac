// The acknowledgement view's content: the nine labelled lines and the list, as golden texts of
// small acknowledgements of our own and line by line for the cases people look for first.
#include "transactions/acknowledgement_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "x12/file_loader.h"

namespace vellumar::transactions {
namespace {

using Lines = std::vector<std::string>;

// The trailing slash lets file names be appended directly.
const std::string kDataDir = std::string(VELLUMAR_TEST_DATA_DIR) + "/acknowledgement/";

// Loads one of the stored acknowledgements and builds its view. The load check is an EXPECT
// because gtest's ASSERT macros return without a value and cannot be used in a function that
// returns one; after a failed load the view is still built, and the message explains the failures
// that follow.
AcknowledgementView viewOf(const std::string& file) {
  x12::LoadedFile loaded = x12::loadX12File(kDataDir + file);
  EXPECT_EQ(loaded.status, x12::LoadStatus::Loaded) << loaded.message;
  return buildAcknowledgementView(loaded.table);
}

TEST(AcknowledgementView, MatchesTheStoredTexts) {
  for (const char* file : {"accepted.997", "errors.997", "errors.999", "rejected.ta1"}) {
    SCOPED_TRACE(file);
    const Lines lines = acknowledgementViewText(viewOf(file));
    const std::string goldenPath = kDataDir + file + ".view.txt";
    vellumar::testing::expectGoldenLines(lines, goldenPath);
  }
}

struct HeaderLinesCase {
  const char* file;
  Lines headerLines;
  Lines list;
};

// Spacing is compared exactly. The date and time are joined by a space that stays when both are
// empty, hence three spaces after that colon, while the interchange code's label has only one. A
// view without errors lists a single empty line, not an empty list.
const HeaderLinesCase kHeaderCases[] = {
    {"accepted.997",
     {"Acknowledgement Error Count :  0", "Interchange Acknowledgment Control Number :  ",
      "Interchange Acknowledgement Date-Time :   ", "Interchange Acknowledgement Code : ",
      "Interchange Acknowledgement Note :  ", "Group Control Number :  17",
      "Transaction Set Control Number :  0001",
      "Transaction Set Acknowledgement Code :  Accepted (Functional Group Response)",
      "Transaction Set Error Code :  "},
     {""}},
    {"rejected.ta1",
     {"Acknowledgement Error Count :  0", "Interchange Acknowledgment Control Number :  000000077",
      "Interchange Acknowledgement Date-Time :  261211 2359",
      "Interchange Acknowledgement Code : Rejected",
      "Interchange Acknowledgement Note :  Invalid Control Structure",
      "Group Control Number :  ", "Transaction Set Control Number :  ",
      "Transaction Set Acknowledgement Code :  ", "Transaction Set Error Code :  "},
     {""}},
};

// The rejected interchange still expects an error count of 0, so a refusal in the TA1 alone does
// not add to the count.
TEST(AcknowledgementView, HeaderLinesOfAnAcceptanceAndARejectedInterchange) {
  for (const HeaderLinesCase& c : kHeaderCases) {
    SCOPED_TRACE(c.file);
    const AcknowledgementView view = viewOf(c.file);
    EXPECT_EQ(view.headerLines, c.headerLines);
    // Ties the published constant to the lines really built, so adding a header line means
    // changing both.
    EXPECT_EQ(view.headerLines.size(), kHeaderLineCount);
    EXPECT_EQ(view.errors.lines, c.list);
  }
}

// The count is checked both as a number and as printed in the first line, so the two cannot drift
// apart. Indexes 3 and 8 are the interchange code and the set error; the space ending the set
// error's text is part of the expected value.
TEST(AcknowledgementView, ErrorsOfA997) {
  const AcknowledgementView view = viewOf("errors.997");
  EXPECT_EQ(view.errors.errorCount, 4u);
  EXPECT_EQ(view.headerLines[0], "Acknowledgement Error Count :  4");
  EXPECT_EQ(view.headerLines[8],
            "Transaction Set Error Code :  Set control function unique error ");
  EXPECT_EQ(view.headerLines[3],
            "Interchange Acknowledgement Code : Accepted But Errors Were Noted");
}

}  // namespace
}  // namespace vellumar::transactions
