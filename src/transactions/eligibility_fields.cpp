/*
 * Turns a field name into display text read from a segment table. A name picks the first row of a
 * name table that it begins with, and that row says which element to read and whether to give the
 * code or its description. Loop fields find their segment through a path among the loop's rows,
 * benefit fields read an EB row, and file-level fields search a range of rows. The file-level
 * reads use row lists kept in HierarchyItems, which indexReceiverRows can build together in one
 * pass beforehand. A missing segment travels as row 0, which reads as empty text.
 */
#include "transactions/eligibility_fields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "transactions/hierarchy_search.h"
#include "x12/code_lists.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

using x12::CodeListId;

// A value as written, or its description in a code list (empty for an empty or unlisted code).
struct EligibilityField {
  std::string_view name;
  SegmentPath path;
  // Counted from 1 within the segment, since valueAt reads element 0 as the identifier.
  int element = 0;
  std::optional<CodeListId> describedBy;
};

constexpr SegmentPath at(std::string_view segment, std::string_view qualifier = {}) {
  return {segment, qualifier, {}, {}};
}
// Ties N3, N4, REF and DMG to the subscriber's NM1. These segments do not name their party, so a
// plain at() path would take the first one in the loop, whoever it belongs to.
constexpr SegmentPath afterSubscriber(std::string_view segment) {
  return {segment, {}, "NM1", "IL"};
}

// In matching order: a name takes the first row it begins with (SUBSTATE reads as SUBST).
constexpr EligibilityField kLoopFields[] = {
    {"XOVERCARRIER", at("NM1", "TT"), 3},
    {"SERVICEDATE", at("DTP", "472"), 3},
    {"ISSUEDATE", at("DTP", "102"), 3},
    {"ELIGIBILITYDATE", at("DTP", "307"), 3},
    {"ADMISSIONSERVICEDATE", at("DTP", "435"), 3},
    {"SERVICEPROVIDERID", at("NM1", "82"), 9},
    {"SERVICEPROVIDER", at("NM1", "82"), 3},
    {"SUBIDQUAL", at("NM1", "IL"), 8},
    {"SUBID", at("NM1", "IL"), 9},
    {"SUBLNAME", at("NM1", "IL"), 3},
    {"SUBFNAME", at("NM1", "IL"), 4},
    {"SUBMI", at("NM1", "IL"), 5},
    {"SUBADDR1", afterSubscriber("N3"), 1},
    {"SUBADDR2", afterSubscriber("N3"), 2},
    {"SUBCITY", afterSubscriber("N4"), 1},
    {"SUBST", afterSubscriber("N4"), 2},
    {"SUBZIP", afterSubscriber("N4"), 3},
    {"SUBADDIDCODEDESC", afterSubscriber("REF"), 1, CodeListId::kReferenceQualifier271},
    {"SUBADDIDCODE", afterSubscriber("REF"), 1},
    {"SUBADDID", afterSubscriber("REF"), 2},
    {"SUBDOB", afterSubscriber("DMG"), 2},
    {"SUBGENDER", afterSubscriber("DMG"), 3},
    {"INQUIRYCODE", at("EQ"), 1},
    {"INQUIRYDESC", at("EQ"), 1, CodeListId::kServiceType},
    {"DEPIDQUAL", at("NM1", "03"), 8},
    {"DEPID", at("NM1", "03"), 9},
    {"DEPLNAME", at("NM1", "03"), 3},
    {"DEPFNAME", at("NM1", "03"), 4},
    {"DEPMI", at("NM1", "03"), 5},
    {"REQVALRESPONSECODE", at("AAA"), 1},
    {"REQVALREJECTREASONDESC", at("AAA"), 3, CodeListId::kRejectReason},
    {"REQVALREJECTREASONCODE", at("AAA"), 3},
    {"REQVALFOLLOWUPCODE", at("AAA"), 4},
    {"TRACEREFID", at("TRN"), 2},
    {"TRACEORGID", at("TRN"), 3},
    {"TRACEREFRENCEID", at("TRN"), 4},
};

// Benefit names in matching order, each an element of the EB segment.
constexpr EligibilityField kBenefitFields[] = {
    {"BENEFITCODE", at("EB"), 1},   {"BENEFIT", at("EB"), 1, CodeListId::kEligibilityBenefit},
    {"COVERAGECODE", at("EB"), 2},  {"COVERAGELEVEL", at("EB"), 2, CodeListId::kCoverageLevel},
    {"SERVICECODE", at("EB"), 3},   {"SERVICETYPE", at("EB"), 3, CodeListId::kServiceType},
    {"INSURANCECODE", at("EB"), 4}, {"INSURANCETYPE", at("EB"), 4, CodeListId::kInsuranceType},
    {"DESCRIPTION", at("EB"), 5},   {"TIMEPERIOD", at("EB"), 6, CodeListId::kTimePeriodQualifier},
    {"AMOUNT", at("EB"), 7},
};

template <std::size_t N>
const EligibilityField* findField(const EligibilityField (&fields)[N], std::string_view name) {
  // The first hit wins, so a longer name has to stand before a shorter one that begins it.
  // SUBIDQUAL begins with both SUBIDQUAL and SUBID; with the two rows swapped it would read NM1
  // element 9 instead of 8.
  for (const EligibilityField& field : fields) {
    if (x12::beginsWith(name, field.name)) return &field;
  }
  return nullptr;
}

std::string valueOf(const EligibilityField& field, std::string_view code) {
  // Fields that share an element part ways here: SERVICECODE and SERVICETYPE both read EB element
  // 3, but only SERVICETYPE names a code list.
  if (!field.describedBy) return std::string(code);
  if (code.empty()) return {};
  return std::string(x12::describeCode(*field.describedBy, code));
}

// The information receiver qualifiers, in the order a later one replaces an earlier one.
constexpr std::array<std::string_view, 7> kReceiverQualifiers = {"1P", "2B", "36", "80",
                                                                 "FA", "GP", "P5"};

enum class ReceiverPart { Name, IdTypeCode, IdCode };

enum class FileValue {
  Line,
  ReceiverName,
  ReceiverIdTypeCode,
  ReceiverIdCode,
  ReceiverIdTypeText,
  RejectReasonCode,
  RejectReasonText,
};

struct FileField {
  std::string_view name;
  FileValue value;
};

// File-level names in matching order.
constexpr FileField kFileFields[] = {
    {"LINE", FileValue::Line},
    {"INFORMATIONRECEIVERNAME", FileValue::ReceiverName},
    {"INFORMATIONRECEIVERIDTYPECODE", FileValue::ReceiverIdTypeCode},
    {"INFORMATIONRECEIVERIDCODE", FileValue::ReceiverIdCode},
    {"INFORMATIONRECEIVERIDTYPEDESC", FileValue::ReceiverIdTypeText},
    {"REQVALREJECTREASONCODE", FileValue::RejectReasonCode},
    {"REQVALREJECTREASONDESC", FileValue::RejectReasonText},
};

// The first row among `rows` of a kind, through the table's cached row lists.
std::size_t firstRowIn(const std::vector<std::size_t>& candidates, RowRange rows) {
  // The binary search needs candidates in ascending order, which rowsWith keeps. With candidates
  // 5, 20, 40 and rows 10 up to but not including 30 it lands on 20; with rows 21 to 30 it lands
  // on 40, which lies past the end, and the result is 0.
  auto found = std::lower_bound(candidates.begin(), candidates.end(), rows.first);
  return found != candidates.end() && *found < rows.end ? *found : 0;
}

// Visits the whole qualifier list without stopping at a hit, so the last qualifier with a value
// wins: with both a 1P and an FA row, FA supplies the text. Only the first row of each qualifier
// within the range is looked at. Each part is chosen by itself, so the name and the identifier may
// come from different rows.
std::string receiverPart(HierarchyItems& items, RowRange rows, ReceiverPart part) {
  const x12::SegmentTable& table = items.table();
  std::string chosen;
  for (std::string_view qualifier : kReceiverQualifiers) {
    const std::size_t row = firstRowIn(items.rowsWith("NM1", qualifier), rows);
    if (row == 0) continue;
    std::string value;
    switch (part) {
      case ReceiverPart::Name:
        value = std::string(valueAt(table, row, 3));
        // Only 1P gets elements 4 and 5 joined on. The blanks are added even when those elements
        // are empty: LAST, FIRST and no element 5 give "LAST FIRST " with a blank at the end.
        if (qualifier == "1P") {
          value.append(" ")
              .append(valueAt(table, row, 4))
              .append(" ")
              .append(valueAt(table, row, 5));
        }
        break;
      case ReceiverPart::IdTypeCode:
        value = std::string(valueAt(table, row, 8));
        break;
      case ReceiverPart::IdCode:
        value = std::string(valueAt(table, row, 9));
        break;
    }
    // An empty element leaves the earlier qualifier's value standing instead of wiping it out.
    if (!value.empty()) chosen = std::move(value);
  }
  return chosen;
}

}  // namespace

std::string subscriberLoopField(HierarchyItems& items, std::size_t loop, std::string_view name) {
  const EligibilityField* field = findField(kLoopFields, name);
  if (field == nullptr) return {};
  const x12::SegmentTable& table = items.table();
  // An unknown loop needs no check of its own: itemRows gives an empty range, findSegment then
  // gives 0, and valueAt reads row 0 as empty.
  const std::size_t row = findSegment(table, items.itemRows(loop), field->path);
  return valueOf(*field, valueAt(table, row, field->element));
}

// Uses only the element number and code list of the matched entry, not its path. The caller
// answers for ebRow being an EB row, because its identifier is not tested here.
std::string benefitFieldAt(const x12::SegmentTable& table, std::size_t ebRow,
                           std::string_view name) {
  const EligibilityField* field = findField(kBenefitFields, name);
  if (field == nullptr) return {};
  return valueOf(*field, valueAt(table, ebRow, field->element));
}

std::string benefitField(HierarchyItems& items, std::size_t loop, std::size_t benefit,
                         std::string_view name) {
  // Benefits count from 1. Without this return the countdown below would wrap around from 0.
  if (benefit == 0) return {};
  const RowRange rows = items.itemRows(loop);
  const x12::SegmentTable& table = items.table();
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    // The identifier test comes first so that only EB rows use up the countdown. For benefit 2 the
    // first EB row brings it to 1 and the second to 0, and that second row is read. A number past
    // the last benefit falls out of the loop and gives empty text.
    if (x12::beginsWith(table.identifier(row), "EB") && --benefit == 0) {
      return benefitFieldAt(table, row, name);
    }
  }
  return {};
}

std::size_t benefitCount(HierarchyItems& items, std::size_t loop) {
  const RowRange rows = items.itemRows(loop);
  std::size_t count = 0;
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    // Adds 1 for a true test and 0 otherwise. The test is the one benefitField uses, so the
    // numbers 1 to this count are those it can find.
    count += x12::beginsWith(items.table().identifier(row), "EB");
  }
  return count;
}

void indexReceiverRows(HierarchyItems& items) {
  std::vector<HierarchyItems::RowKey> keys;
  keys.reserve(std::size(kReceiverQualifiers) + 2);
  // The keys repeat the arguments of the rowsWith calls in receiverPart and fileLevelField. If
  // those calls change, change the keys too, or the single pass builds lists nobody asks for.
  for (std::string_view qualifier : kReceiverQualifiers) keys.push_back({"NM1", qualifier});
  // The empty qualifier takes AAA rows whatever their element 01 holds.
  keys.push_back({"AAA", ""});
  keys.push_back({"ISA", "", true});
  items.indexRows(keys);
}

std::string receiverIdTypeText(std::string_view code) {
  static constexpr x12::CodeEntry kTexts[] = {
      {"24", "Employer Identification Number"},
      {"34", "Social Security Number"},
      {"FI", "Federal Taxpayer Identification Number"},
      {"PI", "Payor Identification"},
      {"PP", "Pharmacy Processor Number"},
      {"SV", "Service Provider Number"},
      {"XX", "National Provider Identifier"},
  };
  const std::string_view text = x12::describeCode(kTexts, code);
  // An unlisted code stays visible instead of turning empty as in valueOf: "ZZ" reads "Code Error
  // = ZZ".
  return text.empty() ? "Code Error = " + std::string(code) : std::string(text);
}

std::string fileLevelField(HierarchyItems& items, RowRange rows, std::string_view name) {
  const FileField* field = nullptr;
  for (const FileField& candidate : kFileFields) {
    // Same rule as findField: the first entry the name begins with decides.
    if (x12::beginsWith(name, candidate.name)) {
      field = &candidate;
      break;
    }
  }
  if (field == nullptr) return {};
  switch (field->value) {
    case FileValue::Line:
      return std::string(90, '-');
    case FileValue::ReceiverName:
      return receiverPart(items, rows, ReceiverPart::Name);
    case FileValue::ReceiverIdTypeCode:
      return receiverPart(items, rows, ReceiverPart::IdTypeCode);
    case FileValue::ReceiverIdCode:
      return receiverPart(items, rows, ReceiverPart::IdCode);
    case FileValue::ReceiverIdTypeText:
      // The description of the qualifier the type code field gives, so that a qualifier the
      // receiver lacks never overwrites the description of one it has.
      return receiverIdTypeText(receiverPart(items, rows, ReceiverPart::IdTypeCode));
    case FileValue::RejectReasonCode:
    case FileValue::RejectReasonText: {
      // Takes the first AAA row in the range, whichever loop it stands in. With none, row 0 makes
      // the code empty, and both the code and the text come out empty.
      const std::string_view code =
          valueAt(items.table(), firstRowIn(items.rowsWith("AAA", ""), rows), 3);
      if (field->value == FileValue::RejectReasonCode) return std::string(code);
      return code.empty() ? std::string()
                          : std::string(x12::describeCode(CodeListId::kRejectReason, code));
    }
  }
  return {};
}

std::string fileLevelField(HierarchyItems& items, std::string_view name) {
  // The range is half open and rows count from 1, so the end is one past the last row.
  return fileLevelField(items, RowRange{1, items.table().rowCount() + 1}, name);
}

}  // namespace vellumar::transactions
