/*
 * Finds a description for a coded value by way of the guide element it stands in. kSources ties
 * data elements to code lists; sourceOfEachElement resolves that once for all element records, and
 * CodeIndex turns the lists into hash maps. codeMeaning tries the element's lists in order and
 * falls back to the name of its external code set. Both caches are built on first use and only
 * read afterwards.
 */
#include "guides/code_meaning.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "x12/code_lists.h"

namespace vellumar::guides {
namespace {

using x12::CodeListId;

// The code lists that describe a data element's codes, tried in order; `refPrefix` and
// `refSuffix`, when given, must begin and end the element's reference designator (STC01-01 and
// STC01-02 share element 1271 with HI01-02, whose codes are others).
struct MeaningSource {
  // Compared for equality with the element's data element number; both are text.
  std::string_view dataElement;
  std::string_view refPrefix;
  std::string_view refSuffix;
  // Filled from the front and padded with kNone: the look-up stops at the first kNone, so a list
  // placed after one would not be reached.
  std::array<CodeListId, 4> lists;
};

// A filler, not a list. It must be tested for before CodeIndex::describe, which uses the list's
// value as an array index without checking it.
constexpr CodeListId kNone = CodeListId::kCount;

// The first row that describes an element wins, so a row with a prefix or suffix must stand before
// a general row for the same data element. Elements 1271 and 127 have no general row: outside the
// segments named here they get no source.
constexpr MeaningSource kSources[] = {
    {"66",
     "",
     "",
     {CodeListId::kBillingProviderIdQualifier, CodeListId::kPatientIdQualifier835,
      CodeListId::kServiceProviderIdQualifier835, CodeListId::kPayeeIdQualifier}},
    {"1138", "", "", {CodeListId::kPayerResponsibility, kNone, kNone, kNone}},
    {"1069",
     "",
     "",
     {CodeListId::kPatientRelationship, CodeListId::kSubscriberRelationship, kNone, kNone}},
    {"1032",
     "",
     "",
     {CodeListId::kClaimFilingIndicator, CodeListId::kClaimFilingIndicator835, kNone, kNone}},
    {"1331", "", "", {CodeListId::kPlaceOfService, CodeListId::kFacilityCode, kNone, kNone}},
    {"128",
     "",
     "",
     {CodeListId::kProviderSecondaryIdQualifier, CodeListId::kPayeeAdditionalIdQualifier,
      CodeListId::kReferenceQualifier271, kNone}},
    {"305", "", "", {CodeListId::kTransactionHandling, kNone, kNone, kNone}},
    {"478", "", "", {CodeListId::kCreditDebitFlag, kNone, kNone, kNone}},
    {"591", "", "", {CodeListId::kPaymentMethod, kNone, kNone, kNone}},
    {"1029", "", "", {CodeListId::kClaimStatus, kNone, kNone, kNone}},
    {"1033", "", "", {CodeListId::kClaimAdjustmentGroup, kNone, kNone, kNone}},
    {"1034", "", "", {CodeListId::kClaimAdjustmentReason, kNone, kNone, kNone}},
    {"1390", "", "", {CodeListId::kEligibilityBenefit, kNone, kNone, kNone}},
    {"1207", "", "", {CodeListId::kCoverageLevel, kNone, kNone, kNone}},
    {"1365", "", "", {CodeListId::kServiceType, kNone, kNone, kNone}},
    {"1336", "", "", {CodeListId::kInsuranceType, kNone, kNone, kNone}},
    {"615", "", "", {CodeListId::kTimePeriodQualifier, kNone, kNone, kNone}},
    {"901", "", "", {CodeListId::kRejectReason, kNone, kNone, kNone}},
    {"98", "", "", {CodeListId::kEntityIdentifier277, kNone, kNone, kNone}},
    {"1271", "STC", "-01", {CodeListId::kClaimStatusCategory, kNone, kNone, kNone}},
    {"1271", "STC", "-02", {CodeListId::kClaimStatusCode, kNone, kNone, kNone}},
    {"1271", "LQ", "", {CodeListId::kRemittanceRemark, kNone, kNone, kNone}},
    {"127", "MOA", "", {CodeListId::kRemittanceRemark, kNone, kNone, kNone}},
    {"127", "MIA", "", {CodeListId::kRemittanceRemark, kNone, kNone, kNone}},
};

// Outside the range of kSources indexes, which start at 0.
constexpr std::int16_t kNoSource = -1;

// An empty prefix or suffix fits any designator. For STC01-02 the row with "STC" and "-02" fits,
// and the one with "-01" does not. The size test must come before the last substr: with a
// designator shorter than the suffix the subtraction would wrap round.
bool describes(const MeaningSource& source, const ElementDef& element) {
  const std::string_view ref = element.ref();
  return source.dataElement == element.dataElement() &&
         ref.substr(0, source.refPrefix.size()) == source.refPrefix &&
         ref.size() >= source.refSuffix.size() &&
         ref.substr(ref.size() - source.refSuffix.size()) == source.refSuffix;
}

// The source of each element definition of the guides, found once for the program.
const std::vector<std::int16_t>& sourceOfEachElement() {
  // A function-local static: the scan of all elements against all sources runs on the first call,
  // and later calls return the finished vector.
  static const std::vector<std::int16_t> sources = [] {
    std::vector<std::int16_t> found(data::kElementCount, kNoSource);
    for (std::size_t i = 0; i < data::kElementCount; ++i) {
      const ElementDef element(&data::kElements[i]);
      for (std::size_t s = 0; s < std::size(kSources); ++s) {
        if (describes(kSources[s], element)) {
          found[i] = static_cast<std::int16_t>(s);
          // Stopping here is what makes the earlier row win; without it the last fitting row would
          // be kept.
          break;
        }
      }
    }
    return found;
  }();
  return sources;
}

// Each code list of the program by code, made once: the first entry of a code wins, as
// describeCode has it.
class CodeIndex {
 public:
  CodeIndex() {
    for (std::size_t list = 0; list < x12::kCodeListCount; ++list) {
      for (const x12::CodeEntry& entry : x12::codeTable(static_cast<CodeListId>(list))) {
        // emplace leaves an existing key alone, which keeps the first entry of a repeated code.
        // The maps hold views, so the text of the code tables must stay in place as long as the
        // index.
        m_lists[list].emplace(entry.code, entry.description);
      }
    }
  }
  // An unknown code gives an empty view, which codeMeaning takes as the sign to try the next list.
  std::string_view describe(CodeListId list, std::string_view code) const {
    const auto& codes = m_lists[static_cast<std::size_t>(list)];
    const auto found = codes.find(code);
    return found == codes.end() ? std::string_view() : found->second;
  }

 private:
  std::array<std::unordered_map<std::string_view, std::string_view>, x12::kCodeListCount> m_lists;
};

const CodeIndex& codeIndex() {
  static const CodeIndex index;
  return index;
}

std::int16_t sourceOf(const ElementDef& element) {
  // The record's offset in data::kElements is its index in the source vector, so the element must
  // wrap a record of that array and not a copy of one.
  const std::size_t index = static_cast<std::size_t>(element.record() - data::kElements);
  return index < data::kElementCount ? sourceOfEachElement()[index] : kNoSource;
}

}  // namespace

// A quick test on the element alone: true does not promise that a particular value will be found.
bool mayHaveMeaning(const ElementDef& element) {
  return sourceOf(element) != kNoSource || element.record()->codeSet != 0;
}

std::string_view codeMeaning(const ElementDef& element, std::string_view value) {
  if (value.empty()) return {};
  const std::int16_t source = sourceOf(element);
  if (source != kNoSource) {
    for (CodeListId list : kSources[source].lists) {
      if (list == kNone) break;
      // For data element 1069 this tries kPatientRelationship, then kSubscriberRelationship, and
      // the kNone after them ends the search. Finding nothing is not final: the external code set
      // below still gets its turn.
      if (std::string_view found = codeIndex().describe(list, value); !found.empty()) {
        return found;
      }
    }
  }
  // The result here is the name of the set that holds the value, not a description of the value.
  // The search is binary, so the set's codes must be sorted.
  if (element.record()->codeSet != 0) {
    if (const std::optional<CodeSet> set = element.codeSet();
        set && set->codes.containsSorted(value)) {
      return set->name;
    }
  }
  return {};
}

}  // namespace vellumar::guides
