// The explanation of benefits lines (CTL39407Y): the people and status of the summary view with
// names last name first, the claim amounts, one grid row per service line, the payer and payee.
#include "transactions/remittance_detail.h"
#include "transactions/remittance_detail_parts.h"
#include "transactions/remittance_fields.h"
#include "transactions/remittance_texts.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kAmountWidth = 9;

// Blanks added up to `width` characters; a longer line is never shortened.
void padTo(std::string& row, std::size_t width) {
  if (row.size() < width) row.append(width - row.size(), ' ');
}

void appendRightAligned(std::string& row, std::string_view value) {
  row += padLeft(value, kAmountWidth);
}

std::string serviceRow(const RemittanceReader& fields, int n) {
  auto value = [&](std::string_view name) { return fields.line(name, n); };
  auto moneyWhenSet = [&](std::string_view name) {
    const std::string text = value(name);
    return isBlank(text) ? std::string() : moneyText(text);
  };

  std::string row = dateText(value("DATEOFSERVICE"));
  padTo(row, 12);
  row += value("PROCEDURE");
  padTo(row, 18);
  for (std::string_view name : {"PROCEDUREMODA", "PROCEDUREMODB", "PROCEDUREMODC", "PROCEDUREMODD",
                                "PROCEDUREDESCRIPTION"}) {
    const std::string part = value(name);
    if (!part.empty()) row += part + " ";
  }
  padTo(row, 29);
  const std::string billed = value("PROCBILLEDAMT");
  if (!isBlank(billed)) {
    appendRightAligned(row, moneyText(billed));
    padTo(row, 39);
    appendRightAligned(row, moneyText(value("PROCALLOWEDAMT")));
  }
  padTo(row, 43);
  for (std::string_view name : {"PROCDEDUCTIONAMT", "PROCPERDAYLIMITAMT", "PROCNETBILLEDAMT",
                                "PROCTAXAMT", "PROCTOTALBEFORETAXESAMT"}) {
    // A blank before each, so that the amount does not run into the allowed amount before it.
    const std::string amount = moneyWhenSet(name);
    if (!amount.empty()) row += " " + amount;
  }
  const std::string deductible = moneyWhenSet("PROCDEDUCTAMT");
  if (!deductible.empty()) appendRightAligned(row, deductible);
  constexpr std::pair<std::size_t, std::string_view> kColumns[] = {
      {62, "PROCCOINSAMT"}, {70, "PROCCOPAYAMT"}, {81, "PROCCOADJAMT"}, {90, "PROCPAYAMT"}};
  for (const auto& [width, name] : kColumns) {
    padTo(row, width);
    const std::string text = value(name);
    if (!isBlank(text)) appendRightAligned(row, text);
  }
  return row;
}

}  // namespace

std::vector<std::string> remittanceEobLines(RemittanceContext& context, int k) {
  const RemittanceReader fields(context, k);
  DetailLines out;
  out.line("Explanation of Benefits");
  out.emptyLine();
  addPeopleAndStatus(out, fields, {NameOrder::LastNameFirst, true, true});

  out.emptyLine();
  constexpr std::pair<std::string_view, std::string_view> kAmounts[] = {
      {"       Billed Amount = ", "CLAIMTOTALCHARGE"},
      {"       Paid Amount = ", "CLAIMTOTALPAID"},
      {"       Patient Resposibility = ", "PATRESPONSIBLE"},
  };
  for (const auto& [label, name] : kAmounts) {
    const std::string amount = fields.claim(name);
    if (!isBlank(amount)) out.line(std::string(label) + moneyText(amount));
  }
  out.emptyLine();

  const int lines = serviceLineCount(context, k);
  if (lines > 0) {
    out.line(kEobHeading);
    for (int n = 1; n <= lines; ++n) out.line(serviceRow(fields, n));
  }
  out.emptyLine();
  addPayerAndPayee(out, fields);
  return out.finish();
}

void prepareRemittanceViews(RemittanceContext& context) {
  context.plbRows();
  if (context.remittanceRows(1).empty()) return;
  // The first remittance's views search every transaction-level value their fields name.
  remittanceDetailLines(context, 1, RemittanceView::Summary);
  remittanceDetailLines(context, 1, RemittanceView::Loops);
  remittanceEobLines(context, 1);
}

}  // namespace vellumar::transactions
