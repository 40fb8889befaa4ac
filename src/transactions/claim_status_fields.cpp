/*
 * Looks up values of a 277 response by field name. Claim-level names go through the kFields
 * catalogue, which gives the segment, element and component to read and the form to show them in;
 * service-line names carry a number that picks one of the response's SVC rows. Both start from
 * itemRows, the half-open row range of the response, and search inside it. The payer is the
 * exception, since it stands ahead of the response and is found through a row index instead.
 */
#include "transactions/claim_status_fields.h"

#include <algorithm>
#include <array>

#include "transactions/claim_status_texts.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr SegmentPath at(std::string_view segment, std::string_view qualifier = {}) {
  return {segment, qualifier, {}, {}};
}
// A segment tied to an NM1 with the given qualifier. Subscriber and patient can both have N3, N4
// and REF rows, and the anchor IL or QC tells them apart.
constexpr SegmentPath after(std::string_view segment, std::string_view qualifier,
                            std::string_view anchorQualifier) {
  return {segment, qualifier, "NM1", anchorQualifier};
}

// In matching order: a name takes the first row it begins with.
constexpr StatusField kFields[] = {
    {"DATEOFSERVICE", at("DTP", "472"), 3, 0, StatusForm::Date},
    {"CLAIMPERIODDATESTART", at("DTP", "232"), 3, 0, StatusForm::Date},
    {"DATERECEIVED", at("DTP", "050"), 3, 0, StatusForm::Date},
    {"TRACEID", at("TRN"), 2},
    {"SUBLNAME", at("NM1", "IL"), 3},
    {"SUBIDCODE", at("NM1", "IL"), 9},
    {"SUBFNAME", at("NM1", "IL"), 4},
    {"SUBMI", at("NM1", "IL"), 5},
    {"SUBADDR1", after("N3", "", "IL"), 1},
    {"SUBADDR2", after("N3", "", "IL"), 2},
    {"SUBCITY", after("N4", "", "IL"), 1},
    {"SUBST", after("N4", "", "IL"), 2},
    {"SUBZIP", after("N4", "", "IL"), 3},
    {"SUBDOB", after("DMG", "", "IL"), 2},
    {"SUBSEX", after("DMG", "", "IL"), 3},
    {"SUBPAYERCLAIMID", after("REF", "1K", "IL"), 2},
    {"SUBBILLTYPEID", after("REF", "BLT", "IL"), 2},
    {"SUBMRNO", after("REF", "EA", "IL"), 2},
    {"PAYER", at("NM1", "PR"), 3, 0, StatusForm::Payer},
    {"PATLNAME", at("NM1", "QC"), 3},
    {"PATFNAME", at("NM1", "QC"), 4},
    {"PATMI", at("NM1", "QC"), 5},
    {"PATADDR1", after("N3", "", "QC"), 1},
    {"PATADDR2", after("N3", "", "QC"), 2},
    {"PATCITY", after("N4", "", "QC"), 1},
    {"PATST", after("N4", "", "QC"), 2},
    {"PATZIP", after("N4", "", "QC"), 3},
    {"PATPAYERCLAIMID", after("REF", "1K", "QC"), 2},
    {"PATBILLTYPEID", after("REF", "BLT", "QC"), 2},
    {"PATMRNO", after("REF", "EA", "QC"), 2},
    {"CLAIMPAYMENTMETHODCODE", at("STC"), 7},
    {"CLAIMCHECKDATE", at("STC"), 8},
    {"CLAIMCHECKNUMBER", at("STC"), 9},
    {"CLAIMTOTALAMOUNT", at("STC"), 4, 0, StatusForm::Amount},
    {"CLAIMPAYMENTAMOUNT", at("STC"), 5, 0, StatusForm::Amount},
    {"CLAIMSTATUS1", at("STC"), 1, 1, StatusForm::CategoryText},
    {"CLAIMSTATUSCODE1", at("STC"), 1, 1},
    {"CLAIMSTATUS2", at("STC"), 1, 2, StatusForm::StatusCodeText},
    {"CLAIMSTATUSCODE2", at("STC"), 1, 2},
    {"CLAIMSTATUS3", at("STC"), 1, 3, StatusForm::EntityText},
    {"CLAIMSTATUSCODE3", at("STC"), 1, 3},
};

// The service-line names in matching order, with the SVC element (and component) each reads.
struct ServiceLineName {
  std::string_view name;
  int element;
  int component;
};
constexpr std::array<ServiceLineName, 4> kServiceLineNames = {{
    {"SERVICELINEREVENUECODE", 4, 0},
    {"SERVICELINEPAYAMT", 3, 0},
    {"SERVICELINEAMT", 2, 0},
    {"SERVICELINECODE", 1, 2},
}};

// The number written after a name: digits only, anything else reads 0.
std::size_t lineNumber(std::string_view suffix) {
  // At most nine digits keep n below 1,000,000,000, which fits a 32-bit size_t. 0 is free to mean
  // no number because lines count from 1.
  if (suffix.empty() || suffix.size() > 9) return 0;
  std::size_t n = 0;
  for (char c : suffix) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

// The information source's payer name: the last NM1*PR before the response, within its set.
std::string payerOf(HierarchyItems& items, RowRange rows) {
  static constexpr HierarchyItems::RowKey kKeys[] = {{"NM1", "PR"}, {"ST", "", true}};
  items.indexRows(kKeys);
  const std::vector<std::size_t>& payers = items.rowsWith("NM1", "PR");
  // Finds the first NM1*PR at or after the response, so the entry before it is the nearest payer
  // ahead. The binary search relies on the rows being in ascending order.
  auto payer = std::lower_bound(payers.begin(), payers.end(), rows.first);
  if (payer == payers.begin()) return {};
  const std::size_t payerRow = *(payer - 1);
  const std::vector<std::size_t>& sets = items.rowsWith("ST", "", true);
  auto set = std::lower_bound(sets.begin(), sets.end(), rows.first);
  // A set that starts after the payer row means the payer belongs to an earlier set. With payers
  // at rows 5 and 40 and a response at 52, an ST at 45 gives an empty result, while a last ST at
  // 38 lets row 40 stand.
  if (set != sets.begin() && *(set - 1) > payerRow) return {};
  return std::string(valueAt(items.table(), payerRow, 3));
}

}  // namespace

// Prefix matching lets a name carry trailing text: TRACEID2 finds TRACEID. A new row whose name
// begins with another row's name must therefore stand ahead of it, or the shorter one takes its
// lookups. The pointer refers to the constant catalogue and stays valid.
const StatusField* findStatusField(std::string_view name) {
  for (const StatusField& field : kFields) {
    if (x12::beginsWith(name, field.name)) return &field;
  }
  return nullptr;
}

std::string claimStatusField(HierarchyItems& items, std::size_t response,
                             const StatusField& field) {
  const RowRange rows = items.itemRows(response);
  if (field.form == StatusForm::Payer) return rows.empty() ? std::string() : payerOf(items, rows);
  const x12::SegmentTable& table = items.table();
  const std::string_view value =
      valueAt(table, findSegment(table, rows, field.path), field.element, field.component);
  // One component can serve two names: for STC01 component 1, CLAIMSTATUSCODE1 returns the code
  // itself and CLAIMSTATUS1 its category text.
  switch (field.form) {
    case StatusForm::AsWritten:
    case StatusForm::Payer:
      return std::string(value);
    case StatusForm::Date:
      return dateForm(value);
    case StatusForm::Amount:
      return amountForm(value);
    case StatusForm::CategoryText:
      return statusCategoryText(value);
    case StatusForm::StatusCodeText:
      return statusCodeText(value);
    case StatusForm::EntityText:
      return std::string(entityDescription(value));
  }
  return {};
}

std::string claimStatusField(HierarchyItems& items, std::size_t response, std::string_view name) {
  const StatusField* field = findStatusField(name);
  return field == nullptr ? std::string() : claimStatusField(items, response, *field);
}

std::string serviceLineField(HierarchyItems& items, std::size_t response, std::string_view name) {
  for (const ServiceLineName& line : kServiceLineNames) {
    if (!x12::beginsWith(name, line.name)) continue;
    std::size_t wanted = lineNumber(name.substr(line.name.size()));
    if (wanted == 0) return {};
    const RowRange rows = items.itemRows(response);
    const x12::SegmentTable& table = items.table();
    for (std::size_t row = rows.first; row < rows.end; ++row) {
      // Counts down on SVC rows alone, as the && skips the decrement elsewhere. SERVICELINEAMT2
      // starts with 2, drops to 1 at the first SVC and to 0 at the second, whose element 2 is
      // returned.
      if (x12::beginsWith(table.identifier(row), "SVC") && --wanted == 0) {
        return std::string(valueAt(table, row, line.element, line.component));
      }
    }
    return {};
  }
  return {};
}

std::size_t serviceLineCount(HierarchyItems& items, std::size_t response) {
  const RowRange rows = items.itemRows(response);
  std::size_t count = 0;
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    // Adds 1 or 0 by the same test serviceLineField counts with, so each number from 1 to the
    // final count reaches a row.
    count += x12::beginsWith(items.table().identifier(row), "SVC");
  }
  return count;
}

}  // namespace vellumar::transactions
