/*
 * Turns claims already read from a 277CA into text, along two paths. The listing path makes one
 * column-aligned line per claim and adds up the charges and accepted claims for the summary. The
 * detail path takes a single claim and walks the table rows of its source, receiver, provider and
 * claim levels in that order, writing their segments as labelled text. Both share the formatters
 * for amounts, dates and status words, which fall back on the text as sent or a "not listed"
 * phrase instead of failing. Nothing is kept between calls.
 */
#include "transactions/claim_acknowledgement_lines.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "x12/code_lists.h"

namespace vellumar::transactions {

namespace {

// Six blanks serve two purposes: one step of indentation in the detail, and the room for the claim
// number in the list heading. Changing the length for one changes the other.
constexpr std::string_view kIndent = "      ";
// The three widths include the blank that ends a column, so 31 leaves 30 characters for the name.
// The heading and the claim lines both use them, which keeps the two aligned.
constexpr std::size_t kNameWidth = 31;
constexpr std::size_t kControlWidth = 21;
constexpr std::size_t kChargeWidth = 13;

// The value in a column of `width` characters, its last one a blank; a longer value is kept
// whole and followed by one blank.
void appendColumn(std::string& text, std::string_view value, std::size_t width) {
  text += value;
  // With width 13, "125.00" is followed by 7 blanks and a 13-character value by 1. The comparison
  // comes before the subtraction because the sizes are unsigned and would wrap.
  text.append(value.size() < width ? width - value.size() : 1, ' ');
}

// Empty parts are skipped before a separator is added, so a missing middle name leaves no double
// blank: "JANE", "" and "DOE" give "JANE DOE".
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// Gives a value only when from_chars consumes the whole text. A trailing blank, a comma or a
// leading plus sign gives none, so "1,250" is not taken for 1. The locale has no influence on the
// decimal point.
std::optional<double> numberOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

// The result also steers addLevel, which compares it with "Patient" to choose the label of a TRN;
// rewording that entry alone would change the label. An unlisted code stays visible, as in "Level
// 22".
std::string levelRole(std::string_view code) {
  if (code == "20") return "Information Source";
  if (code == "21") return "Information Receiver";
  if (code == "19") return "Provider";
  if (code == "PT") return "Patient";
  return "Level " + std::string(code);
}

std::string idQualifierWords(std::string_view qualifier) {
  if (qualifier == "24") return "Employer Identification Number";
  if (qualifier == "34") return "Social Security Number";
  if (qualifier == "46") return "Electronic Transmitter Identification Number";
  if (qualifier == "FI") return "Federal Taxpayer Identification Number";
  if (qualifier == "II") return "Standard Unique Health Identifier";
  if (qualifier == "MI") return "Member Identification Number";
  if (qualifier == "PI") return "Payor Identification";
  if (qualifier == "SV") return "Service Provider Number";
  if (qualifier == "XV") return "Health Plan Identifier";
  if (qualifier == "XX") return "National Provider Identifier";
  return "Identifier " + std::string(qualifier);
}

std::string referenceWords(std::string_view qualifier) {
  if (qualifier == "1K") return "Payer Claim Control Number";
  if (qualifier == "BLT") return "Bill Type";
  if (qualifier == "D9") return "Clearinghouse Trace Number";
  if (qualifier == "EJ") return "Patient Account Number";
  if (qualifier == "EA") return "Medical Record Number";
  if (qualifier == "FJ") return "Line Item Control Number";
  if (qualifier == "TJ") return "Federal Taxpayer Identification Number";
  if (qualifier == "SY") return "Social Security Number";
  return "Reference " + std::string(qualifier);
}

std::string dateWords(std::string_view qualifier) {
  if (qualifier == "050") return "Received";
  if (qualifier == "009") return "Processed";
  if (qualifier == "472") return "Service Date";
  return "Date " + std::string(qualifier);
}

// Two qualifiers lead to each wording: 90 and QA both read as accepted, AA and QC both as
// rejected.
std::string quantityWords(std::string_view qualifier) {
  if (qualifier == "90") return "Accepted Quantity";
  if (qualifier == "AA") return "Rejected Quantity";
  if (qualifier == "QA") return "Accepted Quantity";
  if (qualifier == "QC") return "Rejected Quantity";
  return "Quantity " + std::string(qualifier);
}

std::string amountWords(std::string_view qualifier) {
  if (qualifier == "YU") return "Accepted Amount";
  if (qualifier == "YY") return "Rejected Amount";
  return "Amount " + std::string(qualifier);
}

// Unlike the qualifier lookups above, this keeps the code in front of its word and returns an
// unlisted code without a label.
std::string actionWords(std::string_view code) {
  if (code == "WQ") return "WQ Accept";
  if (code == "U") return "U Reject";
  return std::string(code);
}

// An entity code in the words of the 277 list, or of the 5010 guides' codes beyond it.
std::string_view entityWords(std::string_view code) {
  const std::string_view words = x12::describeCode(x12::CodeListId::kEntityIdentifier277, code);
  return words.empty() ? x12::describeCode(x12::CodeListId::kEntityIdentifier5010, code) : words;
}

// The lines of one STC, every code in words, indented by `indent`.
void addStatus(std::vector<std::string>& out, const StatusSegment& status,
               const std::string& indent) {
  const std::string inner = indent + std::string(kIndent);
  bool first = true;
  for (const StatusTriple& triple : status.statuses) {
    // The codes are joined as sent, leaving out an empty code or entity: A1, 20 and PR give
    // "A1:20:PR", while A1 and 20 give "A1:20".
    std::string codes = triple.category;
    if (!triple.code.empty()) codes += ":" + triple.code;
    if (!triple.entity.empty()) codes += ":" + triple.entity;
    out.push_back(indent + (first ? "Status : " : "Further Status : ") + codes);
    first = false;
    if (!triple.category.empty())
      out.push_back(inner + "Category " + triple.category + " : " + categoryWords(triple.category));
    if (!triple.code.empty())
      out.push_back(inner + "Status " + triple.code + " : " + statusCodeWords(triple.code));
    if (!triple.entity.empty()) {
      const std::string_view entity = entityWords(triple.entity);
      out.push_back(inner + "Entity " + triple.entity + " : " +
                    (entity.empty() ? std::string("entity code not listed") : std::string(entity)));
    }
  }
  // Date, action, charge and message belong to the whole STC, so they are written once, after all
  // of its triples.
  if (!status.effectiveDate.empty())
    out.push_back(inner + "Status Date : " + acknowledgedDate(status.effectiveDate));
  if (!status.actionCode.empty())
    out.push_back(inner + "Action : " + actionWords(status.actionCode));
  if (!status.charge.empty())
    out.push_back(inner + "Charge : " + acknowledgedAmount(status.charge));
  if (!status.message.empty()) out.push_back(inner + "Message : " + status.message);
}

// The lines of one level (its NM1 as the heading, then each segment it carries); the service
// lines of a claim are indented under their SVC.
void addLevel(std::vector<std::string>& out, const x12::SegmentTable& table,
              const LevelRows& level) {
  if (!level.present()) return;
  // The level's first row supplies the level code in element 3. The loop starts on the row after
  // it and stops before level.end, so the first row itself is not printed.
  const std::string role = levelRole(table.element(level.first, 3));
  bool named = false;
  std::string indent(kIndent);
  int serviceLine = 0;
  for (std::size_t row = level.first + 1; row < level.end; ++row) {
    const std::string_view id = table.identifier(row);
    const std::string_view qualifier = table.element(row, 1);
    const std::string value(table.element(row, 2));
    // Only the first NM1 names the level. A later one fails this test and is also kept out of the
    // last branch, so it adds no line.
    if (id == "NM1" && !named) {
      named = true;
      const std::string name =
          joined({table.element(row, 4), table.element(row, 5), table.element(row, 3)});
      out.push_back(role + " : " + name);
      if (!table.element(row, 9).empty())
        out.push_back(indent + idQualifierWords(table.element(row, 8)) + " : " +
                      std::string(table.element(row, 9)));
    } else if (id == "TRN") {
      out.push_back(indent + (role == "Patient" ? "Patient Control Number : " : "Trace Number : ") +
                    value);
    } else if (id == "STC") {
      addStatus(out, readStatusSegment(table, row), indent);
    } else if (id == "REF") {
      out.push_back(indent + referenceWords(qualifier) + " : " + value);
    } else if (id == "DTP") {
      // The date is in element 3; element 2 of a DTP is the format qualifier, so `value` is not
      // used here.
      out.push_back(indent + dateWords(qualifier) + " : " +
                    acknowledgedDate(table.element(row, 3)));
    } else if (id == "QTY") {
      out.push_back(indent + quantityWords(qualifier) + " : " + value);
    } else if (id == "AMT") {
      out.push_back(indent + amountWords(qualifier) + " : " + acknowledgedAmount(value));
    } else if (id == "SVC") {
      // From the first SVC on, rows are indented by twelve blanks until the level ends, so the
      // STC, REF and DTP rows that follow read as part of their service line. The SVC line itself
      // stays at six. Numbering starts at 1 in each level.
      indent = std::string(kIndent) + std::string(kIndent);
      std::string text = std::string(kIndent) + "Service Line " + std::to_string(++serviceLine) +
                         " : " + std::string(qualifier) + "  Charge " + acknowledgedAmount(value);
      if (!table.element(row, 7).empty()) text += "  Units " + std::string(table.element(row, 7));
      out.push_back(text);
    } else if (id != "NM1") {
      // A segment without wording of its own is shown as its own text, so it still appears in the
      // detail.
      out.push_back(indent + std::string(table.text(row)));
    }
  }
  if (!named) out.push_back(role + " :");
  out.emplace_back();
}

}  // namespace

std::string claimAcknowledgementListHeader() {
  // Six characters: the claim numbers of the list.
  std::string text(kIndent);
  // Order and widths must match claimAcknowledgementLine. "Status" starts after 6 + 31 + 21 + 13 =
  // 71 characters here, and after 65 in a claim line, which carries no number yet.
  appendColumn(text, "Patient", kNameWidth);
  appendColumn(text, "Patient Control No.", kControlWidth);
  appendColumn(text, "Charge", kChargeWidth);
  text += "Status";
  return text;
}

std::string categoryWords(std::string_view category) {
  const std::string_view words =
      x12::describeCode(x12::CodeListId::kClaimStatusCategoryAll, category);
  return words.empty() ? std::string("category not listed") : std::string(words);
}

std::string statusCodeWords(std::string_view code) {
  const std::string_view words = x12::describeCode(x12::CodeListId::kClaimStatusCodeAll, code);
  return words.empty() ? std::string("status code not listed") : std::string(words);
}

std::string statusWords(const StatusTriple& status) {
  std::string text = status.category;
  if (!status.code.empty()) text += ":" + status.code;
  if (!status.entity.empty()) text += ":" + status.entity;
  text += ' ';
  // Without a status code the category's words stand in. The entity appears only as its code here;
  // addStatus is where it is put into words.
  text += status.code.empty() ? categoryWords(status.category) : statusCodeWords(status.code);
  return text;
}

std::string acknowledgedAmount(std::string_view amount) {
  const std::optional<double> value = numberOf(amount);
  // An empty charge therefore stays empty instead of turning into "0.00".
  if (!value) return std::string(amount);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", *value);
  return buffer;
}

std::string acknowledgedDate(std::string_view date) {
  // Tests the shape only, eight digits, and not whether the month and day exist.
  const auto isDate = [](std::string_view text) {
    if (text.size() != 8) return false;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  // Call it only on text that passed isDate, since substr throws when its start lies beyond the
  // end. 20240315 is cut into 03, 15 and 2024, giving 03/15/2024.
  const auto us = [](std::string_view text) {
    return std::string(text.substr(4, 2)) + "/" + std::string(text.substr(6, 2)) + "/" +
           std::string(text.substr(0, 4));
  };
  if (isDate(date)) return us(date);
  // A range has 8 + 1 + 8 = 17 characters. The length is tested first, so position 8 and the part
  // from 9 on are known to exist.
  if (date.size() == 17 && date[8] == '-' && isDate(date.substr(0, 8)) && isDate(date.substr(9)))
    return us(date.substr(0, 8)) + " - " + us(date.substr(9));
  return std::string(date);
}

std::string patientName(const AcknowledgedClaim& claim) {
  std::string name = claim.patientLastName;
  const std::string given = joined({claim.patientFirstName, claim.patientMiddle});
  // The comma appears only between two present parts: a last name alone gives "DOE", given names
  // alone give "JANE Q", and neither gives an empty text.
  if (!given.empty()) name += (name.empty() ? "" : ", ") + given;
  return name;
}

std::string claimAcknowledgementLine(const AcknowledgedClaim& claim) {
  std::string text;
  appendColumn(text, patientName(claim), kNameWidth);
  appendColumn(text, claim.patientControlNumber, kControlWidth);
  appendColumn(text, acknowledgedAmount(claim.charge()), kChargeWidth);
  if (claim.statuses.empty()) {
    text += "no claim status";
  } else {
    // Takes the first triple of the claim's first status segment, so that segment must hold at
    // least one. Further statuses show up only in the detail.
    text += statusWords(claim.statuses.front().statuses.front());
  }
  return text;
}

ClaimAcknowledgementListing buildClaimAcknowledgementListing(
    const std::vector<AcknowledgedClaim>& claims) {
  ClaimAcknowledgementListing listing;
  // With no claims the summary stays empty and the notice is the only line.
  if (claims.empty()) {
    listing.lines.emplace_back(kNoClaimsAcknowledged);
    return listing;
  }
  std::size_t accepted = 0;
  double charges = 0;
  for (const AcknowledgedClaim& claim : claims) {
    listing.lines.push_back(claimAcknowledgementLine(claim));
    if (claim.accepted()) ++accepted;
    // A charge that is not a number adds 0 to the total, though its line still shows it as sent.
    charges += numberOf(claim.charge()).value_or(0);
  }
  const std::size_t count = claims.size();
  char total[64];
  std::snprintf(total, sizeof total, "%.2f", charges);
  // Each claim that is not accepted counts as rejected, so the two figures always add up to the
  // number of claims.
  listing.summary = std::to_string(count) + (count == 1 ? " claim: " : " claims: ") +
                    std::to_string(accepted) + " accepted, " + std::to_string(count - accepted) +
                    " rejected; charges $" + total;
  return listing;
}

std::vector<std::string> claimAcknowledgementDetail(const x12::SegmentTable& table,
                                                    const std::vector<AcknowledgedClaim>& claims,
                                                    std::size_t k) {
  std::vector<std::string> out;
  // Zero must be turned away before claims[k - 1], where the unsigned subtraction would wrap to a
  // huge index.
  if (k == 0 || k > claims.size()) return out;
  const AcknowledgedClaim& claim = claims[k - 1];
  out.push_back("Claim " + std::to_string(k) + " of " + std::to_string(claims.size()) + " : " +
                (claim.accepted() ? "Accepted" : "Rejected"));
  out.emplace_back();
  // The levels hold row positions, so `table` has to be the one the claims were read from. The
  // service lines come out with the last level, as rows of the claim.
  addLevel(out, table, claim.source);
  addLevel(out, table, claim.receiver);
  addLevel(out, table, claim.provider);
  addLevel(out, table, claim.claim);
  return out;
}

}  // namespace vellumar::transactions
