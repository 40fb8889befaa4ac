/*
 * Turns raw claim values into the text shown for them. postProcess chooses one helper by the Post
 * value, and the helper builds a new string from the value and constant tables, so no state is
 * kept between calls. The helpers part ways on input they don't know: the word tables hand the
 * value back, the admission and patient status lookups answer with an "Error = " text, and the
 * date and code-list forms give an empty string. sumOfAmounts stands apart and works on several
 * values at once.
 */
#include "claims837/claim_field_texts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "claims837/claim_search_rules.h"
#include "shell/decimal_sum.h"
#include "x12/code_list_dictionary.h"
#include "x12/elements.h"

namespace vellumar::claims837 {
namespace {

// Both members view string literals, which live as long as the program; a table entry must not
// view a temporary string.
struct CodeText {
  std::string_view code;
  std::string_view text;
};

constexpr CodeText kYesNo[] = {{"Y", "Yes"}, {"N", "No"}};
constexpr CodeText kAssignment[] = {
    {"A", "Assigned"}, {"N", "Not Assigned"}, {"P", "Patient Refuses to Assign Benefits"}};
constexpr CodeText kRelatedCause[] = {
    {"AA", "Auto Accident"}, {"AB", "Auto Abuse"}, {"EM", "Employment"}, {"OA", "Other Accident"}};
constexpr CodeText kToothSurface[] = {{"B", "Buccal"},  {"D", "Distal"},  {"F", "Facial"},
                                      {"I", "Incisal"}, {"L", "Lingual"}, {"M", "Mesial"},
                                      {"O", "Occlusal"}};
constexpr CodeText kUnitsType[] = {{"DA", "Days"}, {"UN", "Unit"}, {"F2", "International Unit"}};

// Compared by the code's beginning.
constexpr CodeText kAdmissionType[] = {{"1", "Emergency"},      {"2", "Urgent"},
                                       {"3", "Elective"},       {"4", "Newborn"},
                                       {"7", "Emergency Room"}, {"9", "Information Not Available"}};
constexpr CodeText kAdmissionSource[] = {
    {"1", "Physician Referal"},
    {"2", "Clinic Referal"},
    {"3", "HMO Referal"},
    {"4", "Transfer form a Hospital"},
    {"5", "Transfer form SNF"},
    {"6", "Transfer form Another care Facility"},
    {"7", "Emergency Room"},
    {"8", "Court/Law Enforcement"},
    {"9", "Information Not Available"},
    {"A", "Transfer form a Rural Primary Care Hospital"},
};

struct NumberText {
  int code;
  std::string_view text;
};

// Compared by the code's numeric value.
constexpr NumberText kPatientStatus[] = {
    {1, "Discharged to home or self care (routine discharge)"},
    {2, "Discharged/transfered to another short-term general hospital"},
    {3, "Discharged/transfered to SNF"},
    {4, "Discharged/transfered to an ICF"},
    {5, "Discharged/transfered to another type of institution"},
    {6, "Discharged/transfered to home under care of Home Health Service "},
    {7, "Left against advice or dicontinued care"},
    {8, "Discharged/transfered to home under care of IV drug therapy provider"},
    {9, "Admitted as an inpatient to this hospital"},
    {20, "Expired (Christian Science Patient"},
    {30, "Still patient or or expected to return to outpatient services"},
    {40, "Expired at home (Hospice Only)"},
    {41, "Expired in medical facility"},
    {42, "Expired place unknown (Hospice Only)"},
    {50, "Hospice - home"},
    {51, "Hospice - medical facility"},
};

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char above 127 can be.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

// Other values stay as they are.
std::string wordFor(std::span<const CodeText> table, std::string_view value, bool anyCase) {
  // Only the value is raised to upper case, so a table searched with anyCase must hold its codes
  // in upper case: "y" becomes "Y" and finds "Yes".
  const std::string key = anyCase ? upper(value) : std::string(value);
  for (const CodeText& entry : table) {
    if (entry.code == key) return std::string(entry.text);
  }
  // Gives back the value, not the key, so an unlisted "x" stays "x" even when any case is
  // accepted.
  return std::string(value);
}

// The first entry that fits wins, so "1X" reads as entry "1". A longer code added to such a table
// must stand before a shorter one it begins with.
std::string wordByBeginning(std::span<const CodeText> table, std::string_view value) {
  for (const CodeText& entry : table) {
    if (x12::beginsWith(value, entry.code)) return std::string(entry.text);
  }
  return "Error = " + std::string(value);
}

// The whole number must match an entry: 20 finds its text, while 10, which falls in a gap of the
// table, gives "Error = 10".
std::string patientStatus(std::string_view value) {
  const double number = numericValue(value);
  for (const NumberText& entry : kPatientStatus) {
    if (number == entry.code) return std::string(entry.text);
  }
  return "Error = " + std::string(value);
}

// Blanks around the identifier must not hide the match, hence the trim. Unlike the other lookups,
// the error text leaves out the value.
std::string claimType(std::string_view value) {
  std::string_view id = x12::trimIdentifier(value);
  if (x12::beginsWith(id, "SV1")) return "Professional";
  if (x12::beginsWith(id, "SV2")) return "Institutional";
  if (x12::beginsWith(id, "SV3")) return "Dental";
  return "Claim Type Error";
}

// Puts a blank where the decimal point was: "125.50" gives "125 50", and "125" without a point
// gives "125 00". Digits after the point are neither padded nor cut.
std::string amountDdCc(std::string_view value) {
  std::string result(value);
  if (result.find('.') == std::string::npos) return result + " 00";
  for (char& c : result) {
    if (c == '.') c = ' ';
  }
  return result;
}

// Sets a blank after the third character: "25000" gives "250 00". The length check keeps substr(3)
// from throwing on shorter values and a three-character code from gaining a trailing blank.
std::string diagnosisSpaced(std::string_view value) {
  if (value.size() <= 3) return std::string(value);
  return std::string(value.substr(0, 3)) + " " + std::string(value.substr(3));
}

// Characters from..to (1-based, inclusive) of a date.
std::string_view chars(std::string_view date, std::size_t from, std::size_t to) {
  // Throws when the start lies past the end of the date, so callers check the length before they
  // cut.
  return date.substr(from - 1, to - from + 1);
}

std::string joined(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a) + " " + std::string(b) + " " + std::string(c);
}

// The length alone tells the form; characters are not checked. For 8 characters, or a 17-character
// range whose first 8 are the start date, "20240315" gives "03 15 24".
std::string dateFrom(std::string_view date) {
  if (date.size() == 8 || date.size() == 17) {
    return joined(chars(date, 5, 6), chars(date, 7, 8), chars(date, 3, 4));
  }
  if (date.size() == 6) return joined(chars(date, 5, 6), chars(date, 3, 4), chars(date, 1, 2));
  return {};
}

// Only a range has an end date. Its second date begins at position 10, after the separator, so
// "20240301-20240315" gives "03 15 24".
std::string dateTo(std::string_view date) {
  if (date.size() != 17) return {};
  return joined(chars(date, 14, 15), chars(date, 16, 17), chars(date, 12, 13));
}

// An empty value is answered here, without a lookup in the dictionary.
std::string describe(CodeListRef codes, std::string_view value) {
  if (value.empty()) return {};
  return std::string(
      x12::describe(x12::kDictionary837, codes.entry, codes.element, codes.component, value));
}

// A filter rather than a translation: the code itself comes back when the list holds it exactly,
// case included, else an empty string.
std::string codeIfListed(CodeListRef codes, std::string_view value) {
  for (const x12::CodeEntry& entry :
       x12::codeList(x12::kDictionary837, codes.entry, codes.element, codes.component)) {
    if (entry.code == value) return std::string(value);
  }
  return {};
}

}  // namespace

std::string postProcess(Post post, CodeListRef codes, std::string_view value) {
  switch (post) {
    case Post::None:
      return std::string(value);
    case Post::YesNo:
      return wordFor(kYesNo, value, true);
    case Post::Assignment:
      return wordFor(kAssignment, value, true);
    case Post::RelatedCause:
      return wordFor(kRelatedCause, value, true);
    case Post::AdmissionType:
      return wordByBeginning(kAdmissionType, value);
    case Post::AdmissionSource:
      return wordByBeginning(kAdmissionSource, value);
    case Post::PatientStatus:
      return patientStatus(value);
    case Post::ToothSurface:
      return wordFor(kToothSurface, value, false);
    case Post::UnitsType:
      return wordFor(kUnitsType, value, false);
    case Post::ClaimType:
      return claimType(value);
    case Post::Describe:
      return describe(codes, value);
    case Post::CodeIfListed:
      return codeIfListed(codes, value);
    case Post::AmountDdCc:
      return amountDdCc(value);
    case Post::DiagnosisSpaced:
      return diagnosisSpaced(value);
    case Post::DateFrom:
      return dateFrom(value);
    case Post::DateTo:
      return dateTo(value);
  }
  // Reached only by a Post value without a case above; the value then passes through unchanged.
  return std::string(value);
}

// The text is made after the last add, because the number of decimals depends on all the amounts:
// 100, 25.5 and 1.25 give "126.75".
std::string sumOfAmounts(std::span<const std::string> amounts) {
  shell::DecimalSum total;
  for (const std::string& amount : amounts) total.add(amount);
  return total.text();
}

}  // namespace vellumar::claims837
