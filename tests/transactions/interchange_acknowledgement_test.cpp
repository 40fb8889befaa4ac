// A file of TA1 acknowledgements in words: each acknowledgement code and every note code.

#include "transactions/interchange_acknowledgement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using Lines = std::vector<std::string>;

// Wraps TA1 text in an interchange without functional groups, which the tests turn into a table
// and hand to the functions that recognise such a file and put it in words. The last "~" is added
// here, so callers leave it off and write one only between several TA1 segments. The expected
// lines are checked by index, as each acknowledgement takes a heading and four field lines.
std::string ta1File(const std::string& ta1) {
  return testing::isaHeader() + ta1 + "~IEA*0*000000001~";
}

TEST(InterchangeAcknowledgement, EachCodeInWords) {
  struct Case {
    const char* ta1;
    const char* codeLine;
    const char* noteLine;
  };
  // Unlisted codes such as X and 099 stay visible in front of the fallback words. The last case
  // ends before the note element, and that shows as (none), not as an unlisted code.
  const Case cases[] = {
      {"TA1*000000077*261211*2359*A*000", "A Accepted", "000 No Error"},
      {"TA1*000000077*261211*2359*E*001", "E Accepted But Errors Were Noted",
       "001 ICN Header Trailer Mismatch"},
      {"TA1*000000077*261211*2359*R*022", "R Rejected", "022 Invalid Control Structure"},
      {"TA1*000000077*261211*2359*X*099", "X code not listed", "099 note code not listed"},
      {"TA1*000000077*261211*2359*R", "R Rejected", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ta1);
    const Lines lines = interchangeAcknowledgementLines(testing::tableFrom(ta1File(c.ta1)));
    // Fatal, because the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Interchange Acknowledgement 1 of 1");
    EXPECT_EQ(lines[1], "      Interchange Control Number : 000000077");
    EXPECT_EQ(lines[2], "      Interchange Date-Time : 12/11/26 23:59");
    EXPECT_EQ(lines[3], std::string("      Acknowledgement Code : ") + c.codeLine);
    EXPECT_EQ(lines[4], std::string("      Note Code : ") + c.noteLine);
  }
}

TEST(InterchangeAcknowledgement, EveryNoteCodeOfARejectionHasItsText) {
  // Runs through all 32 codes from 000 to 031, so a gap in the note texts is reported with its
  // code.
  for (int note = 0; note <= 31; ++note) {
    // Room for three digits and the closing zero; %03d turns 7 into 007, the form the note element
    // has in the file.
    char code[4];
    std::snprintf(code, sizeof code, "%03d", note);
    const Lines lines = interchangeAcknowledgementLines(
        testing::tableFrom(ta1File(std::string("TA1*1*261211*2359*R*") + code)));
    ASSERT_EQ(lines.size(), 5u) << code;
    EXPECT_EQ(lines[4].find("not listed"), std::string::npos) << lines[4];
    // The code is always three digits, so a line longer than the label with "000 " has words after
    // the code. An entry with an empty text would pass the check above but not this one.
    EXPECT_GT(lines[4].size(), std::string("      Note Code : 000 ").size()) << code;
  }
}

// Two conditions must hold: at least one TA1 and no transaction set. The second file fails for its
// ST, the third for having no TA1.
TEST(InterchangeAcknowledgement, OnlyATableWithoutSetsIsOne) {
  EXPECT_TRUE(
      holdsOnlyInterchangeAcknowledgements(testing::tableFrom(ta1File("TA1*1*261211*2359*A*000"))));
  EXPECT_FALSE(holdsOnlyInterchangeAcknowledgements(
      testing::tableFrom(testing::isaHeader() +
                         "TA1*1*261211*2359*A*000~GS*FA*A*B*20261211*2359*1*X*005010X231~"
                         "ST*999*0001~SE*2*0001~GE*1*1~IEA*1*000000001~")));
  EXPECT_FALSE(holdsOnlyInterchangeAcknowledgements(
      testing::tableFrom(testing::isaHeader() + "IEA*0*000000001~")));
}

TEST(InterchangeAcknowledgement, SeveralInOneFileAndTheEnvelope) {
  const x12::SegmentTable table =
      testing::tableFrom(ta1File("TA1*0659*20110922*0512*A~TA1*0660*20110922*0512*R*024"));
  const Lines lines = interchangeAcknowledgementLines(table);
  // Twice five lines and one empty line between them make 11, so the second block starts at index
  // 6 and its note is at 10.
  ASSERT_EQ(lines.size(), 11u);
  // An eight-digit date keeps its four-digit year, where the six-digit form in the earlier test
  // shows two.
  EXPECT_EQ(lines[2], "      Interchange Date-Time : 09/22/2011 05:12");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Interchange Acknowledgement 2 of 2");
  EXPECT_EQ(lines[10], "      Note Code : 024 Invalid Interchange Content");
  // Position 0 means the line starts with the sender; what follows is not checked.
  EXPECT_EQ(interchangeEnvelopeLine(table).find("Sender : "), 0u);
}

}  // namespace
}  // namespace vellumar::transactions
