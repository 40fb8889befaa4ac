/*
 * Turns the remittances of a transaction set into print lines in one of three forms: a row per
 * remittance, a legend of field places, or a total per field. The field list is matched against
 * the available rows in two opposite ways: columnsOf lays out columns, while describedFields picks
 * the fields for the legend and totals. Values are looked up through one RemittanceContext shared
 * by the whole listing. Both matches keep pointers into the caller's available list, so it must
 * stay unchanged while they are in use.
 */
#include "output/field_select_listing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "shell/decimal_sum.h"
#include "transactions/remittance_context.h"
#include "transactions/remittance_fields.h"
#include "transactions/remittance_texts.h"

namespace vellumar::output {
namespace {

const std::string kDashes(80, '-');

// One printed column: the field, its place in the list (from 1) and the available row whose
// width and kind it takes. A field without a row of its own borrows the previous column's form
// without its money or date formatting.
struct Column {
  std::string name;
  std::size_t position = 0;
  const AvailableField* row = nullptr;
  bool ownRow = false;
  std::size_t width = 0;
};

// Pads with blanks or cuts to exactly the width, counted in bytes: "Field_12" in a width of 5
// becomes "Field".
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::vector<Column> columnsOf(const FieldList& fields,
                              const std::vector<AvailableField>& available) {
  std::vector<Column> columns;
  const AvailableField* previous = nullptr;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const AvailableField* own = nullptr;
    for (const AvailableField& row : available) {
      // The row's name may be longer than the field's, and the first such row wins, so the order
      // of the available rows matters.
      if (row.name.starts_with(fields[k])) {
        own = &row;
        break;
      }
    }
    const AvailableField* row = own != nullptr ? own : previous;
    // Only fields ahead of the first match have nothing to borrow and are dropped. Position still
    // counts them, so when the first of two fields is dropped the other prints as Field_2.
    if (row == nullptr) continue;
    previous = row;
    // Width text without a leading number gives 0, and max keeps a negative width from turning
    // into a huge size_t.
    columns.push_back(Column{fields[k], k + 1, row, own != nullptr,
                             static_cast<std::size_t>(std::max(0, std::atoi(row->width.c_str())))});
  }
  return columns;
}

// The fields whose name begins with an available row's name, with that row.
std::vector<std::pair<std::size_t, const AvailableField*>> describedFields(
    const FieldList& fields, const std::vector<AvailableField>& available) {
  std::vector<std::pair<std::size_t, const AvailableField*>> described;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    for (const AvailableField& row : available) {
      if (fields[k].starts_with(row.name)) {
        described.emplace_back(k + 1, &row);
        break;
      }
    }
  }
  return described;
}

// The first non-empty of the claim-level, transaction-level and service-line-1 values.
std::string remittanceValue(transactions::RemittanceContext& context, int k,
                            const std::string& name) {
  std::string value = transactions::remittanceClaimField(context, k, name);
  if (value.empty()) value = transactions::remittanceSetField(context, name);
  if (value.empty()) value = transactions::remittanceLineField(context, k, name, 1);
  return value;
}

// Accepts one number with blanks around it and nothing else: "12.50 " passes, "12A" and an
// all-blank text do not.
std::optional<double> numberIn(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const char* start = text.c_str() + first;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return value;
}

std::string totalText(const shell::DecimalSum& total) {
  std::string result = total.fixedText(2);
  // Right-aligns to ten characters: "125.00" gets four blanks in front, and a longer total is kept
  // whole.
  if (result.size() < 10) result.insert(0, 10 - result.size(), ' ');
  return result;
}

std::vector<std::string> fieldsLines(const FieldList& fields,
                                     const std::vector<AvailableField>& available,
                                     const std::vector<Column>& columns) {
  std::vector<std::string> lines{"", "Basic Field Location:", kDashes};
  std::string places;
  for (const Column& column : columns) {
    places += fitted("Field_" + std::to_string(column.position), column.width) + " ";
  }
  lines.push_back(places);
  lines.emplace_back("");
  lines.emplace_back("Field Descriptions");
  lines.push_back(kDashes);
  for (const auto& [position, row] : describedFields(fields, available)) {
    std::string line = fitted("Field_" + std::to_string(position), 14) + row->name;
    // Descriptions line up after 32 characters, 14 for the place and 18 for the name; a longer
    // name pushes its description right instead of being cut.
    if (line.size() < 32) line.resize(32, ' ');
    lines.push_back(line + row->description);
  }
  lines.emplace_back("");
  return lines;
}

}  // namespace

ListingPrintJob fieldSelectListing(const x12::SegmentTable& table, x12::ItemNumbering numbering,
                                   std::string_view transactionType, const FieldList& fields,
                                   const std::vector<AvailableField>& available,
                                   FieldPrintKind kind) {
  ListingPrintJob job;
  job.orientation = ui::Orientation::Landscape;
  job.title = kind == FieldPrintKind::Fields   ? "Fields"
              : kind == FieldPrintKind::Totals ? "Totals"
                                               : "Listing";
  if (!transactionType.starts_with("835")) {
    // isEmptyListing treats a single empty line as nothing to print.
    job.lines = {""};
    return job;
  }
  const std::vector<Column> columns = columnsOf(fields, available);
  if (kind == FieldPrintKind::Fields) {
    job.lines = fieldsLines(fields, available, columns);
    return job;
  }
  transactions::RemittanceContext context(table, numbering);
  const int remittances = static_cast<int>(transactions::remittanceCount(table));
  if (kind == FieldPrintKind::Print) {
    for (int k = 1; k <= remittances; ++k) {
      std::string line;
      for (const Column& column : columns) {
        std::string value = remittanceValue(context, k, column.name);
        // Formatting comes before fitting, so the column width applies to the formatted text.
        if (column.ownRow && column.row->kind == "$") value = transactions::moneyText(value);
        if (column.ownRow && column.row->kind == "D") value = transactions::dateText(value);
        line += fitted(value, column.width) + " ";
      }
      job.lines.push_back(line);
    }
    // With no remittances this is the only line, so the job counts as empty.
    job.lines.emplace_back("");
    return job;
  }
  // Totals: each described field's numeric values added up over the remittances; a value that
  // is not a number adds nothing.
  for (const auto& [position, row] : describedFields(fields, available)) {
    shell::DecimalSum total;
    for (int k = 1; k <= remittances; ++k) {
      const std::string value = remittanceValue(context, k, fields[position - 1]);
      // The parsed double only decides whether the value counts; the sum is fed the original text.
      if (numberIn(value)) total.add(value);
    }
    job.lines.push_back(fitted(row->description, 60) + totalText(total));
  }
  // No field began with an available row's name, so the job is given the empty form.
  if (job.lines.empty()) job.lines.emplace_back("");
  return job;
}

}  // namespace vellumar::output
