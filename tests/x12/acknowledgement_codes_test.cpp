// The acknowledgement code texts: every table word for word (misspellings and trailing blanks are
// what people have always read), and codes just outside each table.
#include "x12/acknowledgement_codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace vellumar::x12 {
namespace {

// One lookup to check: the function to call, the code to hand it and the text it must give back.
// An empty text means that the code has none in that table.
struct CodeCase {
  // Goes only into the failure trace; the function in lookUp decides which table is read.
  const char* table;
  // The six lookups share one signature, so rows for different tables can sit in one array and run
  // through one loop.
  std::function<std::string_view(std::string_view)> lookUp;
  const char* code;
  const char* text;
};

// Codes are matched as text and not as numbers: setErrorText knows "2" but not "02", and
// interchangeNoteText knows "022" but not "22". Case counts too, since "A" has a text and "a" has
// none. The odd spellings are the expected values, so correcting one here makes its row fail
// unless the table changes with it.
const CodeCase kCases[] = {
    // AK501/AK901
    {"response", acknowledgementCodeText, "A", "Accepted"},
    {"response", acknowledgementCodeText, "E", "Accepted But Errors Were Noted"},
    {"response", acknowledgementCodeText, "M", "Rejected MAC"},
    {"response", acknowledgementCodeText, "R", "Rejected Advised"},
    {"response", acknowledgementCodeText, "W", "Rejected Validity"},
    {"response", acknowledgementCodeText, "X", "Rejected Decryption"},
    {"response", acknowledgementCodeText, "P", ""},
    {"response", acknowledgementCodeText, "a", ""},
    {"response", acknowledgementCodeText, "", ""},
    // AK502, compared exactly
    {"set", setErrorText, "2", "Transaction set trailer missing"},
    {"set", setErrorText, "10", "Reqested service unavailable"},
    {"set", setErrorText, "11", "Unknown recipiant"},
    {"set", setErrorText, "13", "aithentification failed"},
    {"set", setErrorText, "14", ""},
    {"set", setErrorText, "23", "Set control function unique error "},
    {"set", setErrorText, "27", "S4S segment missing"},
    {"set", setErrorText, "28", ""},
    {"set", setErrorText, "02", ""},
    // AK304/IK304
    {"segment", segmentErrorText, "8", "Segment has data element errors"},
    {"segment", segmentErrorText, "9", ""},
    // AK403/IK403, compared exactly
    {"element", elementErrorText, "1", "Mandatory data element missing"},
    {"element", elementErrorText, "10", "Exclusion condition violated"},
    {"element", elementErrorText, "11", ""},
    {"element", elementErrorText, "01", ""},
    // TA104
    {"interchange", interchangeAcknowledgementText, "A", "Accepted"},
    {"interchange", interchangeAcknowledgementText, "E", "Accepted But Errors Were Noted"},
    {"interchange", interchangeAcknowledgementText, "R", "Rejected"},
    {"interchange", interchangeAcknowledgementText, "M", ""},
    // TA105: three digits exactly; a code beyond the last one has no text rather than another's
    {"note", interchangeNoteText, "000", "No Error"},
    {"note", interchangeNoteText, "004", "Segment Terminator Invalid "},
    {"note", interchangeNoteText, "006", "Invald Interchange Sender ID"},
    {"note", interchangeNoteText, "019", "Invalid Acknowledgment Request"},
    {"note", interchangeNoteText, "022", "Invalid Control Structure"},
    {"note", interchangeNoteText, "026", "Invalid Data Elemnet Seperator"},
    {"note", interchangeNoteText, "027", "Invalid Component Element Seperator"},
    {"note", interchangeNoteText, "030", "Invalid Deferrred Delivery Time Code Request"},
    {"note", interchangeNoteText, "031", "Invalid Grade of Service Code"},
    {"note", interchangeNoteText, "032", ""},
    {"note", interchangeNoteText, "999", ""},
    {"note", interchangeNoteText, "22", ""},
    {"note", interchangeNoteText, "", ""},
};

TEST(AcknowledgementCodes, TextsAreExactAndCodesOutsideHaveNone) {
  for (const CodeCase& c : kCases) {
    // The quotes keep an empty code visible in the trace.
    SCOPED_TRACE(std::string(c.table) + " code \"" + c.code + "\"");
    // The comparison covers length as well as letters, so a trailing blank counts. EXPECT lets the
    // loop go on, and one run reports each row that differs.
    EXPECT_EQ(c.lookUp(c.code), c.text);
  }
}

}  // namespace
}  // namespace vellumar::x12
