#include "transactions/remittance_listing.h"

#include <algorithm>

#include "transactions/remittance_texts.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kAmountWidth = 11;

// Appends `text` with every comma made a blank: commas would split the line's columns.
void appendWithoutCommas(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out.append(text);
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), ',', ' ');
}

std::string withoutCommas(std::string_view text) {
  std::string copy;
  appendWithoutCommas(copy, text);
  return copy;
}

// Appends the first name, middle initial and last name of an NM1 row: "JOHN  Q. PUBLIC" for the
// patient, "JOHN  Q.PUBLIC" for the insured.
void appendName(std::string& name, const x12::SegmentTable& table, std::size_t row, bool patient) {
  appendWithoutCommas(name, table.element(row, 4));
  name += ' ';
  const std::string_view middle = table.element(row, 5);
  // Blank once its commas are blanks.
  if (middle.find_first_not_of(" ,") != std::string_view::npos) {
    name += ' ';
    appendWithoutCommas(name, middle);
    name += patient ? ". " : ".";
  }
  appendWithoutCommas(name, table.element(row, 3));
}

void padTo(std::string& text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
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
      amounts.assign(charge);
      padTo(amounts, kAmountWidth);
      amounts += payment;
      padTo(amounts, 2 * kAmountWidth);
      amounts += patient;
      billed.add(charge);
      paid.add(payment);
      responsibility.add(patient);
    } else if (x12::beginsWith(id, "NM1") && !listing.lines.empty()) {
      const std::string_view entity = table.element(row, 1);
      if (entity != "QC" && entity != "IL") continue;
      appendName(name, table, row, entity == "QC");
      std::string& line = listing.lines.back();
      line.assign(name);
      padTo(line, kNameWidth);
      line += amounts;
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
