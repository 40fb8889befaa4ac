/*
 * Writes one remittance of an 835 table as text lines, in a summary view or a loop view.
 * remittanceDetailLines binds a reader to the context and remittance number; the chosen view then
 * passes that reader and a single DetailLines through its steps, so the order of calls is the
 * order of the output. Values are asked for by name at claim, service line or transaction level,
 * and mostly a blank value drops its label as well. The summary puts money and dates into display
 * form, while the loop view shows them as the reader returns them.
 */
#include "transactions/remittance_detail.h"

#include <tuple>

#include "transactions/reason_remark_texts.h"
#include "transactions/remittance_detail_parts.h"
#include "transactions/remittance_fields.h"
#include "transactions/remittance_texts.h"

namespace vellumar::transactions {
namespace {

// The label goes with the value: a blank value adds neither. This one writes a line of its own,
// whereas appendWhenSet adds to the current line, so several optional values can share it.
void lineWhenSet(DetailLines& out, std::string_view label, const std::string& value) {
  if (!isBlank(value)) out.line(std::string(label) + value);
}
void appendWhenSet(DetailLines& out, std::string_view label, const std::string& value) {
  if (!isBlank(value)) out.append(std::string(label) + value);
}

void addAmounts(DetailLines& out, const RemittanceReader& fields) {
  out.emptyLine();
  const std::string charge = fields.claim("CLAIMTOTALCHARGE");
  // The billed amount governs the whole block: without it, neither the paid amount nor the
  // patient's share is shown.
  if (!isBlank(charge)) {
    out.append("Billed Amount = " + moneyText(charge));
    appendWhenSet(out, "             Paid Amount = ", [&] {
      const std::string paid = fields.claim("CLAIMTOTALPAID");
      // A blank is handed on unformatted so that appendWhenSet still sees it as blank and leaves
      // the label out. The money and date helpers further down keep to the same rule.
      return isBlank(paid) ? paid : moneyText(paid);
    }());
    out.emptyLine();
    const std::string responsibility = fields.claim("PATRESPONSIBLE");
    if (!isBlank(responsibility)) out.line("Patient Resposibility = " + moneyText(responsibility));
  }
  out.emptyLine();
}

void addServiceLine(DetailLines& out, const RemittanceReader& fields, int n) {
  auto value = [&](std::string_view name) { return fields.line(name, n); };
  auto money = [&](std::string_view name) {
    const std::string text = value(name);
    return isBlank(text) ? text : moneyText(text);
  };
  auto date = [&](std::string_view name) {
    const std::string text = value(name);
    return isBlank(text) ? text : dateText(text);
  };

  out.append("    Procedure = " + value("PROCEDURE"));
  // The second modifier decides between list and single form. With A "25" and B "59" the text is "
  // Modifiers = 25 59", and an empty C or D still adds its separating blank; with A alone it is "
  // Modifier = 25".
  if (!value("PROCEDUREMODB").empty()) {
    out.append("  Modifiers =");
    for (std::string_view name :
         {"PROCEDUREMODA", "PROCEDUREMODB", "PROCEDUREMODC", "PROCEDUREMODD"}) {
      out.append(" " + value(name));
    }
  } else if (!value("PROCEDUREMODA").empty()) {
    out.append("  Modifier = " + value("PROCEDUREMODA"));
  }
  out.emptyLine();

  // The three dates are independent of one another and go onto the same line, in this order, as
  // far as they are present.
  appendWhenSet(out, "      Service Date = ", date("DATEOFSERVICE"));
  appendWhenSet(out, "      From Service Date = ", date("SERVICEDATEFROM"));
  appendWhenSet(out, "      To Service Date = ", date("SERVICEDATETO"));

  constexpr std::pair<std::string_view, std::string_view> kLineFacts[] = {
      {"      Procedure Description = ", "PROCEDUREDESCRIPTION"},
      {"      Revenue Code = ", "PROCREVENUECODE"},
      {"      Units Paid = ", "PROCUNITSPAID"},
      {"      Units = ", "PROCUNITS"},
      {"      Prior Authorization = ", "PROCPRIORAUTHNUMBER"},
      {"      Provider Control Number = ", "PROCCTLNUMBER"},
  };
  for (const auto& [label, name] : kLineFacts) {
    const std::string text = value(name);
    // Skipping comes before emptyLine, so an absent fact leaves no gap between those around it.
    if (isBlank(text)) continue;
    out.emptyLine();
    out.append(std::string(label) + text);
  }
  out.emptyLine();

  const std::string billed = value("PROCBILLEDAMT");
  // The billed amount opens the whole amounts block. Allowed and Paid then keep their labels even
  // when blank, unlike the optional amounts that follow.
  if (!isBlank(billed)) {
    out.line("      Billed = " + moneyText(billed) + "  Allowed = " +
             moneyText(value("PROCALLOWEDAMT")) + "  Paid = " + moneyText(value("PROCPAYAMT")));
    appendWhenSet(out, "      Deductable = ", money("PROCDEDUCTAMT"));
    appendWhenSet(out, "      Coinsurance = ", money("PROCCOINSAMT"));
    appendWhenSet(out, "      Copay = ", money("PROCCOPAYAMT"));
    // Deductible, coinsurance and copay share the current line. It is closed only if one of them
    // was written; otherwise the contract obligation would be preceded by a needless empty line.
    if (!out.currentIsEmpty()) out.emptyLine();
    appendWhenSet(out, "    Contract Obligation = ", money("PROCCOADJAMT"));
  }
  out.emptyLine();
}

// A code on the current line, its description lines after it.
void addCodeWithDescription(DetailLines& out, const std::string& code, bool remark) {
  if (isBlank(code)) return;
  out.append("Claim Adjustment Reason Code = " + code);
  out.emptyLine();
  // Both append functions return a reference to this vector, so it has to be a named local that
  // lives until out.lines has taken the text.
  std::vector<std::string> description;
  out.lines(remark ? appendRemarkLines(code, description) : appendReasonLines(code, description));
}

void addClaimFacts(DetailLines& out, const RemittanceReader& fields) {
  lineWhenSet(out, "Payer Claim Control Number = ", fields.claim("PAYERCLAIMCODE"));
  lineWhenSet(out, "Patient Claim Control Number = ", fields.claim("CLAIMPATCTL"));
  const std::string groupText = fields.claim("CLMADJGRPDESC");
  // The description decides, not the code: a group code whose description is blank is not shown at
  // all.
  if (!isBlank(groupText)) {
    out.line("Claim Adjustment Group = (" + fields.claim("CLMADJGRPCODE") + ")  " + groupText);
  }
  addCodeWithDescription(out, fields.claim("CLMADJCODE"), false);
  addCodeWithDescription(out, fields.claim("MOAREMARK1"), true);

  auto date = [&](std::string_view name) {
    const std::string text = fields.claim(name);
    return isBlank(text) ? text : dateText(text);
  };
  const std::string adjustment = fields.claim("CLMADJAMT");
  // The amount is tested before formatting, for the same reason as in addAmounts: the test must
  // see the raw value.
  if (!isBlank(adjustment)) out.line("Claim Adjustment Amount = " + moneyText(adjustment));
  lineWhenSet(out, "Claim Coverage Expiration Date = ", date("CLAIMDATEEXP"));
  lineWhenSet(out, "Claim Date Received by Payer = ", date("CLAIMDATEREC"));
  lineWhenSet(out, "Claim Statement Period Start = ", date("CLAIMMSTATEMENTPERIODSTART"));
  lineWhenSet(out, "Claim Statement Period End = ", date("CLAIMMSTATEMENTPERIODEND"));
  lineWhenSet(out, "Facility Type Code = ", fields.claim("FACILITYTYPECODE"));
  lineWhenSet(out, "Claim Frequency  Code = ", fields.claim("CLAIMFREQ"));
  lineWhenSet(out, "Service Provider Name = ", fields.claim("SERVICEPROVIDER"));
  const std::string providerId = fields.claim("SERVICEPROVIDERID");
  // The qualifier's text serves as the label here. Only the ID is tested, so a blank qualifier
  // still gives a line that starts with " = ".
  if (!isBlank(providerId)) {
    out.line(fields.claim("SERVICEPROVIDERIDQUAL") + " = " + providerId);
  }

  // The table's order is the order of the lines. The second column is the lookup key handed to
  // fields.claim, so its spelling has to stay what the reader knows.
  constexpr std::pair<std::string_view, std::string_view> kRendering[] = {
      {"Rendering Provider Blue Cross ID = ", "RENPROVBLUECROSSID"},
      {"Rendering Provider Blue SHIELD ID = ", "RENPROVBULESHIELDDID"},
      {"Rendering Provider Medicare ID = ", "RENPROVMEDICAREID"},
      {"Rendering Provider Medicaid ID = ", "RENPROVMEDICAIDID"},
      {"Rendering Provider UPIN = ", "RENPROVUPINID"},
      {"Rendering Provider CHAMPUS ID = ", "RENPROVCHAMPUSID"},
      {"Rendering Provider Facility ID = ", "RENPROVFACILITYID"},
      {"Rendering Provider NPI = ", "RENPROVNPIID"},
      {"Rendering Provider Tax ID = ", "RENPROVTAXID"},
  };
  for (const auto& [label, name] : kRendering) {
    const std::string text = fields.claim(name);
    // Only an empty text drops the line here; a value made of blanks is still written, unlike with
    // lineWhenSet.
    if (!text.empty()) out.line(std::string(label) + text);
  }
}

void addTransaction(DetailLines& out, const RemittanceReader& fields) {
  out.emptyLine();
  // Reads through fields.set, since these values belong to the transaction and not to one claim; a
  // blank date again stays blank so that its line is left out.
  auto date = [&](std::string_view name) {
    const std::string text = fields.set(name);
    return isBlank(text) ? text : dateText(text);
  };
  lineWhenSet(out, "Transaction Handling : ", fields.set("TRANSHANDCODE"));
  const std::string total = fields.set("TRANSTOTALPAYAMT");
  if (!isBlank(total)) out.line("Total Actual Provider Payment Amount : " + moneyText(total));
  lineWhenSet(out, "Transaction Type : ", fields.set("TRANSDC"));
  lineWhenSet(out, "Transaction Payment Method : ", fields.set("TRANSPAYMETHOD"));
  lineWhenSet(out, "Transaction Date : ", date("TRANSDATE"));
  lineWhenSet(out, "Trace Reference ID : ", fields.set("TRACEREFID"));
  lineWhenSet(out, "Trace Originating Company ID : ", fields.set("TRACEORGID"));
  lineWhenSet(out, "Originating Company Supplemental Code : ", fields.set("TRACEREFRENCEID"));
  lineWhenSet(out, "Receiver ID : ", fields.set("RECEIVERID"));
  lineWhenSet(out, "Production Date : ", date("PRODDATE"));
}

void addProviderAdjustments(DetailLines& out, const RemittanceReader& fields) {
  const int count = providerAdjustmentCount(fields.context(), fields.remittance());
  // Several PLB segments use field names that carry the segment number; zero or one segment takes
  // the unnumbered names after this block.
  if (count > 1) {
    // The remittance's own PLBs: counted from its first row, so that a table holding several
    // sets shows the PLBs of this remittance's set.
    const std::size_t from = fields.context().remittanceRows(fields.remittance()).first;
    out.line("Provider Adjustment Segments : " + std::to_string(count));
    for (int i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      const std::string segment = "Segment(" + n + ") : ";
      // The reference ID and period lines are written even when their values are blank, so each
      // segment shows at least these two; the reason lines below appear only when set.
      out.line("Provider Adjustment Reference ID " + segment +
               fields.set("PROVADJREFID" + n, from));
      out.line("Provider Adjustment Period " + segment + fields.set("PROVADJPERIOD" + n, from));
      // Letters A to F stand for the up to six adjustments of a segment, followed by the segment
      // number: the third adjustment of segment 2 is read as "PROVADJREASONCODEC2".
      for (char letter = 'A'; letter <= 'F'; ++letter) {
        const std::string suffix = std::string(1, letter) + n;
        lineWhenSet(out, "Provider Adjustment Reason Code " + segment,
                    fields.set("PROVADJREASONCODE" + suffix, from));
        lineWhenSet(out, "Provider Adjustment Reason ID " + segment,
                    fields.set("PROVADJREASONID" + suffix, from));
        lineWhenSet(out, "Provider Adjustment Amount " + segment,
                    fields.set("PROVADJAMT" + suffix, from));
      }
    }
    return;
  }
  lineWhenSet(out, "Provider Adjustment Reference ID : ", fields.set("PROVADJREFID"));
  lineWhenSet(out, "Provider Adjustment Period  : ", fields.set("PROVADJPERIOD"));
  // Here the digit is the adjustment's position, not the segment's number: "PROVADJREASONCODE3" is
  // the third adjustment of the single segment. With no segment, the lines depend on the reader
  // returning something that is not blank.
  for (int j = 1; j <= 6; ++j) {
    const std::string n = std::to_string(j);
    lineWhenSet(out, "Provider Adjustment Reason Code " + n + " : ",
                fields.set("PROVADJREASONCODE" + n));
    lineWhenSet(out, "Provider Adjustment Reason Code ID " + n + " : ",
                fields.set("PROVADJREASONID" + n));
    lineWhenSet(out, "Provider Adjustment Amount " + n + " : ", fields.set("PROVADJAMT" + n));
  }
}

std::vector<std::string> summaryLines(const RemittanceReader& fields) {
  DetailLines out;
  addPeopleAndStatus(out, fields, {});
  addAmounts(out, fields);
  const int lines = serviceLineCount(fields.context(), fields.remittance());
  // Service lines count from 1; a remittance without any goes straight from the amounts to the
  // claim facts.
  for (int n = 1; n <= lines; ++n) addServiceLine(out, fields, n);
  addClaimFacts(out, fields);
  addTransaction(out, fields);
  addProviderAdjustments(out, fields);
  addPayerAndPayee(out, fields);
  return out.finish();
}

std::vector<std::string> loopLines(const RemittanceReader& fields) {
  DetailLines out;
  constexpr std::pair<std::string_view, std::string_view> kHeader[] = {
      {"Transaction Handle Code : ", "TRANSHANDCODE"},
      {"Transaction Total Payment Amount : ", "TRANSTOTALPAYAMT"},
      {"Transaction Debit/Credit : ", "TRANSDC"},
      {"Transaction Payment Method  : ", "TRANSPAYMETHOD"},
      {"Transaction Date : ", "TRANSDATE"},
      {"Tracer Reference ID : ", "TRACEREFID"},
      {"Tracer Original ID : ", "TRACEORGID"},
      {" Tracer Reference ID : ", "TRACEREFRENCEID"},
      {"Receiver ID : ", "RECEIVERID"},
      {"Production Date : ", "PRODDATE"},
  };
  // Values go out unformatted, so the total gets no moneyText and the dates no dateText, unlike in
  // addTransaction.
  for (const auto& [label, name] : kHeader) lineWhenSet(out, label, fields.set(name));
  // Naming std::tuple in the first entry fixes the element type, which lets the second be plain
  // braces. The role builds the field name and the word the label: "PAYER" gives "PAYERNAME" under
  // "  Payer Name : ".
  for (const auto& [loop, role, word] :
       {std::tuple{" Loop - 1000A ", "PAYER", "Payer"}, {" Loop - 1000B ", "PAYEE", "Payee"}}) {
    out.emptyLine();
    // The loop heading is written unconditionally, so it stays visible even when no field below it
    // has a value.
    out.line(loop);
    const std::string prefix(role);
    const std::string label = std::string("  ") + word;
    lineWhenSet(out, label + " Name : ", fields.set(prefix + "NAME"));
    lineWhenSet(out, label + " Address : ", fields.set(prefix + "ADDRESS1"));
    lineWhenSet(out, label + " City : ", fields.set(prefix + "CITY"));
    lineWhenSet(out, label + " State : ", fields.set(prefix + "STATE"));
    lineWhenSet(out, label + " Zip : ", fields.set(prefix + "ZIPCODE"));
  }
  out.emptyLine();
  out.line("     Loop - 2100 ");
  lineWhenSet(out, "      Patient Control Number : ", fields.claim("CLAIMPATCTL"));
  lineWhenSet(out, "      Claim Period Start : ", fields.claim("CLAIMMSTATEMENTPERIODSTART"));
  lineWhenSet(out, "      Claim Period End : ", fields.claim("CLAIMMSTATEMENTPERIODEND"));
  return out.finish();
}

}  // namespace

// Switches between the two views: Summary leads to Loops, and Loops back to Summary.
RemittanceView nextRemittanceView(RemittanceView view) {
  return view == RemittanceView::Summary ? RemittanceView::Loops : RemittanceView::Summary;
}

std::vector<std::string> remittanceDetailLines(RemittanceContext& context, int k,
                                               RemittanceView view) {
  // The reader lives only for this call; the returned lines are strings of their own and stay
  // valid after the context is gone. k counts from 1, as in remittanceRows.
  const RemittanceReader fields(context, k);
  return view == RemittanceView::Loops ? loopLines(fields) : summaryLines(fields);
}

}  // namespace vellumar::transactions
