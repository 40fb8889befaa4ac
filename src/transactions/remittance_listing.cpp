#include "transactions/remittance_listing.h"

#include <algorithm>
#include <array>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "shell/parallel_parts.h"
#include "transactions/remittance_texts.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kAmountWidth = 11;

// Appends `text` with every comma made a blank: commas would split the line's columns.
void appendWithoutCommas(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out.append(text);
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), ',', ' ');
}

// Elements 1 to 5 of a row's text (entry 0 unused), found in one pass over it: empty when absent,
// as SegmentTable::element gives them.
std::array<std::string_view, 6> firstFiveElements(std::string_view text, char separator) {
  std::array<std::string_view, 6> elements{};
  std::size_t n = 0;
  std::size_t start = 0;
  // Whether separator `at` was the fifth one: the elements wanted are all found.
  const auto separatorAt = [&](std::size_t at) {
    if (n > 0) elements[n] = text.substr(start, at - start);
    start = at + 1;
    return ++n == elements.size();
  };
  std::size_t at = 0;
#ifdef __SSE2__
  // Sixteen bytes at a time: the fifth separator is usually within the first thirty.
  const __m128i wanted = _mm_set1_epi8(separator);
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    for (; mask != 0; mask &= mask - 1) {
      if (separatorAt(at + static_cast<std::size_t>(__builtin_ctz(mask)))) return elements;
    }
  }
#endif
  for (; at < text.size(); ++at) {
    if (text[at] == separator && separatorAt(at)) return elements;
  }
  if (n > 0) elements[n] = text.substr(start);
  return elements;
}

// Appends the first name, middle initial and last name of an NM1 row: "JOHN  Q. PUBLIC" for the
// patient, "JOHN  Q.PUBLIC" for the insured.
void appendName(std::string& name, const std::array<std::string_view, 6>& nm1, bool patient) {
  appendWithoutCommas(name, nm1[4]);
  name += ' ';
  const std::string_view middle = nm1[5];
  // Blank once its commas are blanks.
  if (middle.find_first_not_of(" ,") != std::string_view::npos) {
    name += ' ';
    appendWithoutCommas(name, middle);
    name += patient ? ". " : ".";
  }
  appendWithoutCommas(name, nm1[3]);
}

// Pads the text after `from` to `width` characters.
void padTo(std::string& text, std::size_t from, std::size_t width) {
  if (text.size() < from + width) text.append(from + width - text.size(), ' ');
}

// The CLP rows and the three sums of a stretch of rows.
struct ListingPart {
  std::vector<std::size_t> clpRows;
  std::vector<RemittanceNameRows> nameRows;
  DecimalSum billed, paid, responsibility;
};

// Whether an NM1 row names the patient (QC) or the insured (IL): its first element is one of them.
bool isNameRow(const x12::SegmentTable& table, std::size_t row) {
  const std::string_view text = table.text(row);
  const char separator = table.delimiters().elementSeparator;
  const std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return false;
  const std::string_view after = text.substr(first + 1);
  // The first element is the text up to the next separator, or to the end.
  if (after.size() < 2 || (after.size() > 2 && after[2] != separator)) return false;
  const std::string_view qualifier = after.substr(0, 2);
  return qualifier == "QC" || qualifier == "IL";
}

// The sums each amount of a CLP row is added to; none when a line is only being shown.
struct Sums {
  DecimalSum* billed = nullptr;
  DecimalSum* paid = nullptr;
  DecimalSum* responsibility = nullptr;
};

// An amount of a CLP row appended to `text` as the line shows it (commas made blanks, two
// decimals), and added to `sum` as shown.
void appendAmount(std::string& text, DecimalSum* sum, std::string_view amount) {
  const std::size_t from = text.size();
  appendMoneyText(text, amount);
  std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), ',', ' ');
  if (sum != nullptr) sum->add(std::string_view(text).substr(from));
}

// The billed, paid and patient-responsibility amounts of a CLP row, in their columns, added to
// the sums.
void appendAmounts(std::string& text, const Sums& sums, const x12::SegmentTable& table,
                   std::size_t row) {
  const std::size_t from = text.size();
  const std::array<std::string_view, 6> clp =
      firstFiveElements(table.text(row), table.delimiters().elementSeparator);
  appendAmount(text, sums.billed, clp[3]);
  padTo(text, from, kAmountWidth);
  appendAmount(text, sums.paid, clp[4]);
  padTo(text, from, 2 * kAmountWidth);
  appendAmount(text, sums.responsibility, clp[5]);
}

ListingPart listRows(const x12::SegmentTable& table, std::size_t first, std::size_t end) {
  ListingPart part;
  const Sums sums{&part.billed, &part.paid, &part.responsibility};
  std::string amounts;
  for (std::size_t row = first; row < end; ++row) {
    const std::string_view id = table.identifier(row);
    if (x12::beginsWith(id, "CLP")) {
      part.clpRows.push_back(row);
      part.nameRows.emplace_back();
      amounts.clear();
      appendAmounts(amounts, sums, table, row);
    } else if (x12::beginsWith(id, "NM1") && !part.clpRows.empty() && isNameRow(table, row)) {
      RemittanceNameRows& names = part.nameRows.back();
      const std::size_t distance = row - part.clpRows.back();
      const auto noted =
          static_cast<std::uint16_t>(std::min<std::size_t>(distance, RemittanceNameRows::kFar));
      if (names.first == 0) names.first = noted;
      names.last = noted;
    }
  }
  return part;
}

// The first CLP row from `row` on, before `end`; `end` when there is none.
std::size_t nextRemittanceRow(const x12::SegmentTable& table, std::size_t row, std::size_t end) {
  while (row < end && !x12::beginsWith(table.identifier(row), "CLP")) ++row;
  return row;
}

// The parts' rows and sums joined in order; exact sums join into the sum of the whole.
ListingPart joined(std::vector<ListingPart> parts) {
  std::size_t rows = 0;
  for (const ListingPart& part : parts) rows += part.clpRows.size();
  ListingPart whole = std::move(parts.front());
  whole.clpRows.reserve(rows);  // grown once, not by doubling as each part's rows come
  whole.nameRows.reserve(rows);
  for (std::size_t k = 1; k < parts.size(); ++k) {
    whole.clpRows.insert(whole.clpRows.end(), parts[k].clpRows.begin(), parts[k].clpRows.end());
    whole.nameRows.insert(whole.nameRows.end(), parts[k].nameRows.begin(), parts[k].nameRows.end());
    whole.billed.add(parts[k].billed);
    whole.paid.add(parts[k].paid);
    whole.responsibility.add(parts[k].responsibility);
  }
  return whole;
}

}  // namespace

RemittanceListing buildRemittanceListing(const x12::SegmentTable& table, unsigned parts) {
  const std::size_t end = table.rowCount() + 1;
  if (parts == 0) parts = shell::partCount(table.rowCount(), kRowsWorthAPart);
  // Every part but the first begins at a CLP row, so that each name row falls in the part that
  // holds its remittance; parts that would begin at the same row are one.
  std::vector<std::size_t> starts{1};
  for (unsigned k = 1; k < parts; ++k) {
    const std::size_t start =
        nextRemittanceRow(table, shell::partStart(1, table.rowCount(), k, parts), end);
    if (start > starts.back() && start < end) starts.push_back(start);
  }
  starts.push_back(end);
  std::vector<ListingPart> listed(starts.size() - 1);
  shell::runParts(static_cast<unsigned>(listed.size()),
                  [&](unsigned k) { listed[k] = listRows(table, starts[k], starts[k + 1]); });
  ListingPart whole = joined(std::move(listed));

  RemittanceListing listing;
  listing.clpRows = std::move(whole.clpRows);
  listing.nameRows = std::move(whole.nameRows);
  listing.remittances = listing.clpRows.size();
  listing.rowsEnd = end;
  if (listing.remittances > 0) {
    listing.billedTotal = whole.billed.text();
    listing.paidTotal = whole.paid.text();
    listing.responsibilityTotal = whole.responsibility.text();
  }
  return listing;
}

void appendRemittanceLine(std::string& text, const x12::SegmentTable& table,
                          const RemittanceListing& listing, std::size_t index) {
  if (index >= listing.clpRows.size()) return;
  const std::size_t clp = listing.clpRows[index];
  const RemittanceNameRows names = listing.nameRows[index];
  if (names.first == 0) return;  // a remittance without either shows an empty line
  // The names of every patient (QC) and insured (IL) row after the CLP, one after the other, then
  // the amounts. Only the rows between the first and the last name row are read again.
  const bool far = names.last == RemittanceNameRows::kFar;
  const std::size_t end =
      far ? (index + 1 < listing.clpRows.size() ? listing.clpRows[index + 1] : listing.rowsEnd)
          : clp + names.last + 1;
  const std::size_t from = text.size();
  bool named = false;
  const std::size_t start = names.first == RemittanceNameRows::kFar ? clp + 1 : clp + names.first;
  for (std::size_t row = start; row < end; ++row) {
    if (!x12::beginsWith(table.identifier(row), "NM1")) continue;
    const std::array<std::string_view, 6> nm1 =
        firstFiveElements(table.text(row), table.delimiters().elementSeparator);
    if (nm1[1] != "QC" && nm1[1] != "IL") continue;
    appendName(text, nm1, nm1[1] == "QC");
    named = true;
  }
  if (!named) return;
  padTo(text, from, kNameWidth);
  appendAmounts(text, Sums{}, table, clp);
}

std::string remittanceLine(const x12::SegmentTable& table, const RemittanceListing& listing,
                           std::size_t index) {
  std::string line;
  appendRemittanceLine(line, table, listing, index);
  return line;
}

std::string firstTotalLine(const RemittanceListing& listing) {
  return std::to_string(listing.remittances) +
         (listing.remittances == 1 ? " claim  Billed = $" : " claims  Billed = $") +
         listing.billedTotal + "   Paid = $" + listing.paidTotal;
}

std::string secondTotalLine(const RemittanceListing& listing) {
  return "Patient Responsibility = $" + listing.responsibilityTotal;
}

std::string remittanceDisplayText(const x12::SegmentTable& table, const RemittanceListing& listing,
                                  std::size_t k) {
  std::string text;
  appendRemittanceDisplayText(text, table, listing, k);
  return text;
}

void appendRemittanceDisplayText(std::string& text, const x12::SegmentTable& table,
                                 const RemittanceListing& listing, std::size_t k) {
  if (k < 1 || k > listing.lineCount()) return;
  text += std::to_string(k);  // short enough to need no allocation of its own
  text += ' ';
  appendRemittanceLine(text, table, listing, k - 1);
}

}  // namespace vellumar::transactions
