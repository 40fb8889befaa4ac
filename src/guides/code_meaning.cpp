#include "guides/code_meaning.h"

#include <array>

#include "x12/code_lists.h"

namespace vellumar::guides {
namespace {

using x12::CodeListId;

// The code lists that describe a data element's codes, tried in order; `refPart`, when given, must
// occur in the element's reference designator (STC01-01 and STC01-02 share element 1271).
struct MeaningSource {
  std::string_view dataElement;
  std::string_view refPart;
  std::array<CodeListId, 4> lists;
};

constexpr CodeListId kNone = CodeListId::kCount;

constexpr MeaningSource kSources[] = {
    {"66",
     "",
     {CodeListId::kBillingProviderIdQualifier, CodeListId::kPatientIdQualifier835,
      CodeListId::kServiceProviderIdQualifier835, CodeListId::kPayeeIdQualifier}},
    {"1138", "", {CodeListId::kPayerResponsibility, kNone, kNone, kNone}},
    {"1069",
     "",
     {CodeListId::kPatientRelationship, CodeListId::kSubscriberRelationship, kNone, kNone}},
    {"1032",
     "",
     {CodeListId::kClaimFilingIndicator, CodeListId::kClaimFilingIndicator835, kNone, kNone}},
    {"1331", "", {CodeListId::kPlaceOfService, CodeListId::kFacilityCode, kNone, kNone}},
    {"128",
     "",
     {CodeListId::kProviderSecondaryIdQualifier, CodeListId::kPayeeAdditionalIdQualifier,
      CodeListId::kReferenceQualifier271, kNone}},
    {"305", "", {CodeListId::kTransactionHandling, kNone, kNone, kNone}},
    {"478", "", {CodeListId::kCreditDebitFlag, kNone, kNone, kNone}},
    {"591", "", {CodeListId::kPaymentMethod, kNone, kNone, kNone}},
    {"1029", "", {CodeListId::kClaimStatus, kNone, kNone, kNone}},
    {"1033", "", {CodeListId::kClaimAdjustmentGroup, kNone, kNone, kNone}},
    {"1034", "", {CodeListId::kClaimAdjustmentReason, kNone, kNone, kNone}},
    {"1390", "", {CodeListId::kEligibilityBenefit, kNone, kNone, kNone}},
    {"1207", "", {CodeListId::kCoverageLevel, kNone, kNone, kNone}},
    {"1365", "", {CodeListId::kServiceType, kNone, kNone, kNone}},
    {"1336", "", {CodeListId::kInsuranceType, kNone, kNone, kNone}},
    {"615", "", {CodeListId::kTimePeriodQualifier, kNone, kNone, kNone}},
    {"901", "", {CodeListId::kRejectReason, kNone, kNone, kNone}},
    {"98", "", {CodeListId::kEntityIdentifier277, kNone, kNone, kNone}},
    {"1271", "-01", {CodeListId::kClaimStatusCategory, kNone, kNone, kNone}},
    {"1271", "-02", {CodeListId::kClaimStatusCode, kNone, kNone, kNone}},
    {"1271", "", {CodeListId::kRemittanceRemark, kNone, kNone, kNone}},
    {"127", "MOA", {CodeListId::kRemittanceRemark, kNone, kNone, kNone}},
};

}  // namespace

std::string_view codeMeaning(const ElementDef& element, std::string_view value) {
  if (value.empty()) return {};
  const std::string_view number = element.dataElement();
  for (const MeaningSource& source : kSources) {
    if (source.dataElement != number) continue;
    if (!source.refPart.empty() && element.ref().find(source.refPart) == std::string_view::npos) {
      continue;
    }
    for (CodeListId list : source.lists) {
      if (list == kNone) break;
      if (std::string_view found = x12::describeCode(list, value); !found.empty()) return found;
    }
    break;
  }
  if (const std::optional<CodeSet> set = element.codeSet(); set && set->codes.contains(value)) {
    return set->name;
  }
  return {};
}

}  // namespace vellumar::guides
