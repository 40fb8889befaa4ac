#include "transactions/remittance_listing.h"

#include <algorithm>

#include "transactions/remittance_texts.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kAmountWidth = 11;

std::string withoutCommas(std::string_view text) {
  std::string copy(text);
  std::replace(copy.begin(), copy.end(), ',', ' ');
  return copy;
}

// First name, middle initial and last name of an NM1 row: "JOHN  Q. PUBLIC" for the patient,
// "JOHN  Q.PUBLIC" for the insured.
std::string nameOf(const x12::SegmentTable& table, std::size_t row, bool patient) {
  std::string name = withoutCommas(table.element(row, 4));
  name += ' ';
  const std::string middle = withoutCommas(table.element(row, 5));
  if (!isBlank(middle)) {
    name += ' ';
    name += middle;
    name += patient ? ". " : ".";
  }
  name += withoutCommas(table.element(row, 3));
  return name;
}

}  // namespace

RemittanceListing buildRemittanceListing(const x12::SegmentTable& table) {
  RemittanceListing listing;
  DecimalSum billed, paid, responsibility;
  std::string name, amounts;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (x12::beginsWith(id, "CLP")) {
      listing.lines.emplace_back();
      name.clear();
      const std::string charge = moneyText(withoutCommas(table.element(row, 3)));
      const std::string payment = moneyText(withoutCommas(table.element(row, 4)));
      const std::string patient = moneyText(withoutCommas(table.element(row, 5)));
      amounts = padRight(padRight(charge, kAmountWidth) + payment, 2 * kAmountWidth) + patient;
      billed.add(charge);
      paid.add(payment);
      responsibility.add(patient);
    } else if (x12::beginsWith(id, "NM1") && !listing.lines.empty()) {
      const std::string_view entity = table.element(row, 1);
      if (entity != "QC" && entity != "IL") continue;
      name += nameOf(table, row, entity == "QC");
      listing.lines.back() = padRight(name, kNameWidth) + amounts;
    }
  }
  listing.remittances = listing.lines.size();
  if (listing.lines.empty()) {
    listing.lines.emplace_back();
  } else {
    listing.billedTotal = billed.text();
    listing.paidTotal = paid.text();
    listing.responsibilityTotal = responsibility.text();
  }
  return listing;
}

std::string firstTotalLine(const RemittanceListing& listing) {
  return std::to_string(listing.remittances) +
         (listing.remittances == 1 ? " claim  Billed = $" : " claims  Billed = $") +
         listing.billedTotal + "   Paid = $" + listing.paidTotal;
}

std::string secondTotalLine(const RemittanceListing& listing) {
  return "Patient Responsibility = $" + listing.responsibilityTotal;
}

std::string remittanceDisplayText(const RemittanceListing& listing, std::size_t k) {
  if (k < 1 || k > listing.lines.size()) return {};
  return std::to_string(k) + " " + listing.lines[k - 1];
}

}  // namespace vellumar::transactions
