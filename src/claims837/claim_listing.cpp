#include "claims837/claim_listing.h"

#include <algorithm>

#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
#include "shell/trace.h"

namespace vellumar::claims837 {
namespace {

// Where the amount (or the claim total) and the claim identifier begin on a claim line.
constexpr std::size_t kAmountColumn = 32;
constexpr std::size_t kIdentifierColumn = 42;

void padTo(std::string& text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
  auto hit = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                         [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
  return hit != haystack.end();
}

std::string_view trimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A column width: its leading digits; anything else (empty, 0, not a number) is no width.
std::size_t widthOf(std::string_view width) {
  while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
  std::size_t value = 0;
  for (char c : width) {
    if (c < '0' || c > '9' || value > 100000) break;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

// Subscriber order code, last, first name and middle initial: how claim and error lines begin.
std::string subscriberText(ClaimFieldContext& context, int claimGroup) {
  std::string text = claimField(context, 1, claimGroup, "SUBORDERCODE");
  text += ' ';
  text += claimField(context, 1, claimGroup, "SUBLNAME");
  text += ' ';
  text += claimField(context, 1, claimGroup, "SUBFNAME");
  text += ' ';
  const std::string middle = claimField(context, 1, claimGroup, "SUBMI");
  if (!isBlank(middle)) {
    text += middle;
    text += '.';
  }
  return text;
}

std::string claimLineWith(ClaimFieldContext& context, int claimGroup, const GroupAmount& amount) {
  std::string text = subscriberText(context, claimGroup);
  padTo(text, kAmountColumn);
  if (amount.claims > 1) {
    text += "Total ";
    text += std::to_string(amount.claims);
    text += " Claims $";
    text += amount.amount;
    return text;
  }
  text += amount.amount;
  padTo(text, kIdentifierColumn);
  text += claimField(context, amount.claims, claimGroup, "CLAIMID");
  return text;
}

std::string configuredColumnsLineWith(ClaimFieldContext& context, int claimGroup, int claims,
                                      const ListingColumns& columns) {
  std::string text;
  for (std::size_t i = 0; i < columns.names.size(); ++i) {
    const std::string& name = columns.names[i];
    // A caller holding only a name asks at claim level for claim groups, else at set level.
    const std::string value = claimFieldGroup(name, context.userFields()) > 200
                                  ? claimField(context, claims, claimGroup, name)
                                  : transactionField(context, claimGroup, name);
    const std::size_t width = i < columns.widths.size() ? widthOf(columns.widths[i]) : 0;
    if (width == 0) {
      text += value;
      text += ' ';
    } else if (value.size() > width) {
      text.append(value, 0, width);
      text += ' ';
    } else {
      text += value;
      text.append(width - value.size(), ' ');
    }
  }
  return text;
}

std::string errorLineWith(ClaimFieldContext& context, int claimGroup, std::size_t notedRow) {
  const x12::SegmentTable& table = context.table();
  std::string text = subscriberText(context, claimGroup);
  padTo(text, kAmountColumn);
  if (notedRow == 0) {
    text += "No Errors Noted ";
    if (table.rowCount() > 0) text += table.elementErrorNote(table.rowCount());
    return text;
  }
  const std::string_view segmentNote = table.segmentErrorNote(notedRow);
  const std::string_view elementNote = table.elementErrorNote(notedRow);
  if (!segmentNote.empty() && !elementNote.empty()) {
    text += "Segment/Element Error ";
  } else if (!segmentNote.empty()) {
    text += "Segment Error ";
    text += segmentNote;
  } else {
    text += "Element Error ";
    text += elementNote;
  }
  return text;
}

void ensureEntry(std::vector<std::string>& lines, int claimGroup) {
  if (lines.size() < static_cast<std::size_t>(claimGroup)) {
    lines.resize(static_cast<std::size_t>(claimGroup));
  }
}

}  // namespace

ListingColumns listingColumns(const shell::ConfiguredFieldLists& fieldLists) {
  return ListingColumns{fieldLists[100], fieldLists[101]};
}

std::string claimLine(ClaimFieldContext& context, int claimGroup) {
  return claimLineWith(context, claimGroup, groupAmount(context, claimGroup));
}

std::string configuredColumnsLine(ClaimFieldContext& context, int claimGroup,
                                  const ListingColumns& columns) {
  return configuredColumnsLineWith(context, claimGroup, claimCount(context, claimGroup), columns);
}

std::string errorLine(ClaimFieldContext& context, int claimGroup) {
  if (claimGroup <= 0) return errorLineWith(context, claimGroup, 0);
  const std::vector<std::size_t> noted = firstNotedRows(context.table(), claimGroup);
  return errorLineWith(context, claimGroup, noted[static_cast<std::size_t>(claimGroup)]);
}

void replaceLine(std::vector<std::string>& lines, ClaimFieldContext& context, int claimGroup,
                 LineKind kind) {
  if (claimGroup <= 0) return;
  ensureEntry(lines, claimGroup);
  lines[static_cast<std::size_t>(claimGroup) - 1] =
      kind == LineKind::Claim ? claimLine(context, claimGroup) : errorLine(context, claimGroup);
}

void replaceWithErrorLines(std::vector<std::string>& lines, ClaimFieldContext& context) {
  const int groups = claimGroupCount(context.table());
  if (groups <= 0) return;
  const std::vector<std::size_t> noted = firstNotedRows(context.table(), groups);
  ensureEntry(lines, groups);
  for (int group = 1; group <= groups; ++group) {
    const auto index = static_cast<std::size_t>(group);
    lines[index - 1] = errorLineWith(context, group, noted[index]);
  }
}

std::string displayText(const std::vector<std::string>& lines, std::size_t k) {
  std::string text = std::to_string(k);
  padTo(text, 5);
  text += ' ';
  if (k >= 1 && k <= lines.size()) text += lines[k - 1];
  return text;
}

std::string summaryText(int claims, std::string_view total) {
  std::string text = std::to_string(claims);
  text += claims == 1 ? " claim with a total of $" : " claims with a total of $";
  text += total;
  return text;
}

ClaimListing buildClaimListing(ClaimFieldContext& context, const ListingColumns& columns) {
  ClaimListing listing;
  listing.groupCount = claimGroupCount(context.table());
  if (listing.groupCount <= 0) {
    listing.groupCount = 0;
    listing.lines.emplace_back(kNoClaimsDetected);
    return listing;
  }
  listing.claimType = upperAscii(claimField(context, 1, listing.groupCount, "CLAIMTYPE"));
  listing.lines.reserve(static_cast<std::size_t>(listing.groupCount));
  const bool configured = columns.inUse();
  AmountTotal total;
  int claims = 0;
  for (int group = 1; group <= listing.groupCount; ++group) {
    const GroupAmount amount = groupAmount(context, group);
    listing.lines.push_back(configured
                                ? configuredColumnsLineWith(context, group, amount.claims, columns)
                                : claimLineWith(context, group, amount));
    total.add(amount.amount);
    claims += amount.claims;
  }
  listing.summary = summaryText(claims, total.text());
  return listing;
}

ClaimListing claimListingOf(const x12::SegmentTable& table,
                            const shell::ConfiguredFieldLists& fieldLists,
                            std::vector<UserDefinedField> userFields) {
  ClaimFieldContext context(table, std::move(userFields));
  return buildClaimListing(context, listingColumns(fieldLists));
}

LineSearchResult searchLines(const std::vector<std::string>& lines, std::size_t currentLine,
                             std::string_view text) {
  LineSearchResult result{currentLine, false};
  if (text.empty()) return result;
  for (std::size_t line = currentLine <= 1 ? 1 : currentLine + 1; line <= lines.size(); ++line) {
    if (containsIgnoringCase(trimTrailingBlanks(lines[line - 1]), text)) {
      result.line = line;
      result.found = true;
      return result;
    }
  }
  shell::trace(std::string(text) + " Not Found");
  return result;
}

}  // namespace vellumar::claims837
