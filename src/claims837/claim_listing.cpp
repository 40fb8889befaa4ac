#include "claims837/claim_listing.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "claims837/claim_field_dictionary.h"
#include "claims837/claim_fields.h"
#include "claims837/claim_groups.h"
#include "shell/parallel_parts.h"
#include "shell/text_helpers.h"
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

std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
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

// The names claim and error lines read, and the listing's claim type, looked up once for a whole
// listing.
struct LineFields {
  explicit LineFields(const ClaimFieldContext& context)
      : orderCode(resolveClaimField(context, "SUBORDERCODE")),
        lastName(resolveClaimField(context, "SUBLNAME")),
        firstName(resolveClaimField(context, "SUBFNAME")),
        middleInitial(resolveClaimField(context, "SUBMI")),
        claimId(resolveClaimField(context, "CLAIMID")),
        claimType(resolveClaimField(context, "CLAIMTYPE")),
        amounts(context) {}
  ResolvedClaimField orderCode;
  ResolvedClaimField lastName;
  ResolvedClaimField firstName;
  ResolvedClaimField middleInitial;
  ResolvedClaimField claimId;
  ResolvedClaimField claimType;
  AmountFields amounts;

  // Names found in the catalogue read the same whatever the context: the catalogue is fixed,
  // and a user-defined field never takes a catalogue name's place.
  bool allInCatalogue() const {
    return orderCode.row && lastName.row && firstName.row && middleInitial.row && claimId.row &&
           claimType.row && amounts.claimAmount.row && amounts.claimTotal.row;
  }
};

// The line fields for `context`: looked up once for the program while they are all in the
// catalogue, so that the many one-group listings of a file of many sets do not each look them up.
LineFields lineFieldsFor(const ClaimFieldContext& context) {
  static const LineFields fixed(context);
  return fixed.allInCatalogue() ? fixed : LineFields(context);
}

// Subscriber order code, last, first name and middle initial: how claim and error lines begin.
std::string subscriberText(ClaimFieldContext& context, int claimGroup, const LineFields& fields) {
  std::string text;
  text.reserve(64);  // room for the whole claim line, so that building it allocates once
  text += claimField(context, 1, claimGroup, fields.orderCode);
  text += ' ';
  text += claimField(context, 1, claimGroup, fields.lastName);
  text += ' ';
  text += claimField(context, 1, claimGroup, fields.firstName);
  text += ' ';
  const std::string middle = claimField(context, 1, claimGroup, fields.middleInitial);
  if (!isBlank(middle)) {
    text += middle;
    text += '.';
  }
  return text;
}

std::string claimLineWith(ClaimFieldContext& context, int claimGroup, const GroupAmount& amount,
                          const LineFields& fields) {
  std::string text = subscriberText(context, claimGroup, fields);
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
  text += claimField(context, amount.claims, claimGroup, fields.claimId);
  return text;
}

// A configured column: its name looked up once, where it is read and its width.
struct Column {
  ResolvedClaimField field;
  bool claimLevel = false;
  std::size_t width = 0;
};

std::vector<Column> resolveColumns(const ClaimFieldContext& context,
                                   const ListingColumns& columns) {
  std::vector<Column> resolved;
  resolved.reserve(columns.names.size());
  for (std::size_t i = 0; i < columns.names.size(); ++i) {
    Column column;
    column.field = resolveClaimField(context, columns.names[i]);
    // A caller holding only a name asks at claim level for claim groups, else at set level.
    column.claimLevel = isClaimLevelGroup(column.field.group);
    column.width = i < columns.widths.size() ? widthOf(columns.widths[i]) : 0;
    resolved.push_back(std::move(column));
  }
  return resolved;
}

std::string configuredColumnsLineWith(ClaimFieldContext& context, int claimGroup, int claims,
                                      const std::vector<Column>& columns) {
  std::string text;
  for (const Column& column : columns) {
    const std::string value = column.claimLevel
                                  ? claimField(context, claims, claimGroup, column.field)
                                  : transactionField(context, claimGroup, column.field);
    const std::size_t width = column.width;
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

std::string errorLineWith(ClaimFieldContext& context, int claimGroup, std::size_t notedRow,
                          const LineFields& fields) {
  const x12::SegmentTable& table = context.table();
  std::string text = subscriberText(context, claimGroup, fields);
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

void ensureEntry(shell::LineStore& lines, int claimGroup) {
  lines.growTo(static_cast<std::size_t>(claimGroup));
}

}  // namespace

ListingColumns listingColumns(const shell::ConfiguredFieldLists& fieldLists) {
  return ListingColumns{fieldLists[100], fieldLists[101]};
}

std::string claimLine(ClaimFieldContext& context, int claimGroup) {
  const LineFields fields = lineFieldsFor(context);
  return claimLineWith(context, claimGroup, groupAmount(context, claimGroup, fields.amounts),
                       fields);
}

std::string configuredColumnsLine(ClaimFieldContext& context, int claimGroup,
                                  const ListingColumns& columns) {
  return configuredColumnsLineWith(context, claimGroup, claimCount(context, claimGroup),
                                   resolveColumns(context, columns));
}

std::string errorLine(ClaimFieldContext& context, int claimGroup) {
  const LineFields fields = lineFieldsFor(context);
  if (claimGroup <= 0) return errorLineWith(context, claimGroup, 0, fields);
  const std::vector<std::size_t> noted = firstNotedRows(context.table(), claimGroup);
  return errorLineWith(context, claimGroup, noted[static_cast<std::size_t>(claimGroup)], fields);
}

void replaceLine(shell::LineStore& lines, ClaimFieldContext& context, int claimGroup,
                 LineKind kind) {
  if (claimGroup <= 0) return;
  ensureEntry(lines, claimGroup);
  lines.replace(static_cast<std::size_t>(claimGroup) - 1, kind == LineKind::Claim
                                                              ? claimLine(context, claimGroup)
                                                              : errorLine(context, claimGroup));
}

void replaceWithErrorLines(shell::LineStore& lines, ClaimFieldContext& context) {
  const int groups = claimGroupCount(context.table());
  if (groups <= 0) return;
  const std::vector<std::size_t> noted = firstNotedRows(context.table(), groups);
  const LineFields fields = lineFieldsFor(context);
  // A new store, so that the claim lines' texts go rather than stay beside the error lines.
  shell::LineStore errorLines;
  errorLines.reserve(std::max(lines.size(), static_cast<std::size_t>(groups)));
  for (int group = 1; group <= groups; ++group) {
    const auto index = static_cast<std::size_t>(group);
    errorLines.push_back(errorLineWith(context, group, noted[index], fields));
  }
  for (std::size_t k = static_cast<std::size_t>(groups); k < lines.size(); ++k) {
    errorLines.push_back(lines[k]);
  }
  lines = std::move(errorLines);
}

std::string displayText(const shell::LineStore& lines, std::size_t k) {
  std::string text;
  appendDisplayText(text, lines, k);
  return text;
}

void appendDisplayText(std::string& text, const shell::LineStore& lines, std::size_t k) {
  const std::size_t start = text.size();
  text += std::to_string(k);  // short enough to need no allocation of its own
  padTo(text, start + 5);
  text += ' ';
  if (k >= 1 && k <= lines.size()) text += lines[k - 1];
}

std::string summaryText(int claims, std::string_view total) {
  std::string text = std::to_string(claims);
  text += claims == 1 ? " claim with a total of $" : " claims with a total of $";
  text += total;
  return text;
}

namespace {

// Builds listing lines one claim group after the other, keeping the totals.
class ListingBuilder {
 public:
  ListingBuilder(ClaimFieldContext& context, const ListingColumns& columns)
      : m_context(context),
        m_fields(lineFieldsFor(context)),
        m_columns(resolveColumns(context, columns)),
        m_configured(columns.inUse()) {}

  // Appends the line of claim group `group`.
  void addGroup(shell::LineStore& lines, int group) {
    GroupAmount amount = groupAmount(m_context, group, m_fields.amounts);
    lines.push_back(m_configured
                        ? configuredColumnsLineWith(m_context, group, amount.claims, m_columns)
                        : claimLineWith(m_context, group, amount, m_fields));
    addToTotal(amount.amount);
    m_claims += amount.claims;
    m_lastAmount = std::move(amount);
  }

  // Appends `count` copies of the last line added: every group past the item start index reads
  // the index's last group, so its line and amount are those of the group read before it.
  void repeatLast(shell::LineStore& lines, int count) {
    const std::string line(lines.back());
    for (int i = 0; i < count; ++i) {
      lines.push_back(line);
      addToTotal(m_lastAmount.amount);
      m_claims += m_lastAmount.claims;
    }
  }

  // Takes in the totals of a builder that went on from where this one stopped.
  void append(const ListingBuilder& later) {
    m_total.add(later.m_total);
    m_claims += later.m_claims;
    m_lastAmount = later.m_lastAmount;
  }

  std::string summary() const { return summaryText(m_claims, m_total.text()); }
  const LineFields& fields() const { return m_fields; }

 private:
  // An amount counts with the places its display form shows, even when its digits stop early
  // ("T.00", "533\xff.54"): the total is said in cents either way.
  void addToTotal(std::string_view amount) {
    m_total.add(amount);
    m_total.showAtLeast(shownDecimals(amount));
  }

  ClaimFieldContext& m_context;
  const LineFields m_fields;
  const std::vector<Column> m_columns;
  const bool m_configured;
  AmountTotal m_total;
  int m_claims = 0;
  GroupAmount m_lastAmount;
};

// The subscriber HLs of groups first .. last of the item start index, counted on their walks, and
// those between them; where the groups' rows begin and end.
struct HlTally {
  bool inOrder = true;  // each group begins at or after the rows of the one before
  std::size_t firstRow = 0;
  std::size_t next = 0;  // the first row after the last group's
  int count = 0;
};

// Adds group `group`, the one after the last added (or the part's first), to the tally: called
// as soon as the group's line is made, while its facts are still at hand.
void tallyGroup(HlTally& tally, ClaimFieldContext& context, int group, bool first) {
  if (!tally.inOrder) return;
  const RowRange rows = context.groupRows(static_cast<std::uint32_t>(group));
  if (first) {
    tally.firstRow = tally.next = rows.first;
  } else if (rows.first < tally.next) {
    tally.inOrder = false;
    return;
  }
  tally.count += subscriberHlsIn(context.table(), tally.next, rows.first) +
                 context.subscriberHlCount(static_cast<std::uint32_t>(group));
  tally.next = std::max(rows.first, rows.end);
}

// A later part of a large listing, built on a thread of its own over a partner context.
class LaterPart {
 public:
  LaterPart(const ClaimFieldContext& context, const ListingColumns& columns, int first, int last)
      : m_context(context.partner()), m_builder(m_context, columns) {
    const int groups = last - first + 1;
    m_lines.reserve(static_cast<std::size_t>(groups));
    const auto work = [this, first, last] {
      for (int group = first; group <= last; ++group) {
        if (m_stop.load(std::memory_order_relaxed)) return;
        m_builder.addGroup(m_lines, group);
        tallyGroup(m_tally, m_context, group, group == first);
      }
    };
    try {
      m_done = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
      // No thread to be had: the part is built on the calling thread when its lines are asked for.
      m_done = std::async(std::launch::deferred, work);
    }
  }
  LaterPart(const LaterPart&) = delete;
  LaterPart& operator=(const LaterPart&) = delete;
  ~LaterPart() {
    m_stop = true;
    // A part left to the calling thread and never asked for is not built at all.
    if (m_done.valid() &&
        m_done.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
      m_done.wait();
    }
  }

  // Waits for the part, then moves its lines after `lines` and its totals into `builder`, and
  // gives its tally of subscriber HLs.
  HlTally appendTo(shell::LineStore& lines, ListingBuilder& builder) {
    m_done.get();  // passes on what the thread threw
    lines.append(std::move(m_lines));
    builder.append(m_builder);
    return m_tally;
  }

 private:
  ClaimFieldContext m_context;
  ListingBuilder m_builder;
  shell::LineStore m_lines;
  HlTally m_tally;
  std::atomic<bool> m_stop{false};
  std::future<void> m_done;
};

// The number of claim groups once every group of the item start index has been walked: the
// parts' tallies, and the subscriber HLs between the parts and after them. -1 when the index is
// out of order, so that the rows must be counted on their own.
int subscriberHlsAround(const x12::SegmentTable& table, const std::vector<HlTally>& tallies) {
  std::size_t next = 1;
  int count = 0;
  for (const HlTally& tally : tallies) {
    if (!tally.inOrder || tally.firstRow < next) return -1;
    count += subscriberHlsIn(table, next, tally.firstRow) + tally.count;
    next = tally.next;
  }
  return count + subscriberHlsIn(table, next, table.rowCount());
}

}  // namespace

ClaimListing buildClaimListing(ClaimFieldContext& context, const ListingColumns& columns,
                               shell::Progress* progress, unsigned parts) {
  // The meter is looked at every so many groups: often enough for Cancel, rarely enough to be free.
  constexpr int kGroupsBetweenLooks = 1024;
  // A part of fewer groups costs more in its thread than it saves.
  constexpr std::size_t kGroupsWorthAPart = 10000;
  // The lines of the item start index's groups are built first: walking their rows for the CLM
  // counts also counts their subscriber HLs, so that only the rows between and after them remain
  // to be looked at for the number of claim groups.
  ClaimListing listing;
  const int indexed = context.groupCount();
  const auto groups = static_cast<std::size_t>(indexed);
  if (parts == 0) parts = shell::partCount(groups, kGroupsWorthAPart);
  parts = static_cast<unsigned>(std::clamp<std::size_t>(parts, 1, groups));
  const auto lastOfPart = [&](unsigned part) {
    return static_cast<int>(shell::partStart(0, groups, part + 1, parts));
  };
  // The first part is built here, with the meter; the others on threads of their own.
  std::vector<std::unique_ptr<LaterPart>> laterParts;
  for (unsigned part = 1; part < parts; ++part) {
    laterParts.push_back(
        std::make_unique<LaterPart>(context, columns, lastOfPart(part - 1) + 1, lastOfPart(part)));
  }
  const int firstPart = lastOfPart(0);
  ListingBuilder builder(context, columns);
  listing.lines.reserve(groups);
  std::vector<HlTally> tallies(1);
  for (int group = 1; group <= firstPart; ++group) {
    if (progress != nullptr && group % kGroupsBetweenLooks == 0) {
      if (progress->cancelRequested()) return ClaimListing{.cancelled = true};
      progress->setPercent(100.0 * group / firstPart);
    }
    builder.addGroup(listing.lines, group);
    tallyGroup(tallies.front(), context, group, group == 1);
  }
  for (const auto& part : laterParts) tallies.push_back(part->appendTo(listing.lines, builder));
  int claimGroups = subscriberHlsAround(context.table(), tallies);
  if (claimGroups < 0) claimGroups = claimGroupCount(context.table());
  if (claimGroups <= 0) {
    listing = ClaimListing{};
    listing.lines.push_back(kNoClaimsDetected);
    return listing;
  }
  if (claimGroups < indexed) {
    // Fewer claim groups than items: the totals cover only the groups listed.
    listing.lines.clear();
    ListingBuilder again(context, columns);
    for (int group = 1; group <= claimGroups; ++group) again.addGroup(listing.lines, group);
    listing.summary = again.summary();
  } else {
    if (claimGroups > indexed) {
      listing.lines.reserve(static_cast<std::size_t>(claimGroups));
      builder.addGroup(listing.lines, indexed + 1);
      builder.repeatLast(listing.lines, claimGroups - indexed - 1);
    }
    listing.summary = builder.summary();
  }
  listing.groupCount = claimGroups;
  listing.claimType = upperAscii(claimField(context, 1, claimGroups, builder.fields().claimType));
  return listing;
}

}  // namespace vellumar::claims837
