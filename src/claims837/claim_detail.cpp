/*
 * Turns one claim group into the text lines of a chosen view. claimDetailLines picks the claim
 * count, and buildClaimDetail binds it to the group in a GroupFields, passes that with an empty
 * Lines to the view's function and returns what was collected. Values are read by name through
 * GroupFields, which supplies the group and the claim ordinal, and blank ones are dropped by the
 * helpers here. Remembered values live in the ClaimFieldContext, so they outlast a single build.
 */
#include "claims837/claim_detail.h"

#include <algorithm>
#include <cctype>

#include "claims837/claim_detail_parts.h"
#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "x12/elements.h"

namespace vellumar::claims837 {
namespace detail {

// True for empty text and for spaces alone; a tab or any other character counts as content.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Pads but never cuts: 7 gives "07", while 12 and 123 stay as they are.
std::string twoDigits(int number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? "0" + text : text;
}

GroupFields::GroupFields(ClaimFieldContext& context, int claimGroup, int claimCount)
    : m_context(context), m_group(claimGroup), m_claimCount(claimCount) {}

std::string GroupFields::read(std::string_view name, int ordinal) const {
  // The name's group decides the accessor. The ordinal reaches only claim-level fields, so a
  // transaction-level name gives the same value for every k.
  const int group = claimFieldGroup(name, m_context.userFields());
  if (isClaimLevelGroup(group)) return claimField(m_context, ordinal, m_group, name);
  return transactionField(m_context, m_group, name);
}

std::string GroupFields::claimType(int k) const {
  std::string type = claimTypeText(k);
  // The error text is upper-cased too, so it equals none of the types loopView accepts and that
  // view stays empty. The unsigned char parameter keeps toupper defined for bytes above 127.
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return type;
}

std::string GroupFields::claimTypeText(int k) const {
  std::string type = claim(k, "CLAIMTYPE");
  return type.empty() ? std::string("Claim Type Error") : type;
}

int GroupFields::billingProviders() const {
  // The key carries no claim group because the scan covers the whole table, so every group shares
  // one result.
  const std::string& count = m_context.remembered("detail|NM185", [this] {
    const x12::SegmentTable& table = m_context.table();
    const char separator = table.delimiters().elementSeparator;
    int found = 0;
    // Stops at the second match: 0, 1 and 2 are the only results, and 2 means two or more.
    for (std::size_t row = 1; row < table.rowCount() && found < 2; ++row) {
      const std::string_view id = table.identifier(row);
      if (!x12::beginsWith(id, "NM1")) continue;
      const std::string key =
          std::string(id) + std::string(x12::element(table.text(row), 1, separator));
      if (x12::beginsWith(key, "NM185")) ++found;
    }
    return std::to_string(found);
  });
  return std::stoi(count);
}

void Lines::addIf(std::string_view label, const std::string& value) {
  if (!isBlank(value)) add(std::string(label) + value);
}

// "ANN", "B", "LEE" gives "ANN B. LEE". Three empty parts give a single space, which isBlank still
// reports as blank, so callers can test the result.
std::string personName(const std::string& first, const std::string& middle,
                       const std::string& last) {
  std::string name = first + " ";
  if (!isBlank(middle)) name += middle + ". ";
  return name + last;
}

// The prefix completes the field names: "PAYTOPROVIDER" reads PAYTOPROVIDERADDR1 and so on. The
// city line does not depend on ADDR1.
void addressLines(Lines& out, const GroupFields& fields, std::string_view prefix,
                  std::string_view indent) {
  const std::string p(prefix);
  const std::string addr1 = fields(p + "ADDR1");
  if (!isBlank(addr1)) {
    out.add(std::string(indent) + addr1);
    out.addIf(indent, fields(p + "ADDR2"));
  }
  const std::string city = fields(p + "CITY");
  if (!isBlank(city)) {
    out.add(std::string(indent) + city + ", " + fields(p + "ST") + " " + fields(p + "ZIP"));
  }
}

}  // namespace detail

DetailView nextDetailView(DetailView view) {
  switch (view) {
    case DetailView::Narrative:
      return DetailView::Loops;
    case DetailView::Loops:
      return DetailView::Form;
    case DetailView::Form:
      break;
  }
  return DetailView::Narrative;
}

std::vector<std::string> buildClaimDetail(ClaimFieldContext& context, int claimGroup,
                                          DetailView view, int claimCount) {
  detail::GroupFields fields(context, claimGroup, claimCount);
  detail::Lines out;
  switch (view) {
    case DetailView::Narrative:
      detail::narrativeView(out, fields);
      break;
    case DetailView::Loops:
      detail::loopView(out, fields);
      break;
    case DetailView::Form:
      detail::formView(out, fields);
      break;
  }
  return out.take();
}

// For a group of three claims the narrative reads its other claim-level values from claim 3, while
// the loop and form views read claim 1.
std::vector<std::string> claimDetailLines(ClaimFieldContext& context, int claimGroup,
                                          DetailView view) {
  // The window opens on the narrative of every claim; the other views are reached through Change
  // View, which rebuilds with a claim count of 1.
  const int count = view == DetailView::Narrative ? claimCount(context, claimGroup) : 1;
  return buildClaimDetail(context, claimGroup, view, count);
}

}  // namespace vellumar::claims837
