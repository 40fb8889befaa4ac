#include "transactions/remittance_fields.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <vector>

#include "shell/parallel_parts.h"
#include "shell/text_helpers.h"
#include "transactions/remittance_field_catalogue.h"
#include "transactions/remittance_texts.h"
#include "x12/code_lists.h"
#include "x12/elements.h"

namespace vellumar::transactions {
namespace {

// Rows count from 1, so 0 is free to mean "not found". valueAt and casSum accept it, which lets a
// search result go to them unchecked.
constexpr std::size_t kNoRow = 0;

// The segment is compared as a prefix of the identifier, the qualifier with element 1. Without
// exactQualifier the qualifier is a prefix too: "B" then accepts "BB".
bool qualifies(const x12::SegmentTable& table, std::size_t row, const RemittanceFieldRow& field) {
  if (!x12::beginsWith(table.identifier(row), field.segment)) return false;
  if (field.qualifier.empty()) return true;
  const std::string_view qualifier = table.element(row, 1);
  return field.exactQualifier ? qualifier == field.qualifier
                              : x12::beginsWith(qualifier, field.qualifier);
}

// The element (or its component) of a row as written.
std::string valueAt(const x12::SegmentTable& table, std::size_t row, int element, int component) {
  // A negative element must be caught before the cast, which would make it a huge index.
  if (row == kNoRow || element < 0) return {};
  std::string_view value = table.element(row, static_cast<std::size_t>(element));
  // Components count from 1 in the field rows, and 0 takes the whole element; component 2 is
  // therefore asked for as index 1.
  if (component > 0) {
    value = x12::element(value, static_cast<std::size_t>(component) - 1,
                         table.delimiters().subElementSeparator);
  }
  return std::string(value);
}

// A code turned into its description; the plain value for a row without a code list.
std::string finish(const RemittanceFieldRow& field, std::string value) {
  if (!field.codes) return value;
  // An absent value stays empty instead of being looked up as a code.
  if (value.empty()) return {};
  return std::string(x12::describeCode(*field.codes, value));
}

std::size_t firstQualifying(const x12::SegmentTable& table, RowRange rows,
                            const RemittanceFieldRow& field) {
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    if (qualifies(table, row, field)) return row;
  }
  return kNoRow;
}

constexpr std::size_t kNotLooked = static_cast<std::size_t>(-1);

using shell::beginsWith;

// The fields whose rows a walk looks at, in groups that match identifiers beginning alike, by the
// groups' first byte: a row's identifier is compared once per group, not once per field.
struct FieldsByFirstByte {
  struct Group {
    std::string_view start;  // of the identifiers the group's fields may match
    std::vector<std::size_t> fields;
  };
  std::array<std::vector<Group>, 256> byFirstByte;
  std::vector<Group> anyIdentifier;  // groups whose start is empty

  void add(std::size_t field, std::string_view identifierStart) {
    std::vector<Group>& groups =
        identifierStart.empty() ? anyIdentifier
                                : byFirstByte[static_cast<unsigned char>(identifierStart.front())];
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& g) { return g.start == identifierStart; });
    if (group == groups.end()) group = groups.insert(groups.end(), Group{identifierStart, {}});
    if (group->fields.empty() || group->fields.back() != field) group->fields.push_back(field);
  }
};

// For each field i with after[i] != kNotLooked, the first row after row after[i] whose identifier
// begins as one of the field's groups and for which matches(row, i) holds (kNoRow where none
// does): one walk over the table in parts for all of them, passing over the blocks of rows that
// hold no identifier a group still looked for begins.
template <typename Matches>
std::vector<std::size_t> firstRowsAtOnce(const x12::SegmentTable& table,
                                         const IdentifierBlocks& blocks,
                                         const std::vector<std::size_t>& after,
                                         const FieldsByFirstByte& fields, const Matches& matches) {
  constexpr std::size_t kBlocksWorthAPart = 2048;
  std::vector<const FieldsByFirstByte::Group*> groups;
  for (const std::vector<FieldsByFirstByte::Group>& byte : fields.byFirstByte) {
    for (const FieldsByFirstByte::Group& group : byte) groups.push_back(&group);
  }
  for (const FieldsByFirstByte::Group& group : fields.anyIdentifier) groups.push_back(&group);
  const std::size_t rows = table.rowCount();
  const std::size_t blockCount = blocks.blockCount();
  const unsigned parts = shell::partCount(blockCount, kBlocksWorthAPart);
  std::vector<std::vector<std::size_t>> found(parts,
                                              std::vector<std::size_t>(after.size(), kNoRow));
  // The earliest part that has found field i so far: the parts after it need not look further,
  // since the first part's row is the answer.
  std::vector<std::atomic<unsigned>> firstFinder(after.size());
  for (std::atomic<unsigned>& finder : firstFinder) finder.store(parts, std::memory_order_relaxed);
  shell::runParts(parts, [&](unsigned part) {
    std::vector<std::size_t>& mine = found[part];
    const auto wanted = [&](std::size_t i) {
      return after[i] != kNotLooked && mine[i] == kNoRow &&
             firstFinder[i].load(std::memory_order_relaxed) > part;
    };
    const auto look = [&](std::size_t row, std::string_view identifier,
                          const std::vector<FieldsByFirstByte::Group>& groups) {
      for (const FieldsByFirstByte::Group& group : groups) {
        if (!beginsWith(identifier, group.start)) continue;
        for (const std::size_t i : group.fields) {
          if (wanted(i) && row > after[i] && matches(row, i)) {
            mine[i] = row;
            unsigned finder = firstFinder[i].load(std::memory_order_relaxed);
            while (finder > part && !firstFinder[i].compare_exchange_weak(finder, part)) {
            }
          }
        }
      }
    };
    // Whether a row of the block may begin as a group with a field still looked for.
    const auto worthWalking = [&](std::size_t block) {
      return std::any_of(groups.begin(), groups.end(), [&](const FieldsByFirstByte::Group* group) {
        return std::any_of(group->fields.begin(), group->fields.end(), wanted) &&
               blocks.mayHold(block, group->start);
      });
    };
    const std::size_t endBlock = shell::partStart(0, blockCount, part + 1, parts);
    for (std::size_t block = shell::partStart(0, blockCount, part, parts); block < endBlock;
         ++block) {
      if (!worthWalking(block)) continue;
      const std::size_t end = std::min(rows + 1, IdentifierBlocks::firstRowOf(block + 1));
      for (std::size_t row = IdentifierBlocks::firstRowOf(block); row < end; ++row) {
        const std::string_view identifier = table.identifier(row);
        if (!identifier.empty()) {
          look(row, identifier, fields.byFirstByte[static_cast<unsigned char>(identifier[0])]);
        }
        look(row, identifier, fields.anyIdentifier);
      }
    }
  });
  std::vector<std::size_t> first = std::move(found[0]);
  for (std::size_t part = 1; part < parts; ++part) {
    for (std::size_t i = 0; i < first.size(); ++i) {
      if (first[i] == kNoRow) first[i] = found[part][i];
    }
  }
  return first;
}

// What every transaction-level field reads from the table's top, by its place in the catalogue:
// entry i the first row it qualifies, entry n + i (for a field read after another segment) the
// row that ends the look after that one. Two walks for all of them, since a field the set does not
// hold is otherwise looked for to the table's end, once per field.
std::vector<std::size_t> transactionRowsFromTop(const x12::SegmentTable& table,
                                                const IdentifierBlocks& blocks) {
  const std::span<const RemittanceFieldRow> fields = transactionFieldRows();
  const std::size_t n = fields.size();
  FieldsByFirstByte bySegment;
  for (std::size_t i = 0; i < n; ++i) bySegment.add(i, fields[i].segment);
  std::vector<std::size_t> rows =
      firstRowsAtOnce(table, blocks, std::vector<std::size_t>(n, 0), bySegment,
                      [&](std::size_t row, std::size_t i) {
                        // The identifier begins with the segment: the qualifier is left.
                        const RemittanceFieldRow& field = fields[i];
                        if (field.qualifier.empty()) return true;
                        const std::string_view qualifier = table.element(row, 1);
                        return field.exactQualifier ? qualifier == field.qualifier
                                                    : x12::beginsWith(qualifier, field.qualifier);
                      });
  // After the qualifying row: the first that begins with the target (read) or the segment (stop).
  std::vector<std::size_t> anchors(n, kNotLooked);
  FieldsByFirstByte byTargetOrSegment;
  for (std::size_t i = 0; i < n; ++i) {
    if (fields[i].rule != FieldRule::ElementAfter || rows[i] == kNoRow) continue;
    anchors[i] = rows[i];
    byTargetOrSegment.add(i, fields[i].target);
    byTargetOrSegment.add(i, fields[i].segment);
  }
  const std::vector<std::size_t> stops =
      firstRowsAtOnce(table, blocks, anchors, byTargetOrSegment,
                      // Every row a group matches begins with the target or the segment.
                      [](std::size_t, std::size_t) { return true; });
  rows.insert(rows.end(), stops.begin(), stops.end());
  return rows;
}

// The place of `field` in the catalogue's transaction rows when `rows` run from the table's top
// to its end, so that what was worked out for every field at once serves; nullopt otherwise.
std::optional<std::size_t> fromTopIndex(const RemittanceContext& context, RowRange rows,
                                        const RemittanceFieldRow& field) {
  const std::span<const RemittanceFieldRow> fields = transactionFieldRows();
  const bool catalogued = &field >= fields.data() && &field < fields.data() + fields.size();
  if (!catalogued || rows.first > 1 || rows.end != context.table().rowCount() + 1) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(&field - fields.data());
}

const std::vector<std::size_t>& rowsFromTop(RemittanceContext& context) {
  auto& fromTop = context.transactionRowsFromTop();
  if (!fromTop) fromTop = transactionRowsFromTop(context.table(), context.identifierBlocks());
  return *fromTop;
}

// firstQualifying over `rows`, from what was worked out for every transaction-level field at once
// when the rows run from the table's top to its end.
std::size_t firstQualifyingIn(RemittanceContext& context, RowRange rows,
                              const RemittanceFieldRow& field) {
  const std::optional<std::size_t> index = fromTopIndex(context, rows, field);
  if (!index) return firstQualifying(context.table(), rows, field);
  return rowsFromTop(context)[*index];
}

// Six amounts (from element 3) or quantities (from element 4) of a CAS, summed; "" for zero.
std::string casSum(const x12::SegmentTable& table, std::size_t row, int firstElement) {
  if (row == kNoRow) return {};
  DecimalSum sum;
  for (int i = 0; i < 6; ++i) {
    sum.add(table.element(
        row, static_cast<std::size_t>(firstElement) + 3 * static_cast<std::size_t>(i)));
  }
  return sum.isZero() ? std::string() : sum.text();
}

bool roleApplies(PayerRole role, std::string_view status) {
  switch (role) {
    case PayerRole::Primary:
      return status == "1" || status == "19";
    case PayerRole::Secondary:
      return status == "2" || status == "20";
    case PayerRole::Tertiary:
      return status == "3" || status == "21";
    case PayerRole::None:
      break;
  }
  // A field without a payer role applies whatever the status is.
  return true;
}

// The n-th CAS of the first unbroken run of CAS rows before the first SVC.
std::size_t claimLevelCas(const x12::SegmentTable& table, RowRange rows, int n) {
  if (n < 1) return kNoRow;
  int counted = 0;
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    const std::string_view id = table.identifier(row);
    if (x12::beginsWith(id, "SVC")) break;
    if (x12::beginsWith(id, "CAS")) {
      if (++counted == n) return row;
    } else if (counted > 0) {
      break;
    }
  }
  return kNoRow;
}

// The rows under service line n: after its SVC, up to the next SVC or the remittance's end.
struct ServiceLine {
  std::size_t svc = kNoRow;
  RowRange under;
};

ServiceLine serviceLine(const x12::SegmentTable& table, RowRange rows, int n) {
  if (n < 1) return {};
  int counted = 0;
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    if (!x12::beginsWith(table.identifier(row), "SVC") || ++counted != n) continue;
    std::size_t end = row + 1;
    while (end < rows.end && !x12::beginsWith(table.identifier(end), "SVC")) ++end;
    return {row, {row + 1, end}};
  }
  return {};
}

// The k-th CAS under a line (k from 1).
std::size_t nthCasUnder(const x12::SegmentTable& table, RowRange under, int k) {
  if (k < 1) return kNoRow;
  int counted = 0;
  for (std::size_t row = under.first; row < under.end; ++row) {
    if (x12::beginsWith(table.identifier(row), "CAS") && ++counted == k) return row;
  }
  return kNoRow;
}

// CAS*PR under a line whose reason (CAS02, else CAS05) is the wanted one: its amount.
std::string reasonAmount(const x12::SegmentTable& table, RowRange under,
                         const RemittanceFieldRow& field) {
  for (int triplet = 0; triplet < 2; ++triplet) {
    const std::size_t reasonElement = 2 + 3 * static_cast<std::size_t>(triplet);
    for (std::size_t row = under.first; row < under.end; ++row) {
      if (!qualifies(table, row, field) || table.element(row, reasonElement) != field.reason) {
        continue;
      }
      std::string amount(table.element(row, reasonElement + 1));
      if (!amount.empty()) return amount;
      break;
    }
  }
  return {};
}

// "n", "n.k" or "n.k.t" after a PROCADJ… name.
struct CasChoice {
  int line = 0;
  int occurrence = 1;
  int triplet = 1;
};

CasChoice casChoice(std::string_view suffix, int lineArgument) {
  CasChoice choice;
  std::string_view pieces[3];
  std::size_t count = 0;
  while (count < 3) {
    const std::size_t point = suffix.find('.');
    pieces[count++] = suffix.substr(0, point);
    if (point == std::string_view::npos) break;
    suffix.remove_prefix(point + 1);
  }
  const int n = suffixNumber(pieces[0]);
  choice.line = n > 0 ? n : lineArgument;
  // The occurrence is taken as written, so one below 1 finds no CAS, whereas a triplet below 1 is
  // raised to 1.
  if (count >= 2) choice.occurrence = suffixNumber(pieces[1]);
  if (count >= 3) choice.triplet = std::max(suffixNumber(pieces[2]), 1);
  return choice;
}

std::string lineValue(RemittanceContext& context, RowRange rows, const RemittanceFieldRow& field,
                      std::string_view suffix, int lineArgument) {
  const x12::SegmentTable& table = context.table();
  const int written = suffixNumber(suffix);
  if (field.rule == FieldRule::AlwaysEmpty) return {};
  if (field.rule == FieldRule::LineRemark && written < 1) return {};
  if (field.rule == FieldRule::LineCas || field.rule == FieldRule::LineCasSum) {
    const CasChoice choice = casChoice(suffix, lineArgument);
    const ServiceLine line = serviceLine(table, rows, choice.line);
    const std::size_t cas = nthCasUnder(table, line.under, choice.occurrence);
    if (field.rule == FieldRule::LineCasSum) return casSum(table, cas, field.element);
    const int element = field.element == 1 ? 1 : 3 * choice.triplet + field.element - 3;
    return valueAt(table, cas, element, 0);
  }
  const ServiceLine line = serviceLine(table, rows, written > 0 ? written : lineArgument);
  if (line.svc == kNoRow) return {};
  switch (field.rule) {
    case FieldRule::SvcElement:
      return valueAt(table, line.svc, field.element, field.component);
    case FieldRule::LineReasonAmount:
      return reasonAmount(table, line.under, field);
    default:
      return valueAt(table, firstQualifying(table, line.under, field), field.element,
                     field.component);
  }
}

std::string claimValue(RemittanceContext& context, RowRange rows, const RemittanceFieldRow& field,
                       std::string_view suffix) {
  const x12::SegmentTable& table = context.table();
  switch (field.rule) {
    case FieldRule::ClaimCas:
      return valueAt(table, claimLevelCas(table, rows, suffixNumber(suffix)), field.element, 0);
    case FieldRule::ClaimCasSum:
      return casSum(table, claimLevelCas(table, rows, suffixNumber(suffix)), field.element);
    case FieldRule::MoaMiaType: {
      bool mia = false;
      for (std::size_t row = rows.first; row < rows.end; ++row) {
        const std::string_view id = table.identifier(row);
        if (x12::beginsWith(id, "MOA")) return "O";
        mia = mia || x12::beginsWith(id, "MIA");
      }
      return mia ? "I" : "N";
    }
    default:
      return valueAt(table, firstQualifying(table, rows, field), field.element, field.component);
  }
}

std::string setValue(RemittanceContext& context, const RemittanceFieldRow& field,
                     std::string_view suffix, std::size_t firstRow) {
  const x12::SegmentTable& table = context.table();
  const RowRange rows{firstRow, table.rowCount() + 1};
  switch (field.rule) {
    case FieldRule::NthPlb:
    case FieldRule::FirstPlb: {
      const int n = field.rule == FieldRule::NthPlb ? std::max(suffixNumber(suffix), 1) : 1;
      int counted = 0;
      for (std::size_t row : context.plbRows()) {
        if (row >= firstRow && ++counted == n) {
          return valueAt(table, row, field.element, field.component);
        }
      }
      return {};
    }
    case FieldRule::ElementAfter: {
      if (const std::optional<std::size_t> index = fromTopIndex(context, rows, field)) {
        const std::vector<std::size_t>& fromTop = rowsFromTop(context);
        const std::size_t stop = fromTop[fromTop.size() / 2 + *index];
        if (fromTop[*index] == kNoRow || stop == kNoRow) return {};
        if (!x12::beginsWith(table.identifier(stop), field.target)) return {};
        return valueAt(table, stop, field.element, 0);
      }
      const std::size_t anchor = firstQualifying(table, rows, field);
      if (anchor == kNoRow) return {};
      for (std::size_t row = anchor + 1; row < rows.end; ++row) {
        const std::string_view id = table.identifier(row);
        if (x12::beginsWith(id, field.target)) return valueAt(table, row, field.element, 0);
        if (x12::beginsWith(id, field.segment)) break;
      }
      return {};
    }
    default:
      return valueAt(table, firstQualifyingIn(context, rows, field), field.element,
                     field.component);
  }
}

}  // namespace

std::size_t countRowsBeginningWith(const x12::SegmentTable& table, std::size_t firstRow,
                                   std::string_view identifier) {
  // Counted in parts on the machine's threads: a large table's walk is a walk over its text.
  constexpr std::size_t kRowsWorthAPart = std::size_t{1} << 20;
  const std::size_t first = std::max<std::size_t>(firstRow, 1);
  const std::size_t rows = table.rowCount() > first ? table.rowCount() - first : 0;
  const unsigned parts = shell::partCount(rows, kRowsWorthAPart);
  std::vector<std::size_t> counts(parts, 0);
  shell::runParts(parts, [&](unsigned part) {
    const std::size_t end = shell::partStart(first, rows, part + 1, parts);
    std::size_t inPart = 0;
    for (std::size_t row = shell::partStart(first, rows, part, parts); row < end; ++row) {
      if (x12::beginsWith(table.identifier(row), identifier)) ++inPart;
    }
    counts[part] = inPart;
  });
  std::size_t count = 0;
  for (const std::size_t inPart : counts) count += inPart;
  return count;
}

std::string remittanceClaimField(RemittanceContext& context, int k, std::string_view fieldName) {
  const FoundField found = findRemittanceField(RemittanceLevel::Claim, fieldName);
  if (found.row == nullptr) return {};
  const RowRange rows = context.remittanceRows(k);
  if (rows.empty()) return {};
  if (found.row->role != PayerRole::None &&
      !roleApplies(found.row->role, context.table().element(rows.first, 2))) {
    return {};
  }
  return finish(*found.row, claimValue(context, rows, *found.row, found.suffix));
}

std::string remittanceLineField(RemittanceContext& context, int k, std::string_view fieldName,
                                int line) {
  const FoundField found = findRemittanceField(RemittanceLevel::ServiceLine, fieldName);
  if (found.row == nullptr) return {};
  const RowRange rows = context.remittanceRows(k);
  if (rows.empty()) return {};
  return finish(*found.row, lineValue(context, rows, *found.row, found.suffix, line));
}

std::string remittanceSetField(RemittanceContext& context, std::string_view fieldName,
                               std::size_t firstRow) {
  // Values are remembered by name alone, so only searches from the top may use or fill that store;
  // a result from a later start would otherwise be returned for the whole table.
  const bool fromTop = firstRow <= 1;
  if (fromTop) {
    if (const std::string* known = context.rememberedSetValue(fieldName)) return *known;
  }
  const FoundField found = findRemittanceField(RemittanceLevel::Transaction, fieldName);
  std::string value;
  if (found.row != nullptr) {
    // Row 0 is kNoRow, so the search must not start there.
    value = finish(*found.row,
                   setValue(context, *found.row, found.suffix, std::max<std::size_t>(firstRow, 1)));
  }
  // Empty results are stored too, including those for unknown names, which spares repeating a
  // search that found nothing.
  if (fromTop) context.rememberSetValue(fieldName, value);
  return value;
}

int serviceLineCount(const RemittanceContext& context, int k) {
  const RowRange rows = context.remittanceRows(k);
  int count = 0;
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    if (x12::beginsWith(context.table().identifier(row), "SVC")) ++count;
  }
  return count;
}

int providerAdjustmentCount(const RemittanceContext& context, int k) {
  const RowRange rows = context.remittanceRows(k);
  int count = 0;
  for (std::size_t row = rows.first; row < rows.end; ++row) {
    if (x12::beginsWith(context.table().identifier(row), "PLB")) ++count;
  }
  return count;
}

}  // namespace vellumar::transactions
