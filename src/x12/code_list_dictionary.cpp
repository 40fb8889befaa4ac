/*
 * Answers questions about X12 code lists from constant tables, one set of segment entries per
 * dictionary. An address is resolved step by step: segmentsOf picks the dictionary, segmentEntry
 * finds the entry by number, and elementEntry indexes into its elements and components by
 * position. codeList turns the entry found into codes, and describe and qxx12 build on that. An
 * address that leads nowhere gives nullptr, 0 or an empty result instead of an error. The tables
 * live as long as the program, so returned pointers to entries stay valid.
 */
#include "x12/code_list_dictionary.h"

namespace vellumar::x12 {
namespace {

// The dictionary keeps only the segments whose code lists the views read. Elements before a listed
// one are kept as plain entries named by their reference designator so that numbering holds.
constexpr ElementEntry plain(std::string_view designator) {
  // Having no code list, such an entry still counts as an element entry, but codeList gives an
  // empty span for it.
  return {"E", designator, "", std::nullopt, {}};
}

// Name and usage are kept as views, so pass string literals or other text that outlives the
// tables.
constexpr ElementEntry coded(std::string_view name, std::string_view usage, CodeListId list) {
  return {"E", name, usage, list, {}};
}

// --- 837 claim ---------------------------------------------------------------------------------
constexpr ElementEntry kBillingProviderName[] = {
    plain("NM101"),
    plain("NM102"),
    plain("NM103"),
    plain("NM104"),
    plain("NM105"),
    plain("NM106"),
    plain("NM107"),
    coded("Billing provider Code", "Required", CodeListId::kBillingProviderIdQualifier),
};

// Position is the address: the claim filing indicator is element 9 only because the plain entries
// for SBR03 to SBR08 stand before it. Dropping one would shift it to 8.
constexpr ElementEntry kSubscriberInformation[] = {
    coded("Payer Resposibility Sequence Number Code", "Required", CodeListId::kPayerResponsibility),
    coded("Individual Relationship Code", "Situational", CodeListId::kSubscriberRelationship),
    plain("SBR03"),
    plain("SBR04"),
    plain("SBR05"),
    plain("SBR06"),
    plain("SBR07"),
    plain("SBR08"),
    coded("Claim Filing Indicator Code", "Situational", CodeListId::kClaimFilingIndicator),
};

// Elements after the last listed one are left out, so elementEntryCount gives 1 for this entry,
// not the length of the real segment.
constexpr ElementEntry kPatientInformation[] = {
    coded("Individual Relationship Code", "Required", CodeListId::kPatientRelationship),
};

constexpr ElementEntry kServiceLocation[] = {
    coded("Claim Submitter Idenifier", "Required", CodeListId::kFacilityCode),
};

// The fifth element is a composite without codes of its own. Component 0 addresses the composite
// itself, and component 1 reaches the facility codes.
constexpr ElementEntry kClaimInformation[] = {
    plain("CLM01"),
    plain("CLM02"),
    plain("CLM03"),
    plain("CLM04"),
    {"C", "Health Care Service Location Information", "Required", std::nullopt, kServiceLocation},
};

constexpr ElementEntry kReferringSourceId[] = {
    plain("REF01"),
    coded("Claim Submitter Idenifier", "Required", CodeListId::kProviderSecondaryIdQualifier),
};

// Keep the rows in ascending order of entry number: segmentEntryCount reads its answer from the
// last row.
constexpr SegmentEntry kSegments837[] = {
    {13, "NM1", "Billing provider", "Detail", "015", "2010AA", "Required", 1, kBillingProviderName},
    {25, "SBR", "Subscriber Information", "Detail", "005", "2000B", "Required", 1,
     kSubscriberInformation},
    {47, "PAT", "Patient Information", "Detail", "007", "2000C", "Situational", 1,
     kPatientInformation},
    {55, "CLM", "Claim Information", "Detail", "130", "2300", "Required", 1, kClaimInformation},
    {111, "REF", "Refering Source ID Type", "Detail", "271", "2310A", "Situational", 5,
     kReferringSourceId},
};

// --- 835 remittance ----------------------------------------------------------------------------
constexpr ElementEntry kFinancialInformation[] = {
    coded("Claim Status Code", "Required", CodeListId::kTransactionHandling),
    plain("BPR02"),
    plain("BPR03"),
    coded("Trans Debit Credit", "Required", CodeListId::kCreditDebitFlag),
    coded("Trans Pay Method", "Required", CodeListId::kPaymentMethod),
};

constexpr ElementEntry kPayeeIdentification[] = {
    plain("N101"),
    plain("N102"),
    coded("Code", "Required", CodeListId::kPayeeIdQualifier),
};

constexpr ElementEntry kPayeeAdditionalId[] = {
    coded("Code", "Required", CodeListId::kPayeeAdditionalIdQualifier),
};

// Both coded elements have the same name but different lists, so only their positions, 2 and 6,
// tell them apart.
constexpr ElementEntry kClaimPayment[] = {
    plain("CLP01"), coded("Claim Status Code", "Required", CodeListId::kClaimStatus),
    plain("CLP03"), plain("CLP04"),
    plain("CLP05"), coded("Claim Status Code", "Required", CodeListId::kClaimFilingIndicator835),
};

constexpr ElementEntry kClaimAdjustment[] = {
    coded("Claim Adjustment Group Code", "Required", CodeListId::kClaimAdjustmentGroup),
};

constexpr ElementEntry kPatientName[] = {
    plain("NM101"), plain("NM102"),
    plain("NM103"), plain("NM104"),
    plain("NM105"), plain("NM106"),
    plain("NM107"), coded("Code", "Situational", CodeListId::kPatientIdQualifier835),
};

constexpr ElementEntry kServiceProviderName[] = {
    plain("NM101"), plain("NM102"),
    plain("NM103"), plain("NM104"),
    plain("NM105"), plain("NM106"),
    plain("NM107"), coded("Code", "Situational", CodeListId::kServiceProviderIdQualifier835),
};

// NM1 occurs twice, as entries 22 and 24, each with its own qualifier list in element 8. The entry
// number is the key; the identifier is not unique.
constexpr SegmentEntry kSegments835[] = {
    {2, "BPR", "Financial Information", "Header", "020", "", "Required", 1, kFinancialInformation},
    {13, "N1", "Payee Identification", "Header", "080", "1000B", "Required", 1,
     kPayeeIdentification},
    {16, "REF", "Payee Additional Identification", "Header", "100", "1000B", "Situational", 1,
     kPayeeAdditionalId},
    {20, "CLP", "Claim Payment Information", "Detail", "010", "2100", "Required", 1, kClaimPayment},
    {21, "CAS", "Claim Adjustment", "Detail", "020", "2100", "Situational", 99, kClaimAdjustment},
    {22, "NM1", "Patient Name", "Detail", "030", "2100", "Required", 1, kPatientName},
    {24, "NM1", "Service Provider Name", "Detail", "030", "2100", "Situational", 1,
     kServiceProviderName},
};

// --- 271 eligibility ---------------------------------------------------------------------------
constexpr ElementEntry kEligibilityBenefit[] = {
    coded("Eligibility or Benefit", "Required", CodeListId::kEligibilityBenefit),
    coded("Coverage Level Code", "Situational", CodeListId::kCoverageLevel),
    coded("Service Type Code", "Situational", CodeListId::kServiceType),
    coded("Insurance Type Code", "Situational", CodeListId::kInsuranceType),
    plain("EB05"),
    plain("EB06"),
    coded("Time Period Qualifier", "Situational", CodeListId::kTimePeriodQualifier),
    plain("EB08"),
    plain("EB09"),
    plain("EB10"),
    coded("Reference Identification Qualifier", "Situational", CodeListId::kReferenceQualifier271),
    coded("Reference Identification Qualifier", "Situational", CodeListId::kRejectReason),
};

// Entry numbers are unique only within a dictionary: 24 is also the service provider name in the
// 835.
constexpr SegmentEntry kSegments271[] = {
    {24, "EB", "Subscriber Eligibility or Benefit Information", "Detail", "130", "2110C",
     "Situational", 99, kEligibilityBenefit},
};

// --- 277 claim status --------------------------------------------------------------------------
constexpr ElementEntry kClaimStatusComponents[] = {
    plain("STC01-1"),
    plain("STC01-2"),
    coded("Entity Identifier Code", "Situational", CodeListId::kEntityIdentifier277),
};

// The entity identifier codes are at dictionary 7, entry 14, element 1, component 3.
constexpr ElementEntry kClaimStatusInformation[] = {
    {"C", "Health Care Claim Status", "Required", std::nullopt, kClaimStatusComponents},
};

constexpr SegmentEntry kSegments277[] = {
    {14, "STC", "Claim Level Status Information", "Detail", "090", "2200D", "Required", 1,
     kClaimStatusInformation},
};

std::span<const SegmentEntry> segmentsOf(int dictionary) {
  switch (dictionary) {
    case kDictionary837:
      return kSegments837;
    case kDictionary835:
      return kSegments835;
    case kDictionary271:
      return kSegments271;
    case kDictionary277:
      return kSegments277;
    default:
      return {};
  }
}

}  // namespace

const SegmentEntry* segmentEntry(int dictionary, int entry) {
  // Entry numbers have gaps, so they can't serve as indexes: entry 55 of the 837 is the fourth
  // row.
  for (const SegmentEntry& segment : segmentsOf(dictionary)) {
    if (segment.entry == entry) return &segment;
  }
  return nullptr;
}

int segmentEntryCount(int dictionary) {
  // Entries are numbered by their place in the transaction, so the last one numbers them all.
  const auto segments = segmentsOf(dictionary);
  // For the 837 this gives 111, though only five rows are kept, so a number within the count may
  // still have no entry. The empty check comes first because back() on an empty span is undefined.
  return segments.empty() ? 0 : segments.back().entry;
}

int elementEntryCount(int dictionary, int entry) {
  const SegmentEntry* segment = segmentEntry(dictionary, entry);
  return segment ? static_cast<int>(segment->elements.size()) : 0;
}

const ElementEntry* elementEntry(int dictionary, int entry, int element, int component) {
  const SegmentEntry* segment = segmentEntry(dictionary, entry);
  // Elements count from 1, hence the lower bound here and the - 1 below. Sizes are cast to int so
  // that the comparisons stay signed.
  if (!segment || element < 1 || component < 0 ||
      element > static_cast<int>(segment->elements.size())) {
    return nullptr;
  }
  const ElementEntry& found = segment->elements[element - 1];
  if (component == 0) return &found;
  // An element without components has an empty span, so any component above 0 gives nullptr.
  if (component > static_cast<int>(found.components.size())) return nullptr;
  return &found.components[component - 1];
}

bool isElementEntry(int dictionary, int entry, int element, int component) {
  const ElementEntry* found = elementEntry(dictionary, entry, element, component);
  return found && found->kind == "E";
}

std::span<const CodeEntry> codeList(int dictionary, int entry, int element, int component) {
  const ElementEntry* found = elementEntry(dictionary, entry, element, component);
  // The order matters: the pointer is tested before it is read, and the optional before it is
  // dereferenced.
  if (!found || found->kind != "E" || !found->codes) return {};
  return codeTable(*found->codes);
}

std::string_view describe(int dictionary, int entry, int element, int component,
                          std::string_view code) {
  return describeCode(codeList(dictionary, entry, element, component), code);
}

// The dictionary comes fourth here but first in the other functions. All arguments are int, so a
// mix-up would compile.
Qxx12Answer qxx12(int entry, int element, int component, int dictionary, int what) {
  Qxx12Answer answer;
  switch (what) {
    case 1:
      // Entry 0 is tested first, so element and component are then ignored; with element 0 the
      // component is ignored.
      if (entry == 0) {
        answer.number = segmentEntryCount(dictionary);
      } else if (element == 0) {
        answer.number = elementEntryCount(dictionary, entry);
      } else {
        answer.number = isElementEntry(dictionary, entry, element, component) ? 1 : 0;
      }
      break;
    case 2:
      answer.number = codeListCount(dictionary, entry, element, component);
      break;
    case 3:
      answer.codes = codeList(dictionary, entry, element, component);
      answer.number = static_cast<int>(answer.codes.size());
      break;
    default:
      break;
  }
  return answer;
}

}  // namespace vellumar::x12
