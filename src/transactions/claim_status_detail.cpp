/*
 * Writes the text sheet for one 277 response. claimStatusDetail chooses between a configured
 * screen layout and the default layout, which is built in fixed order through a DetailWriter. Both
 * take claim-level values from claimStatusField, while only the default layout adds service lines.
 * The writer gathers lines as it goes, so the order of calls in claimStatusDefaultDetail is the
 * order on the sheet.
 */
#include "transactions/claim_status_detail.h"

#include "transactions/claim_status_fields.h"
#include "transactions/hierarchy_search.h"

namespace vellumar::transactions {
namespace {

constexpr std::string_view kIndent = "      ";

// Binds one response to a growing list of lines, so callers need only name fields. It keeps a
// reference to the items, which must outlive it.
class DetailWriter {
 public:
  DetailWriter(HierarchyItems& items, std::size_t response) : m_items(items), m_k(response) {}

  std::string field(std::string_view name) { return claimStatusField(m_items, m_k, name); }
  void add(std::string line) { m_lines.push_back(std::move(line)); }
  // The label and value as a line, only when the value is not empty.
  void addWhenSet(std::string_view label, const std::string& value) {
    if (!value.empty()) add(std::string(label) + value);
  }
  // First name, "MI. " when there is a middle initial, last name.
  std::string fullName(std::string_view first, std::string_view middle, std::string_view last) {
    // The space after the first name is added even when that name is empty. First JOHN, initial Q
    // and last DOE give JOHN Q. DOE; a blank initial gives JOHN DOE.
    std::string name = field(first) + " ";
    const std::string initial = field(middle);
    if (!isBlank(initial)) name += initial + ". ";
    return name + field(last);
  }
  // Street lines and the city line, or an empty line without a first street line.
  void address(std::string_view indent, std::string_view prefix) {
    // The prefix is joined to ADDR1, CITY and the rest, so SUB reads SUBADDR1 and PAT reads
    // PATADDR1; a new prefix needs matching rows in the claim-level catalogue.
    const std::string p(prefix);
    const std::string street = field(p + "ADDR1");
    if (street.empty()) {
      add({});
      return;
    }
    add(std::string(indent) + street);
    const std::string second = field(p + "ADDR2");
    if (!second.empty()) add(std::string(indent) + second);
    add(std::string(indent) + field(p + "CITY") + ", " + field(p + "ST") + " " + field(p + "ZIP"));
  }
  // Moves the lines out, so it belongs last in the use of a writer.
  std::vector<std::string> take() { return std::move(m_lines); }

 private:
  HierarchyItems& m_items;
  std::size_t m_k;
  std::vector<std::string> m_lines;
};

void serviceLines(DetailWriter& out, HierarchyItems& items, std::size_t response) {
  const std::size_t lines = serviceLineCount(items, response);
  for (std::size_t n = 1; n <= lines; ++n) {
    const std::string number = std::to_string(n);
    const auto line = [&](std::string_view name) {
      // The number joined on here is parsed back by serviceLineField, which picks the SVC row by
      // it. A label thus keeps its row's position even when earlier rows had no value to show.
      return serviceLineField(items, response, std::string(name) + number);
    };
    out.addWhenSet("      Service Line Code " + number + ": ", line("SERVICELINECODE"));
    out.addWhenSet("      Service Line Amount " + number + " : ", line("SERVICELINEAMT"));
    out.addWhenSet("      Service Line Payment Amount " + number + " : ",
                   line("SERVICELINEPAYAMT"));
    out.addWhenSet("      Service Line Revenue Code " + number + " : ",
                   line("SERVICELINEREVENUECODE"));
  }
}

}  // namespace

std::vector<std::string> claimStatusDefaultDetail(HierarchyItems& items, std::size_t response) {
  DetailWriter out(items, response);
  const std::string indent(kIndent);

  out.add("Subscriber:");
  out.addWhenSet("      Subscriber ID Code : ", out.field("SUBIDCODE"));
  out.add(indent + out.fullName("SUBFNAME", "SUBMI", "SUBLNAME"));
  out.address("       ", "SUB");
  out.addWhenSet("      Subscriber Date of Birth : ", out.field("SUBDOB"));

  // The patient block hangs on the last name alone, so a response without one shows the subscriber
  // only.
  if (!out.field("PATLNAME").empty()) {
    out.add({});
    out.add("  Patient:");
    out.add(indent + out.fullName("PATFNAME", "PATMI", "PATLNAME"));
    out.address(indent, "PAT");
  }

  // The check, payment and status code lines below keep their labels even when a value is empty,
  // unlike the addWhenSet lines.
  out.add({});
  out.add("      Check Number : " + out.field("CLAIMCHECKNUMBER"));
  out.add("      Check Date: " + out.field("CLAIMCHECKDATE") + " ");
  out.add("      Payment Method : " + out.field("CLAIMPAYMENTMETHODCODE") + " ");
  out.add("      Total Claim Amount : " + out.field("CLAIMTOTALAMOUNT"));
  out.add("      Claim Status Codes: " + out.field("CLAIMSTATUSCODE1") + " " +
          out.field("CLAIMSTATUSCODE2") + " " + out.field("CLAIMSTATUSCODE3") + " ");

  out.add("      Claim Status : ");
  out.add(indent + out.field("CLAIMSTATUS1"));
  out.add(indent + out.field("CLAIMSTATUS2"));
  out.addWhenSet("      Claim Status Entity : ", out.field("CLAIMSTATUS3"));

  out.addWhenSet("      Claim Trace Reference ID : ", out.field("TRACEID"));
  out.addWhenSet("      Claim Period Start : ", out.field("CLAIMPERIODDATESTART"));
  out.addWhenSet("      Date Received : ", out.field("DATERECEIVED"));
  out.addWhenSet("      Date of Service : ", out.field("DATEOFSERVICE"));

  serviceLines(out, items, response);
  out.add({});
  return out.take();
}

std::vector<std::string> claimStatusLayoutDetail(HierarchyItems& items, std::size_t response,
                                                 const ScreenLayout& layout) {
  // Service-line names match nothing in the claim-level catalogue, so they come back empty in a
  // configured layout.
  return layoutSheet(
      layout, [&](std::string_view name) { return claimStatusField(items, response, name); });
}

std::vector<std::string> claimStatusDetail(HierarchyItems& items, std::size_t response,
                                           const ScreenLayout& layout) {
  if (layout.inUse()) return claimStatusLayoutDetail(items, response, layout);
  return claimStatusDefaultDetail(items, response);
}

}  // namespace vellumar::transactions
