/*
 * Answers questions about the claim groups of one segment table and caches the answers. Public
 * group lookups go through facts, which walks a group's rows once and keeps the result in a slot
 * until another group needs that slot. Billing runs, rows by segment ID and remembered strings
 * have caches of their own, filled on first use. Since reads change these caches, each thread
 * needs its own context, which partner supplies over the same table and start index.
 */
#include "claims837/claim_field_context.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "x12/elements.h"
#include "x12/item_numbering.h"

namespace vellumar::claims837 {
namespace {

using GroupFacts = ClaimFieldContext::GroupFacts;
// Stops the build if GroupFacts gains a member that needs a destructor, such as a string or
// vector; slots are overwritten in place as groups change.
static_assert(std::is_trivially_destructible_v<GroupFacts>);

}  // namespace

ClaimFieldContext::ClaimFieldContext(const x12::SegmentTable& table,
                                     std::vector<UserDefinedField> userFields)
    : ClaimFieldContext(table, x12::itemStartIndex(table, x12::ItemNumbering::Set),
                        std::move(userFields)) {}

ClaimFieldContext::ClaimFieldContext(const x12::SegmentTable& table,
                                     std::vector<std::size_t> itemStartIndex,
                                     std::vector<UserDefinedField> userFields)
    : m_table(table), m_userFields(std::move(userFields)) {
  // Guarantees at least one group, starting at row 1. groupStartRow subtracts 1 from the size and
  // facts divides by the slot count, so neither could work with an empty index.
  if (itemStartIndex.empty()) itemStartIndex.push_back(1);
  m_itemStart = std::make_shared<const std::vector<std::size_t>>(std::move(itemStartIndex));
}

// Only the table, start index and user fields carry over; every cache starts empty. The tag sets
// this apart from the copy constructor, which would copy the caches as well.
ClaimFieldContext::ClaimFieldContext(const ClaimFieldContext& sharedFrom, SharedFacts)
    : m_table(sharedFrom.m_table),
      m_itemStart(sharedFrom.m_itemStart),
      m_userFields(sharedFrom.m_userFields) {}

ClaimFieldContext ClaimFieldContext::partner() const {
  return ClaimFieldContext(*this, SharedFacts{});
}

// With 5 groups, 9 gives 5 and -1 gives 0.
std::uint32_t ClaimFieldContext::clampGroup(int group) const {
  if (group <= 0) return 0;
  return static_cast<std::uint32_t>(std::min(group, groupCount()));
}

std::size_t ClaimFieldContext::groupStartRow(std::uint32_t group) const {
  if (group == 0) return 0;
  // Groups count from 1 and the index from 0, so group 3 reads element 2.
  return (*m_itemStart)[std::min<std::size_t>(group, m_itemStart->size()) - 1];
}

// Needs group 1 or above. The reference stays good for this group only until another group mapped
// to the same slot is read.
ClaimFieldContext::GroupFacts& ClaimFieldContext::facts(std::uint32_t group) {
  if (m_facts.empty()) m_facts.resize(std::min(kFactSlots, m_itemStart->size()));
  // With 300 groups there are 256 slots, so group 257 lands in slot 0 and replaces group 1.
  FactSlot& slot = m_facts[(group - 1) % m_facts.size()];
  if (slot.group == group) return slot.facts;
  slot.group = group;
  // The walk increments counters and keeps first finds, so the previous group's values must be
  // cleared first.
  slot.facts = GroupFacts{};
  GroupFacts& entry = slot.facts;
  entry.known = true;
  const std::size_t start = groupStartRow(group);
  const std::size_t end = endOfGroupFrom(m_table, start, group);
  for (std::size_t row = start; row < end; ++row) {
    const std::string_view id = m_table.identifier(row);
    if (id.size() < 2) continue;
    if (id[0] == 'C' && id[1] == 'L' && id.size() >= 3 && id[2] == 'M') {
      ++entry.claims;
      // Claims ahead of the subscriber HL are counted but never become the first claim. With a
      // subscriber HL at row 10 and CLM rows at 8, 15 and 20, claims is 3 and firstClaimRow is 15.
      if (entry.firstClaimRow == 0 && entry.subscriberRow) entry.firstClaimRow = row;
    } else if (id[0] == 'H' && id[1] == 'L' && x12::beginsWith(m_table.element(row, 3), "22")) {
      if (!entry.subscriberRow) entry.subscriberRow = row;
      ++entry.subscriberHls;
    }
  }
  entry.end = end;
  return entry;
}

// Group 0 means no group and is answered here, as in the accessors below, because facts cannot
// take it.
std::optional<std::size_t> ClaimFieldContext::subscriberRow(std::uint32_t group) {
  if (group == 0) return std::nullopt;
  return facts(group).subscriberRow;
}

int ClaimFieldContext::claimCount(std::uint32_t group) {
  if (group == 0) return 0;
  return facts(group).claims;
}

RowRange ClaimFieldContext::groupRows(std::uint32_t group) {
  if (group == 0) return {};
  return {groupStartRow(group), facts(group).end};
}

int ClaimFieldContext::subscriberHlCount(std::uint32_t group) {
  if (group == 0) return 0;
  return facts(group).subscriberHls;
}

RowRange ClaimFieldContext::billingRun(std::size_t row) {
  if (row == 0 || row >= m_table.rowCount()) return {};
  const std::uint32_t count = m_table.billingProviderCount(row).value_or(x12::kUnsetNumber);
  auto found = m_runs.find(count);
  // The count alone is not enough for a hit; the row must also lie inside the cached run.
  // Otherwise the run is found again and replaces the entry.
  if (found != m_runs.end() && row >= found->second.first && row < found->second.end) {
    return found->second;
  }
  RowRange run = billingProviderRun(m_table, row);
  m_runs[count] = run;
  return run;
}

std::size_t ClaimFieldContext::nextRowWithId(std::string_view id, std::size_t row) {
  auto found = m_rowsById.find(std::string(id));
  if (found == m_rowsById.end()) {
    // The row wanted is nearly always a few rows on: look there first, and index the whole table
    // only for a search that runs far, so opening one claim never pays for the whole file.
    constexpr std::size_t kNearby = 64;
    const std::size_t last = std::min(m_table.rowCount() - 1, row + kNearby);
    for (std::size_t r = row + 1; r <= last && m_table.rowCount() > 0; ++r) {
      if (x12::beginsWith(m_table.identifier(r), id)) return r;
    }
    // The nearby search already reached the table's end, so there is no match and no index is
    // built.
    if (last + 1 >= m_table.rowCount()) return 0;
    std::vector<std::size_t> rows;
    // Indexes all matching rows, not just those after `row`, because later calls may start
    // earlier.
    for (std::size_t r = 1; r < m_table.rowCount(); ++r) {
      if (x12::beginsWith(m_table.identifier(r), id)) rows.push_back(r);
    }
    found = m_rowsById.emplace(std::string(id), std::move(rows)).first;
  }
  // Strictly after `row`: with rows 5, 80 and 200, asking from 80 gives 200 and from 200 gives 0.
  // Row 0 is never indexed, so 0 can stand for none.
  auto next = std::upper_bound(found->second.begin(), found->second.end(), row);
  return next == found->second.end() ? 0 : *next;
}

// The first value stored under a key stays and later compute functions are not run, so the key
// must name everything the value depends on. The returned reference survives later insertions, as
// unordered_map does not move its elements.
const std::string& ClaimFieldContext::remembered(const std::string& key,
                                                 const std::function<std::string()>& compute) {
  auto found = m_remembered.find(key);
  if (found != m_remembered.end()) return found->second;
  return m_remembered.emplace(key, compute()).first->second;
}

}  // namespace vellumar::claims837
