/*
 * Translates acknowledgement codes into display texts through fixed tables of code and text pairs.
 * Each public function binds one table to the shared search in lookUp, which compares whole
 * strings and gives an empty view when nothing matches. The tables stay separate because the same
 * code means different things in different places: "1" is an unrecognized segment ID, a missing
 * mandatory element or an unsupported transaction set. Results are views of string literals, so
 * callers may keep them without copying.
 */
#include "x12/acknowledgement_codes.h"

#include <array>
#include <utility>

namespace vellumar::x12 {
namespace {

using CodeText = std::pair<std::string_view, std::string_view>;

// The array's size is deduced from its rows, so a new code needs only a new row; each row must
// spell out CodeText for that deduction to work.
constexpr std::array kSegmentErrors{
    CodeText{"1", "Unrecognized segment ID"},
    CodeText{"2", "Unexpected segment"},
    CodeText{"3", "Mandatory segment missing"},
    CodeText{"4", "Loop occurs over maximum times"},
    CodeText{"5", "Segment exceeds maximum use"},
    CodeText{"6", "Segment not in defined transaction set"},
    CodeText{"7", "Segment not in proper sequence"},
    CodeText{"8", "Segment has data element errors"},
};

// Keys are text, not numbers: "1" does not match "10", and "01" matches neither.
constexpr std::array kElementErrors{
    CodeText{"1", "Mandatory data element missing"},
    CodeText{"2", "Conditional required data element missing"},
    CodeText{"3", "Too many data elements"},
    CodeText{"4", "Data element too short"},
    CodeText{"5", "Data element too long"},
    CodeText{"6", "Invalid character in data element"},
    CodeText{"7", "Invalid code value"},
    CodeText{"8", "Invalid date"},
    CodeText{"9", "Invalid time"},
    CodeText{"10", "Exclusion condition violated"},
};

// The misspellings and the trailing blank of 23 are the texts people have always seen.
constexpr std::array kSetErrors{
    CodeText{"1", "Transaction set not supported"},
    CodeText{"2", "Transaction set trailer missing"},
    CodeText{"3", "Header and trailer control numbers do not match"},
    CodeText{"4", "Segment count is off"},
    CodeText{"5", "One or more segments in error"},
    CodeText{"6", "Set identifier in error"},
    CodeText{"7", "Set control number error"},
    CodeText{"8", "Authentification key unknown"},
    CodeText{"9", "Encryption key unknown"},
    CodeText{"10", "Reqested service unavailable"},
    CodeText{"11", "Unknown recipiant"},
    CodeText{"12", "Incorrect message length"},
    CodeText{"13", "aithentification failed"},
    CodeText{"15", "Unknown originator"},
    CodeText{"16", "Syntax error"},
    CodeText{"17", "Not supported"},
    CodeText{"23", "Set control function unique error "},
    CodeText{"24", "S3E segment missing"},
    CodeText{"25", "S3S segment missing"},
    CodeText{"26", "S4E segment missing"},
    CodeText{"27", "S4S segment missing"},
};

// Keys are upper case and compared as they stand, so "a" finds nothing.
constexpr std::array kAcknowledgementCodes{
    CodeText{"A", "Accepted"},          CodeText{"E", "Accepted But Errors Were Noted"},
    CodeText{"M", "Rejected MAC"},      CodeText{"R", "Rejected Advised"},
    CodeText{"W", "Rejected Validity"}, CodeText{"X", "Rejected Decryption"},
};

// Not a subset of the table above: "R" reads "Rejected" here but "Rejected Advised" there, and M,
// W and X have no text here.
constexpr std::array kInterchangeAcknowledgements{
    CodeText{"A", "Accepted"},
    CodeText{"E", "Accepted But Errors Were Noted"},
    CodeText{"R", "Rejected"},
};

// As people have always read them, misspellings and the trailing blank of 004 included.
constexpr std::array kInterchangeNotes{
    CodeText{"000", "No Error"},
    CodeText{"001", "ICN Header Trailer Mismatch"},
    CodeText{"002", "Standard Not Supported"},
    CodeText{"003", "Version Not Supported"},
    CodeText{"004", "Segment Terminator Invalid "},
    CodeText{"005", "Invalid Interchange Sender ID Qualifier"},
    CodeText{"006", "Invald Interchange Sender ID"},
    CodeText{"007", "Invalid Interchange Receiver ID Qualifier"},
    CodeText{"008", "Invalid Interchange Receiver ID"},
    CodeText{"009", "Unknown Interchange Receiver ID"},
    CodeText{"010", "Invalid Auth Info Qualifier"},
    CodeText{"011", "Invalid Auth Info"},
    CodeText{"012", "Invalid Security Info Qualifier"},
    CodeText{"013", "Invalid Security Info"},
    CodeText{"014", "Invalid Interchange Date"},
    CodeText{"015", "Invalid Interchange Time"},
    CodeText{"016", "Invalid Interchange Standards ID"},
    CodeText{"017", "Invalid Interchange Version ID"},
    CodeText{"018", "Invalid Interchange Control Number"},
    CodeText{"019", "Invalid Acknowledgment Request"},
    CodeText{"020", "Invalid Test Indicator"},
    CodeText{"021", "Invalid Number of Included Groups"},
    CodeText{"022", "Invalid Control Structure"},
    CodeText{"023", "Improper End of File"},
    CodeText{"024", "Invalid Interchange Content"},
    CodeText{"025", "Duplicate Interchange Control Number"},
    CodeText{"026", "Invalid Data Elemnet Seperator"},
    CodeText{"027", "Invalid Component Element Seperator"},
    CodeText{"028", "Invalid Deferred Delivery Date Request"},
    CodeText{"029", "Invalid Deferred Delivery Time Request"},
    CodeText{"030", "Invalid Deferrred Delivery Time Code Request"},
    CodeText{"031", "Invalid Grade of Service Code"},
};

// A search by key, never by position: a code past the end of a table simply has no text.
template <std::size_t N>
std::string_view lookUp(const std::array<CodeText, N>& table, std::string_view code) {
  // The first matching row wins, so a repeated key further down would never be reached. Row order
  // has no other effect on the result.
  for (const auto& [key, text] : table) {
    if (key == code) return text;
  }
  // No table holds an empty key or an empty text, so an empty result means the code is unlisted,
  // and an empty code ends up here too.
  return {};
}

}  // namespace

std::string_view segmentErrorText(std::string_view code) {
  return lookUp(kSegmentErrors, code);
}

std::string_view elementErrorText(std::string_view code) {
  return lookUp(kElementErrors, code);
}

// The numbering has gaps: "14" and "18" to "22" give an empty view, which is why a row's position
// can't stand in for its code. The text of "23" is returned with its trailing blank.
std::string_view setErrorText(std::string_view code) {
  return lookUp(kSetErrors, code);
}

std::string_view acknowledgementCodeText(std::string_view code) {
  return lookUp(kAcknowledgementCodes, code);
}

std::string_view interchangeAcknowledgementText(std::string_view code) {
  return lookUp(kInterchangeAcknowledgements, code);
}

// Keys are three digits with leading zeros, so the code must arrive in that form: "001" finds the
// mismatch note, while "1" finds nothing.
std::string_view interchangeNoteText(std::string_view code) {
  return lookUp(kInterchangeNotes, code);
}

}  // namespace vellumar::x12
