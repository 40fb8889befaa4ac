/*
 * Builds the text sheet for one subscriber loop of an eligibility request or response. A writer
 * bound to that loop reads fields by name and collects lines, and the section functions append to
 * it in the order of the sheet: subscriber, dependent, receiver, validation and traces, then
 * benefits. Blank fields mostly leave their line out. The sections are not fully independent,
 * because the dependent's heading overwrites the empty line left by the step before it. Receiver
 * and benefit values are read from row ranges instead of through the writer's loop.
 */
#include "transactions/eligibility_detail.h"

#include <cstdlib>

#include "shell/text_helpers.h"
#include "transactions/eligibility_fields.h"
#include "transactions/eligibility_listing.h"
#include "transactions/hierarchy_search.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

std::string trimmed(std::string_view text) {
  return std::string(shell::trimBlanks(text));
}

// Keeps a reference to the items, so they must outlive the writer. Lines are only gathered here;
// eligibilityDetail moves them out at the end.
class EligibilityWriter {
 public:
  EligibilityWriter(HierarchyItems& items, std::size_t loop) : m_items(items), m_loop(loop) {}

  std::string field(std::string_view name) { return subscriberLoopField(m_items, m_loop, name); }
  void add(std::string line) { m_lines.push_back(std::move(line)); }
  // The label and value, then an empty line, when the value is not blank.
  void block(std::string_view label, std::string_view name) {
    const std::string value = field(name);
    if (isBlank(value)) return;
    add(std::string(label) + value);
    add({});
  }
  // Gives out the list itself and not a copy: dependent() changes its last line, and the final
  // return moves from it.
  std::vector<std::string>& lines() { return m_lines; }

 private:
  HierarchyItems& m_items;
  std::size_t m_loop;
  std::vector<std::string> m_lines;
};

std::string_view idLabel(std::string_view qualifier) {
  if (qualifier == "MI") return "Member Number : ";
  if (qualifier == "ZZ") return "Mutually Defined : ";
  return "ID : ";
}

void subscriber(EligibilityWriter& out, const std::string& name) {
  out.add("Subscriber:");
  out.add("     " + name);
  for (std::string_view street : {"SUBADDR1", "SUBADDR2"}) {
    const std::string line = out.field(street);
    if (!isBlank(line)) out.add("     " + line);
  }
  const std::string city =
      out.field("SUBCITY") + ", " + out.field("SUBSTATE") + " " + out.field("SUBZIP");
  // With city, state and zip all blank only the comma is left after trimming, one character, so a
  // longer text means at least one of them is there.
  if (trimmed(city).size() > 1) out.add("     " + city);
  const std::string id = out.field("SUBID");
  // A blank ID still adds an empty line, unlike the address lines, which are dropped.
  out.add(isBlank(id) ? std::string()
                      : "          " + std::string(idLabel(out.field("SUBIDQUAL"))) + id);
  if (!isBlank(out.field("SUBADDIDCODE"))) {
    out.add("          " + out.field("SUBADDIDCODEDESC") + " : " + out.field("SUBADDID"));
  }
  const std::string birth = out.field("SUBDOB");
  if (!isBlank(birth)) out.add("          Date of Birth : " + birth);
  const std::string gender = out.field("SUBGENDER");
  if (!isBlank(gender)) {
    // A code other than M or F leaves an empty line in place of the gender; a blank one adds
    // nothing.
    out.add(gender == "M"   ? "          Gender : Male"
            : gender == "F" ? "          Gender : Female"
                            : std::string());
  }
  // This closing empty line must stay last, because dependent() replaces it with its heading.
  out.add({});
}

void dependent(EligibilityWriter& out) {
  // The name always contains the separating blank, so the test below has to be for blankness and
  // not for an empty string. Last name DOE, initial Q and first name JANE give "DOE Q. JANE".
  std::string name = out.field("DEPLNAME") + " ";
  const std::string initial = out.field("DEPMI");
  if (!isBlank(initial)) name += initial + ". ";
  name += out.field("DEPFNAME");
  if (!isBlank(name)) {
    // Overwrites the last line instead of adding one. That works because both branches in
    // eligibilityDetail end with an empty line; a line added between them and this call would be
    // lost.
    out.lines().back() = "Dependent:";
    out.add("     " + name);
    out.add({});
  }
  const std::string id = out.field("DEPID");
  if (!isBlank(id)) {
    out.add("     Dependent " + out.field("DEPIDQUAL") + " :  " + id);
    out.add({});
    out.add({});
  }
}

// Without a name the section is left out even if an ID is present. The ID line and the closing
// empty line depend on the ID.
void receiver(EligibilityWriter& out, HierarchyItems& items, RowRange rows) {
  const std::string name = fileLevelField(items, rows, "INFORMATIONRECEIVERNAME");
  if (isBlank(name)) return;
  out.add("Information Receiver  : " + name);
  const std::string id = fileLevelField(items, rows, "INFORMATIONRECEIVERIDCODE");
  if (isBlank(id)) return;
  out.add("       " + fileLevelField(items, rows, "INFORMATIONRECEIVERIDTYPEDESC") + " : " + id);
  out.add({});
}

// The field names are lookup keys, so their spelling matters and must not be changed here alone.
// The reject reason and inquiry are written out by hand because block() puts an empty line after a
// single value, and these two have a description to go with the code.
void validationAndTraces(EligibilityWriter& out) {
  out.block("Requested Valid Response Code  : ", "REQVALRESPONSECODE");
  const std::string reason = out.field("REQVALREJECTREASONCODE");
  if (!isBlank(reason)) {
    out.add("Requested Valid Reject Reason Code  : " + reason);
    out.add("  " + out.field("REQVALREJECTREASONDESC"));
    out.add({});
  }
  out.block("Requested Valid Follow Up Action Code  : ", "REQVALFOLLOWUPCODE");
  out.block("Trace Reference ID  : ", "TRACEREFID");
  out.block("Trace Original ID  : ", "TRACEORGID");
  out.block("Trace Reference ID  : ", "TRACEREFRENCEID");
  const std::string inquiry = out.field("INQUIRYCODE");
  if (!isBlank(inquiry)) {
    out.add(" Eligibility Benefit Inqury Code  : " + inquiry);
    out.add(" Eligibility Benefit Inqury Description  : " + out.field("INQUIRYDESC"));
    out.add({});
  }
  out.block(" Service Date : ", "SERVICEDATE");
  out.block(" Issue Date : ", "ISSUEDATE");
  out.block(" Eligibility Date : ", "ELIGIBILITYDATE");
  out.block(" Admission Date : ", "ADMISSIONSERVICEDATE");
}

void benefits(EligibilityWriter& out, HierarchyItems& items, RowRange rows) {
  const x12::SegmentTable& table = items.table();
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    if (!x12::beginsWith(table.identifier(row), "EB")) continue;
    // Reads from this EB row and not from the loop as a whole, so a loop with several EB segments
    // gets a separate group of lines for each.
    const auto field = [&](std::string_view name) { return benefitFieldAt(table, row, name); };
    const auto line = [&](std::string_view label, const std::string& value) {
      if (!isBlank(value)) out.add(std::string(label) + value);
    };
    // The empty line comes before each benefit, so the sheet does not end with one after the last.
    out.add({});
    line("Benefit Eligability Information :", field("BENEFIT"));
    line("Coverage Level  : ", field("COVERAGELEVEL"));
    const std::string serviceType = field("SERVICETYPE");
    if (!isBlank(serviceType)) {
      out.add("Service Type  : " + serviceType);
      out.add("Service Type Code : " + field("SERVICECODE"));
    }
    line("Insurance Type  : ", field("INSURANCETYPE"));
    line("Plan Description : ", field("DESCRIPTION"));
    line("Time Period : ", field("TIMEPERIOD"));
    const std::string amount = field("AMOUNT");
    // strtod gives 0 for empty or non-numeric text, so only an amount above zero is shown, and in
    // the field's own spelling.
    if (std::strtod(amount.c_str(), nullptr) > 0) out.add("Monetary Amount : " + amount);
  }
}

}  // namespace

std::vector<std::string> eligibilityDetail(HierarchyItems& items, std::size_t loop,
                                           std::string_view setIdentifier) {
  EligibilityWriter out(items, loop);
  out.add(isEligibilityRequest(setIdentifier) ? "Request" : "Response");

  const std::string name = subscriberName(items, loop);
  if (!isBlank(name)) {
    subscriber(out, name);
  } else {
    // Stands in for the line that subscriber() would have left for dependent() to overwrite.
    out.add({});
  }
  dependent(out);

  // The receiver of this loop's own interchange, never one of another interchange of the table.
  indexReceiverRows(items);
  const RowRange loopRows = items.itemRows(loop);
  // Ranges exclude their end, so a table of 40 rows gives 1 to 41 and covers them all. That
  // whole-table range is used only when the loop has no rows, as there is then no first row to
  // find an interchange from.
  const RowRange receiverRows = loopRows.empty() ? RowRange{1, items.table().rowCount() + 1}
                                                 : items.interchangeOf(loopRows.first);
  receiver(out, items, receiverRows);
  validationAndTraces(out);
  benefits(out, items, loopRows);
  // lines() returns a reference to a member, so without the move the whole list would be copied.
  // The writer is not used again.
  return std::move(out.lines());
}

}  // namespace vellumar::transactions
