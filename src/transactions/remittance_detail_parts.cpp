/*
 * Turns the named fields of one remittance into blocks of text lines. RemittanceReader sends each
 * read to the claim, service line or transaction lookup, and the block functions add what comes
 * back to the caller's DetailLines. A blank field usually drops its line, so the number of lines
 * depends on the data. The current line is shared state: a block continues whatever its caller
 * left on it.
 */
#include "transactions/remittance_detail_parts.h"

#include "transactions/remittance_fields.h"
#include "transactions/remittance_texts.h"

namespace vellumar::transactions {
namespace {

// As wide as "Payer  : " and "Payee  : ", so that address and id lines start under the name; a
// label of another width needs this changed too.
const std::string kNineBlanks(9, ' ');

// The initial gets its period here and stands before whichever name comes last: JOHN, Q, DOE give
// "JOHN Q. DOE" or "DOE Q. JOHN". With all three empty the result is one space, not an empty
// string, so callers test it with isBlank.
std::string personName(const RemittanceReader& fields, std::string_view first,
                       std::string_view middle, std::string_view last, NameOrder order) {
  const std::string firstName = fields.claim(first);
  const std::string lastName = fields.claim(last);
  const std::string initial = fields.claim(middle);
  const std::string middlePart = isBlank(initial) ? std::string() : initial + ". ";
  return order == NameOrder::FirstNameFirst ? firstName + " " + middlePart + lastName
                                            : lastName + " " + middlePart + firstName;
}

void lineWhenSet(DetailLines& out, std::string_view label, const std::string& value) {
  if (!isBlank(value)) out.line(std::string(label) + value);
}

// The role is the beginning of the field names: "PAYER" reads PAYERNAME, PAYERCITY and so on. A
// blank name drops the whole block, address included.
void addParty(DetailLines& out, const RemittanceReader& fields, std::string_view role,
              std::string_view label) {
  const std::string prefix(role);
  const std::string name = fields.set(prefix + "NAME");
  if (isBlank(name)) return;
  out.emptyLine();
  out.line(std::string(label) + name);
  lineWhenSet(out, kNineBlanks, fields.set(prefix + "ADDRESS1"));
  const std::string city = fields.set(prefix + "CITY");
  const std::string state = fields.set(prefix + "STATE");
  const std::string zip = fields.set(prefix + "ZIPCODE");
  // One of the three is enough, and the separators stay: a state of OH alone gives ", OH " after
  // the blanks.
  if (!isBlank(city) || !isBlank(state) || !isBlank(zip)) {
    out.line(kNineBlanks + city + ", " + state + " " + zip);
  }
}

}  // namespace

std::string RemittanceReader::claim(std::string_view name) const {
  return remittanceClaimField(m_context, m_k, name);
}
std::string RemittanceReader::line(std::string_view name, int n) const {
  return remittanceLineField(m_context, m_k, name, n);
}
// Passes no remittance number, since these values belong to the transaction.
std::string RemittanceReader::set(std::string_view name) const {
  return remittanceSetField(m_context, name);
}
std::string RemittanceReader::set(std::string_view name, std::size_t firstRow) const {
  return remittanceSetField(m_context, name, firstRow);
}

void addPeopleAndStatus(DetailLines& out, const RemittanceReader& fields, const HeadStyle& style) {
  const std::string subscriber = personName(fields, "SUBFNAME", "SUBMI", "SUBLNAME", style.names);
  if (!isBlank(subscriber)) {
    out.line("Subscriber:");
    out.line("     " + subscriber);
    const std::string id = fields.claim("SUBID");
    if (!isBlank(id)) out.line("     Subscriber " + fields.claim("SUBIDQUAL") + " :  " + id);
  }
  const std::string patient = personName(fields, "PATFNAME", "PATMI", "PATLNAME", style.names);
  if (!isBlank(patient)) {
    out.line("Patient:");
    out.line("     " + patient);
  }
  const std::string patientId = fields.claim("PATID");
  if (!isBlank(patientId)) {
    out.emptyLine();
    // Left open on purpose: the first emptyLine below ends this line and the second leaves one
    // blank line after it.
    out.append("     Patient " + fields.claim("PATIDQUAL") + " :  " + patientId);
  }

  out.emptyLine();
  out.emptyLine();
  lineWhenSet(out, "Status : ", fields.claim("CLAIMSTATUS"));
  lineWhenSet(out, "Crossover Carrier : ", fields.claim("XOVERCARRIER"));
  const std::string filing = fields.claim("FILIND");
  if (!isBlank(filing)) {
    out.line("Claim Filing Indicator = (" + filing + ") " + fields.claim("FILINDDESC"));
  }
  if (style.payerClaimCode) {
    lineWhenSet(out, "Payer Claim Control Number = ", fields.claim("PAYERCLAIMCODE"));
  }
  // Both uses test the raw value for blanks first, so dateText is not given a blank period.
  auto period = [&](std::string_view name) {
    const std::string value = fields.claim(name);
    return style.periodAsDates ? dateText(value) : value;
  };
  const std::string start = fields.claim("CLAIMMSTATEMENTPERIODSTART");
  if (!isBlank(start)) {
    out.line("     Claim Statement Period Start = " + period("CLAIMMSTATEMENTPERIODSTART"));
  }
  const std::string end = fields.claim("CLAIMMSTATEMENTPERIODEND");
  if (!isBlank(end)) {
    out.line("     Claim Statement Period End = " + period("CLAIMMSTATEMENTPERIODEND"));
  }
}

void addPayerAndPayee(DetailLines& out, const RemittanceReader& fields) {
  addParty(out, fields, "PAYER", "Payer  : ");
  // addParty does not tell whether it wrote anything, so the name is tested here as well;
  // otherwise ids could appear without a payee above them.
  const bool payee = !isBlank(fields.set("PAYEENAME"));
  addParty(out, fields, "PAYEE", "Payee  : ");
  if (!payee) return;
  const std::string id = fields.set("PAYEEID");
  if (!isBlank(id)) out.line(kNineBlanks + fields.set("PAYEEIDQUAL") + "=" + id);
  const std::string additional = fields.set("PAYEEADID");
  if (!isBlank(additional)) {
    out.line(kNineBlanks + fields.set("PAYEEADIDQUAL") + "=" + additional);
  }
}

}  // namespace vellumar::transactions
