#pragma once
// The claim field catalogue as data: one row per field name with its field group, the search rule
// and arguments of each recipe (later recipes are fallbacks), the name's suffix form and
// post-processing.

#include <array>
#include <span>
#include <string_view>

namespace vellumar::claims837 {

// Which search rule a recipe runs; see claim_search_rules.h.
enum class Rule : unsigned char {
  None,                   // recognised name without a source
  Anchored,               // the anchored search, with a component when one is given
  Line,                   // the line search, with a component when one is given
  FollowOn,               // the follow-on search
  NthReference,           // the n-th reference search, n from the name's suffix
  BillingGroup,           // the billing group search
  BillingGroupFollowOn,   // the billing group search, follow-on form
  Header,                 // the header search
  HeaderReference,        // the header reference search, n from the name's suffix
  BillingGroupReference,  // the header reference search in a run, n from the suffix
  BillingSecondaryId,     // the billing group search with each provider ID qualifier in turn
};

// What the characters after a family name mean.
enum class Suffix : unsigned char {
  None,           // ignored: a longer name takes the value of the listed name it begins with
  Line,           // service line number; no number gives ""
  Occurrence,     // n-th REF (secondary IDs)
  HiElement,      // [letter] nn: HI element 01..12, the letter picks the n-th HI (repeated segment
                  // search)
  HiElementOnly,  // nn without a lettered form
  K3Substring,    // _s_l: l characters from position s
  LineComponent,  // component n of the first line's value (tooth surfaces)
};

// How the recipes of a row combine.
enum class Combine : unsigned char {
  FirstNonBlank,    // the first recipe whose value is not blank; the rest are fallbacks
  Concat,           // recipe 1 followed by recipe 2
  ClaimTotal,       // recipe 1 summed over claims 1..n of the group
  FirstWhenSecond,  // recipe 1 when recipe 2 is not empty
};

enum class Post : unsigned char {
  None,
  YesNo,
  Assignment,
  RelatedCause,
  AdmissionType,
  AdmissionSource,
  PatientStatus,
  ToothSurface,
  UnitsType,
  ClaimType,
  Describe,         // the code's description in the row's code list
  CodeIfListed,     // the code itself when the row's code list holds it
  AmountDdCc,       // "." as a blank, " 00" when there is none
  DiagnosisSpaced,  // a blank after the third character of a longer code
  DateFrom,         // MM DD YY of a date or the start of a range
  DateTo,           // MM DD YY of the end of a range
};

// An 837 code list of the segment dictionary, addressed as the dictionary addresses it.
struct CodeListRef {
  int entry = 0;
  int element = 0;
  int component = 0;
};

inline constexpr CodeListRef kProviderIdTypes{13, 8, 0};       // NM1 "Billing provider", NM108
inline constexpr CodeListRef kPayerResponsibility{25, 1, 0};   // SBR01
inline constexpr CodeListRef kSubscriberRelation{25, 2, 0};    // SBR02
inline constexpr CodeListRef kClaimFilingIndicator{25, 9, 0};  // SBR09
inline constexpr CodeListRef kPatientRelation{47, 1, 0};       // PAT01
inline constexpr CodeListRef kFacilityCodes{55, 5, 1};         // CLM05-1
inline constexpr CodeListRef kSecondaryIdTypes{111, 2, 0};     // REF "Refering Source ID Type"

struct Recipe {
  Rule rule = Rule::None;
  std::string_view anchor;
  std::string_view qualifier;  // anchor qualifier; for line rules a fixed line number
  int element = 0;             // X12 element number: 0 is the segment ID
  int component = 0;           // 0: the whole element
  std::string_view target;
  std::string_view targetQualifier;
  std::string_view followOn;
  int hlLimit = 0;
  bool lettered = false;  // tried by the lettered form of an HI family
};

struct ClaimFieldRow {
  std::string_view name;
  int group = 0;
  std::array<Recipe, 3> recipes{};
  Combine combine = Combine::FirstNonBlank;
  Suffix suffix = Suffix::None;
  Post post = Post::None;
  CodeListRef codes{};
  bool exactOnly = false;

  constexpr ClaimFieldRow with(Recipe recipe) const {
    ClaimFieldRow copy = *this;
    for (Recipe& slot : copy.recipes) {
      if (slot.rule == Rule::None) {
        slot = recipe;
        break;
      }
    }
    return copy;
  }
  constexpr ClaimFieldRow then(Post p) const {
    ClaimFieldRow c = *this;
    c.post = p;
    return c;
  }
  constexpr ClaimFieldRow describe(CodeListRef list) const {
    ClaimFieldRow c = *this;
    c.post = Post::Describe;
    c.codes = list;
    return c;
  }
  constexpr ClaimFieldRow listedIn(CodeListRef list) const {
    ClaimFieldRow c = *this;
    c.post = Post::CodeIfListed;
    c.codes = list;
    return c;
  }
  constexpr ClaimFieldRow suffixed(Suffix s) const {
    ClaimFieldRow c = *this;
    c.suffix = s;
    return c;
  }
  constexpr ClaimFieldRow combined(Combine how) const {
    ClaimFieldRow c = *this;
    c.combine = how;
    return c;
  }
  constexpr ClaimFieldRow exact() const {
    ClaimFieldRow c = *this;
    c.exactOnly = true;
    return c;
  }
};

// Recipe builders in the catalogue's notation; elements are X12 element numbers.
constexpr ClaimFieldRow field(std::string_view name, int group) {
  return {name, group};
}
constexpr ClaimFieldRow field(std::string_view name, int group, Recipe recipe) {
  return ClaimFieldRow{name, group}.with(recipe);
}
// A*q ELEMENT[-component]
constexpr Recipe at(std::string_view a, std::string_view q, int element, int component = 0) {
  return {Rule::Anchored, a, q, element, component};
}
// A*q -> T*tq ELEMENT[-component]
constexpr Recipe to(std::string_view a, std::string_view q, std::string_view t, std::string_view tq,
                    int element, int component = 0) {
  return {Rule::Anchored, a, q, element, component, t, tq};
}
// A*q ELEMENT-component, also used by the lettered form of an HI family
constexpr Recipe hiAt(std::string_view q, int component) {
  return {Rule::Anchored, "HI", q, 0, component, {}, {}, {}, 0, true};
}
// LX n -> T*tq ELEMENT[-component]
constexpr Recipe line(std::string_view t, std::string_view tq, int element, int component = 0) {
  return {Rule::Line, "LX", {}, element, component, t, tq};
}
// A (element 01 = L) -> T*tq ELEMENT[-component], L fixed
constexpr Recipe lineAt(std::string_view a, std::string_view l, std::string_view t,
                        std::string_view tq, int element, int component = 0) {
  return {Rule::Line, a, l, element, component, t, tq};
}
// A*q -> T*tq, then the next N: ELEMENT
constexpr Recipe follow(std::string_view a, std::string_view q, std::string_view t,
                        std::string_view tq, std::string_view n, int element) {
  return {Rule::FollowOn, a, q, element, 0, t, tq, n};
}
constexpr Recipe nthRef(std::string_view a, std::string_view q, int element) {
  return {Rule::NthReference, a, q, element};
}
constexpr Recipe billingTo(std::string_view a, std::string_view q, std::string_view t,
                           std::string_view tq, int element) {
  return {Rule::BillingGroup, a, q, element, 0, t, tq};
}
constexpr Recipe billingFollow(std::string_view a, std::string_view t, std::string_view tq,
                               std::string_view n, int element) {
  return {Rule::BillingGroupFollowOn, a, {}, element, 0, t, tq, n};
}
constexpr Recipe billingRef(std::string_view a, std::string_view q, int element) {
  return {Rule::BillingGroupReference, a, q, element};
}
// element 0: the qualifier found; 1, 2: REF01, REF02 of its REF
constexpr Recipe billingSecondaryId(std::string_view q, int element) {
  return {Rule::BillingSecondaryId, "NM1", q, element, 0, "REF"};
}
constexpr Recipe header(std::string_view a, std::string_view q, int element, int hl) {
  return {Rule::Header, a, q, element, 0, {}, {}, {}, hl};
}
constexpr Recipe headerTo(std::string_view a, std::string_view q, std::string_view t,
                          std::string_view tq, int element, int hl) {
  return {Rule::Header, a, q, element, 0, t, tq, {}, hl};
}
constexpr Recipe headerRef(std::string_view a, std::string_view q, int element) {
  return {Rule::HeaderReference, a, q, element};
}

// The catalogue's parts, one per family of groups.
std::span<const ClaimFieldRow> claimCatalogueRows();        // 201..215, 227, 245, 246, 999
std::span<const ClaimFieldRow> partyCatalogueRows();        // 203, 216..226, 238
std::span<const ClaimFieldRow> serviceLineCatalogueRows();  // 228..231
std::span<const ClaimFieldRow> providerCatalogueRows();     // 101..111, 232..244

// Every row of the catalogue.
std::span<const ClaimFieldRow> claimFieldCatalogue();

// The row of the longest catalogue name the field name begins with (case-sensitive); a row marked
// exact matches only its own name. nullptr when none.
const ClaimFieldRow* findClaimField(std::string_view fieldName);

}  // namespace vellumar::claims837
