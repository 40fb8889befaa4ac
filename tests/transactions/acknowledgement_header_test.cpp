// The acknowledgement header: each value from the last segment of its kind, codes in words, and
// never a value from another interchange or another set's response.
#include "transactions/acknowledgement_header.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace vellumar::transactions {
namespace {

using testing::isaHeader;
using testing::tableFrom;

// One interchange around the given segments.
std::string interchange(const std::string& segments, std::string_view control = "000000001") {
  // The control number goes into both the ISA and the IEA, so the two agree in each interchange
  // built here. The view is copied into a string because operator+ does not join a std::string and
  // a std::string_view.
  return isaHeader('*', ':', '~', control) + segments + "IEA*1*" + std::string(control) + "~";
}

// The 17 here is the same number the AK1 segments carry, so most cases cannot tell which segment
// it was read from. SegmentsWithoutTheirElements can: its AK1*HC has no second element and the
// expected group control number is empty, although this GS still holds 17. The value therefore
// comes from the AK1. This string must stay above kCases, whose initialisers read it when the
// program starts.
const std::string kGroup = "GS*FA*RECEIVER*SENDER*20261213*1200*17*X*004010~";

// A case checks just the values it lists. One left out of expected is not compared at all, so a
// value that must be empty has to be listed with an empty string.
struct HeaderCase {
  const char* name;
  std::string x12;
  std::vector<std::pair<HeaderValue, std::string>> expected;
};

const HeaderCase kCases[] = {
    {"AcceptsEverything",
     interchange(kGroup +
                 "ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*A~AK9*A*1*1*1~SE*6*0001~GE*1*17~"),
     {{HeaderValue::GroupControlNumber, "17"},
      {HeaderValue::SetControlNumber, "0001"},
      {HeaderValue::AcknowledgementText, "Accepted (Functional Group Response)"},
      {HeaderValue::AcknowledgementCode, "A"},
      {HeaderValue::SetErrorText, ""},
      {HeaderValue::InterchangeControlNumber, ""},
      {HeaderValue::InterchangeCode, ""},
      {HeaderValue::InterchangeNote, ""}}},
    {"SetErrorTwentyThree",
     interchange(kGroup + "ST*997*0001~AK1*HC*17~AK2*837*0001~AK3*NM1*8**8~AK5*R*23~"
                          "AK9*R*1*1*0~SE*7*0001~GE*1*17~"),
     {{HeaderValue::AcknowledgementText, "Rejected Advised (Functional Group Response)"},
      {HeaderValue::AcknowledgementCode, "R"},
      {HeaderValue::SetErrorText, "Set control function unique error "}}},
    {"SetResponseLast",
     interchange(kGroup + "ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*E*2~SE*5*0001~GE*1*17~"),
     {{HeaderValue::AcknowledgementText,
       "Accepted But Errors Were Noted (Transaction Set Response)"},
      {HeaderValue::SetErrorText, "Transaction set trailer missing"}}},
    {"InterchangeRejected",
     interchange("TA1*000000077*261211*2359*R*022~"),
     {{HeaderValue::InterchangeControlNumber, "000000077"},
      {HeaderValue::InterchangeDate, "261211"},
      {HeaderValue::InterchangeTime, "2359"},
      {HeaderValue::InterchangeCode, "Rejected"},
      {HeaderValue::InterchangeNote, "Invalid Control Structure"},
      {HeaderValue::GroupControlNumber, ""},
      {HeaderValue::AcknowledgementText, ""}}},
    {"LastTa1Wins",
     interchange("TA1*1*261211*0100*A*000~TA1*2*261212*0200*E*004~"),
     {{HeaderValue::InterchangeControlNumber, "2"},
      {HeaderValue::InterchangeCode, "Accepted But Errors Were Noted"},
      {HeaderValue::InterchangeNote, "Segment Terminator Invalid "}}},
    {"CodesOutsideTheTables",
     interchange("TA1*3*261211*0100*Q*032~" + kGroup +
                 "ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*R*99~AK9*P*1*1*0~SE*6*0001~GE*1*17~"),
     {{HeaderValue::InterchangeCode, ""},
      {HeaderValue::InterchangeNote, ""},
      {HeaderValue::SetErrorText, ""},
      // A partial acceptance reads as its code rather than as an earlier response's words.
      {HeaderValue::AcknowledgementText, "P (Functional Group Response)"},
      {HeaderValue::AcknowledgementCode, "P"}}},
    // A missing element reads as empty, never as the segment's last element.
    {"SegmentsWithoutTheirElements",
     interchange("TA1*4~" + kGroup + "ST*997*0001~AK1*HC~AK2*837~AK5*~SE*5*0001~GE*1*17~"),
     {{HeaderValue::InterchangeControlNumber, "4"},
      {HeaderValue::InterchangeDate, ""},
      {HeaderValue::InterchangeNote, ""},
      {HeaderValue::GroupControlNumber, ""},
      {HeaderValue::SetControlNumber, ""},
      {HeaderValue::AcknowledgementText, " (Transaction Set Response)"},
      {HeaderValue::SetErrorText, ""}}},
    // A 999's IK5 is its set response, read as a 997's AK5.
    {"SetResponseOfA999",
     interchange("GS*FA*RECEIVER*SENDER*20261213*1200*17*X*005010X231A1~"
                 "ST*999*0001*005010X231A1~AK1*HC*17*005010X222A1~AK2*837*0001*005010X222A1~"
                 "IK3*NM1*8*2010*8~IK5*R*5~SE*6*0001~GE*1*17~"),
     {{HeaderValue::SetControlNumber, "0001"},
      {HeaderValue::AcknowledgementCode, "R"},
      {HeaderValue::AcknowledgementText, "Rejected Advised (Transaction Set Response)"},
      {HeaderValue::SetErrorText, "One or more segments in error"}}},
    // Two set responses in one group: the error shown is the last set's, which has none.
    {"ErrorOfTheLastSetOnly",
     interchange(kGroup + "ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*R*5~AK2*837*0002~AK5*A~"
                          "SE*7*0001~GE*1*17~"),
     {{HeaderValue::SetControlNumber, "0002"},
      {HeaderValue::AcknowledgementText, "Accepted (Transaction Set Response)"},
      {HeaderValue::SetErrorText, ""}}},
    // The second interchange has no TA1: the first one's must not appear beside its group.
    {"LastInterchangeOnly",
     interchange("TA1*000000001*261211*0100*R*001~" + kGroup +
                 "ST*997*0001~AK1*HC*17~AK2*837*0001~AK5*R*5~SE*5*0001~GE*1*17~") +
         interchange("GS*FA*RECEIVER*SENDER*20261213*1200*18*X*004010~ST*997*0002~AK1*HC*18~"
                     "AK2*837*0009~AK5*A~AK9*A*1*1*1~SE*6*0002~GE*1*18~",
                     "000000002"),
     {{HeaderValue::InterchangeControlNumber, ""},
      {HeaderValue::InterchangeCode, ""},
      {HeaderValue::InterchangeNote, ""},
      {HeaderValue::GroupControlNumber, "18"},
      {HeaderValue::SetControlNumber, "0009"},
      {HeaderValue::AcknowledgementText, "Accepted (Functional Group Response)"},
      {HeaderValue::SetErrorText, ""}}},
};

// Each value is read in two ways, from a header filled once per table and by a direct lookup in
// the table, and both must agree with the case. The checks are EXPECT, so one wrong value does not
// hide the others in the same case.
TEST(AcknowledgementHeader, ValuesAsRead) {
  for (const HeaderCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const x12::SegmentTable table = tableFrom(c.x12);
    const AcknowledgementHeader header = readAcknowledgementHeader(table);
    for (const auto& [what, value] : c.expected) {
      // The trace shows the enumerator as its number, to be looked up in the declaration of
      // HeaderValue.
      SCOPED_TRACE("value " + std::to_string(static_cast<int>(what)));
      EXPECT_EQ(header.value(what), value);
      EXPECT_EQ(acknowledgementHeaderValue(table, what), value);
    }
  }
}

// The last row is the interchange trailer and is never read, as in every table scan.
TEST(AcknowledgementHeader, TheLastRowIsNotRead) {
  // The text has no IEA, so TA1*6 stands in the last row, where the trailer would be, and is
  // skipped. With a trailer after it, the last TA1 would win, as in the LastTa1Wins case.
  const x12::SegmentTable table =
      tableFrom(isaHeader() + "TA1*5*261211*0100*A*000~TA1*6*261211*0100*R*001~");
  // The answer is 5, from the next to last row. A scan that ran to the very end of the table would
  // give 6.
  EXPECT_EQ(acknowledgementHeaderValue(table, HeaderValue::InterchangeControlNumber), "5");
  // A table made from no text at all must give an empty value too, so a scan that stops one row
  // before the end has to cope with there being no last row.
  EXPECT_EQ(acknowledgementHeaderValue(tableFrom(""), HeaderValue::GroupControlNumber), "");
}

}  // namespace
}  // namespace vellumar::transactions
