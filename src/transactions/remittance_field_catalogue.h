#pragma once
// The 835 remittance field tables as data: one row per field name with the segment it reads, the
// rule that finds it, its element, code list and payer role; looked up by longest prefix.

#include <optional>
#include <span>
#include <string_view>

#include "x12/code_lists.h"

namespace vellumar::transactions {

enum class RemittanceLevel : unsigned char { Claim, ServiceLine, Transaction };

// How a row's value is found.
enum class FieldRule : unsigned char {
  Element,           // the element of the first qualifying segment (claim: of the remittance;
                     // service line: following line n; transaction: of the table)
  ElementAfter,      // the element of the first `target` segment after the qualifying one
  MoaMiaType,        // "O" with an MOA, else "I" with an MIA, else "N"
  ClaimCas,          // the element of the n-th CAS of the first unbroken claim-level CAS run
  ClaimCasSum,       // the six amounts (element 3) or quantities (element 4) of that CAS, summed
  SvcElement,        // the element (or component) of the line's SVC
  LineReasonAmount,  // CAS*PR under the line: CAS03 when CAS02 is `reason`, else CAS06 when CAS05
                     // is
  LineCas,           // the chosen CAS (n.k.t) under the line: element 1 group, 2 reason, 3 amount,
                     // 4 quantity of the triplet
  LineCasSum,        // the six amounts (element 3) or quantities (4) of the chosen CAS
  LineRemark,        // LQ under line n; only with a positive n written after the name
  AlwaysEmpty,
  NthPlb,    // the element (component) of the n-th PLB of the table; no number: the first
  FirstPlb,  // the element (component) of the table's first PLB
};

enum class PayerRole : unsigned char { None, Primary, Secondary, Tertiary };

struct RemittanceFieldRow {
  std::string_view name;
  RemittanceLevel level = RemittanceLevel::Claim;
  FieldRule rule = FieldRule::Element;
  std::string_view segment;              // identifier, matched by its beginning
  std::string_view qualifier;            // element 01, matched by its beginning (empty: any)
  int element = 0;                       // X12 element number (SVC02 is 2)
  int component = 0;                     // 0: the whole element
  std::string_view target;               // ElementAfter: the segment read after the qualifying one
  std::optional<x12::CodeListId> codes;  // the value is the code's description in this list
  PayerRole role = PayerRole::None;
  bool exactName = false;       // the requested name must be exactly this long
  bool exactQualifier = false;  // element 01 must equal the qualifier (AMT*T is not AMT*T2)
  std::string_view reason;      // LineReasonAmount: the reason code looked for
};

// The tables in their matching order.
std::span<const RemittanceFieldRow> claimFieldRows();
std::span<const RemittanceFieldRow> serviceLineFieldRows();
std::span<const RemittanceFieldRow> transactionFieldRows();

struct FoundField {
  const RemittanceFieldRow* row = nullptr;  // nullptr: no row matches
  std::string_view suffix;                  // what follows the row's name
};

// The row of the longest name of the level's table that the field name begins with; a row
// marked exact matches only its own name (a longer name then goes to the row of the same name
// that takes a number). Gives what the first match in table order gives.
FoundField findRemittanceField(RemittanceLevel level, std::string_view fieldName);

// The digits after a name as a number; anything but digits (or nothing) reads as 0.
int suffixNumber(std::string_view suffix);

}  // namespace vellumar::transactions
