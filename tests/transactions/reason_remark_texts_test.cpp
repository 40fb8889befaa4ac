// Reason and remark code texts: the tables' size and the texts the program quotes, the lookups
// (exact codes, MA01 written with its zero), and the wrapping of description lines.
#include "transactions/reason_remark_texts.h"

#include <gtest/gtest.h>

#include "x12/code_lists.h"

namespace vellumar::transactions {
namespace {

// Fixes both sizes and a few positions, so an entry added, lost or moved ahead of one of them
// shows up here. Index 224 holds code 225 and index 225 holds A0, the point where the codes turn
// from numbers to letters.
TEST(ReasonRemarkTexts, TablesHoldTheListsInTheirOrder) {
  const auto reasons = x12::codeTable(x12::CodeListId::kClaimAdjustmentReason);
  const auto remarks = x12::codeTable(x12::CodeListId::kRemittanceRemark);
  ASSERT_EQ(reasons.size(), 280u);
  ASSERT_EQ(remarks.size(), 781u);
  EXPECT_EQ(reasons.front().code, "1");
  EXPECT_EQ(reasons[224].code, "225");
  EXPECT_EQ(reasons[225].code, "A0");
  EXPECT_EQ(reasons.back().code, "W1");
  EXPECT_EQ(remarks.front().code, "M1");
  EXPECT_EQ(remarks[144].code, "MA1");
  EXPECT_EQ(remarks.back().code, "N504");
  // The lookup test below relies on this gap: N367 must come back as itself.
  for (const auto& entry : remarks) EXPECT_NE(entry.code, "N367");
}

// A code outside the list is returned as its own text, as with 999 and N367, and an empty code
// gives an empty text. MA010 shows the limit of the leading-zero rule: it is not read as MA10.
TEST(ReasonRemarkTexts, QuotedTextsAreTheSystemsOwn) {
  const std::pair<const char*, const char*> reasons[] = {
      {"1", "Deductible Amount"},
      {"2", "Coinsurance Amount"},
      {"3", "Co-payment Amount"},
      {"45",
       "Charge exceeds fee schedule/maximum allowable or contracted/legislated fee "
       "arrangement."},
      {"96", "Non-covered charge."},
      {"225", "Penalty or Interest Payment by Payer"},
      {"A0", "Patient refund amount."},
      {"W1", "Workers Compensation State Fee Schedule Adjustment"},
      {"999", "999"},
      {"", ""}};
  for (const auto& [code, text] : reasons) EXPECT_EQ(reasonCodeText(code), text) << code;
  const std::pair<const char*, const char*> remarks[] = {
      {"M1",
       "X-ray not taken within the past 12 months or near enough to the start of "
       "treatment."},
      {"MA130",
       "Your claim contains incomplete and/or invalid information, and no appeal rights "
       "are afforded because the claim is unprocessable. Please submit a new claim with "
       "the complete/correct information."},
      {"N130",
       "Alert: Consult plan benefit documents/guidelines for information about "
       "restrictions for this service."},
      {"N504", "Incomplete/invalid Work Status Report."},
      {"N367", "N367"},
      {"MA010", "MA010"}};
  for (const auto& [code, text] : remarks) EXPECT_EQ(remarkCodeText(code), text) << code;
}

TEST(ReasonRemarkTexts, CodesMatchExactly) {
  EXPECT_NE(reasonCodeText("12"), reasonCodeText("1"));
  EXPECT_NE(remarkCodeText("M10"), remarkCodeText("M1"));
  // Unknown codes echo themselves, so a text other than the code proves that M28 has an entry.
  EXPECT_NE(remarkCodeText("M28"), "M28");
}

TEST(ReasonRemarkTexts, RemarkCodesWithALeadingZeroFindTheirText) {
  for (char digit = '1'; digit <= '9'; ++digit) {
    const std::string written = std::string("MA0") + digit;
    const std::string keyed = std::string("MA") + digit;
    // The table is keyed without the zero, MA1 and not MA01. This makes sure that the keyed code
    // has a text of its own before the written form is compared with it.
    EXPECT_NE(remarkCodeText(keyed), keyed);
    EXPECT_EQ(remarkCodeText(written), remarkCodeText(keyed)) << written;
  }
}

TEST(ReasonRemarkTexts, ShortTextsTakeOneLine) {
  // The line already there must survive, since the function appends to the caller's list.
  std::vector<std::string> lines{"before"};
  appendReasonLines("1", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"before", "Reason Description = Deductible Amount"}));
  lines.clear();
  EXPECT_EQ(appendReasonLines("999", lines), std::vector<std::string>{"Reason Description = 999"});
}

// In code 45 the 29th character falls inside "schedule/maximum", so the piece runs on to the blank
// after it and is 35 long. The next piece ends after "contracted/legislated" at 34, and the 16
// characters left fit on one line.
TEST(ReasonRemarkTexts, LongTextsWrapAtTheFirstBlankAfterTwentyNineCharacters) {
  std::vector<std::string> lines;
  appendReasonLines("45", lines);
  // 21 is the length of "Reason Description = " and of "Remark Description = ", so continued lines
  // align under the text.
  const std::string indent(21, ' ');
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Reason Description = Charge exceeds fee schedule/maximum",
                                      indent + "allowable or contracted/legislated",
                                      indent + "fee arrangement."}));
  lines.clear();
  appendRemarkLines("N504", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Remark Description = Incomplete/invalid Work Status",
                                             indent + "Report."}));
}

TEST(ReasonRemarkTexts, WrappingEdges) {
  const std::string label = "Reason Description = ";
  const std::string indent(21, ' ');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // The search for a blank starts behind the 29th character: 28 letters and a blank do not break,
  // 29 letters and a blank do. The last case must not produce a second line holding nothing but
  // the indent.
  const Case cases[] = {
      // 30 characters: one line
      {std::string(30, 'x'), {label + std::string(30, 'x')}},
      // No blank after the 29th character: one line however long
      {std::string(40, 'x'), {label + std::string(40, 'x')}},
      // A blank at the 29th character is kept inside the piece
      {std::string(28, 'a') + " " + std::string(5, 'b'), {label + std::string(28, 'a') + " bbbbb"}},
      // A blank after 29 characters ends the piece and is dropped
      {std::string(29, 'a') + " " + std::string(5, 'b'),
       {label + std::string(29, 'a'), indent + "bbbbb"}},
      // A blank at the end ends the last piece, which leaves nothing after it
      {std::string(31, 'a') + " ", {label + std::string(31, 'a')}},
  };
  for (const Case& c : cases) EXPECT_EQ(descriptionLines(label, c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace vellumar::transactions
