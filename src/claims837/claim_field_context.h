#pragma once
// What the claim field accessor reads against: one segment table, its item start index and the
// user-defined fields, with per-table caches so that listing every claim group stays linear.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "claims837/claim_fields.h"
#include "claims837/claim_search_rules.h"
#include "x12/segment_table.h"

namespace vellumar::claims837 {

class ClaimFieldContext {
 public:
  // The item start index is built with the per-set numbering.
  explicit ClaimFieldContext(const x12::SegmentTable& table,
                             std::vector<UserDefinedField> userFields = {});
  ClaimFieldContext(const x12::SegmentTable& table, std::vector<std::size_t> itemStartIndex,
                    std::vector<UserDefinedField> userFields);

  // A context over the same table and item start index, with caches of its own (the group facts
  // among them): a second thread reads claim groups through it while this one reads others.
  ClaimFieldContext partner() const;

  const x12::SegmentTable& table() const { return m_table; }
  const std::vector<std::size_t>& itemStartIndex() const { return *m_itemStart; }
  std::span<const UserDefinedField> userFields() const { return m_userFields; }

  int groupCount() const { return static_cast<int>(m_itemStart->size()); }
  // A group number above the last reads the last group; 0 or less gives 0 (no group).
  std::uint32_t clampGroup(int group) const;
  std::size_t groupStartRow(std::uint32_t group) const;

  // What one walk over a claim group's rows finds; the accessors below read it.
  struct GroupFacts {
    bool known = false;
    std::optional<std::size_t> subscriberRow;  // the first HL whose HL03 begins with "22"
    int claims = 0;                            // CLM rows
    std::size_t firstClaimRow = 0;  // the first CLM row after the subscriber HL; 0 when none
    int subscriberHls = 0;          // HL rows whose HL03 begins with "22"
    std::size_t end = 0;            // the first row that does not carry the group
  };
  // Group 1 or above.
  GroupFacts groupFacts(std::uint32_t group) { return facts(group); }

  // The group's first HL whose HL03 begins with "22".
  std::optional<std::size_t> subscriberRow(std::uint32_t group);
  // CLM segments of the group.
  int claimCount(std::uint32_t group);
  // The group's rows: from its start row up to the first row that does not carry it.
  RowRange groupRows(std::uint32_t group);
  // HL rows of the group whose HL03 begins with "22".
  int subscriberHlCount(std::uint32_t group);
  // The billing-provider run of a row.
  RowRange billingRun(std::size_t row);

  // The first row after `row` whose ID begins with `id` (never the last row); 0 when none.
  std::size_t nextRowWithId(std::string_view id, std::size_t row);

  // The last anchored search of a claim field read and the row it found, so that the fields of
  // one segment (a subscriber's last, first and middle name) walk to it once.
  struct AnchoredSearch {
    bool asked = false;
    RowRange rows;
    int k = 0;
    std::string_view anchor, anchorQualifier, target, targetQualifier;  // catalogue texts
    std::size_t found = 0;
  };
  AnchoredSearch& lastAnchoredSearch() { return m_lastAnchoredSearch; }

  // A value computed once per key for this table: results that do not depend on the claim group,
  // and reads over a billing-provider run that many claim groups share.
  const std::string& remembered(const std::string& key,
                                const std::function<std::string()>& compute);

 private:
  struct SharedFacts {};
  ClaimFieldContext(const ClaimFieldContext& sharedFrom, SharedFacts);
  GroupFacts& facts(std::uint32_t group);

  const x12::SegmentTable& m_table;
  std::shared_ptr<const std::vector<std::size_t>> m_itemStart;
  std::vector<UserDefinedField> m_userFields;
  // The facts of the groups read lately, group g in slot (g - 1) % size: a listing reads its
  // groups in order and a detail one group, so a few slots serve both, and a walk over one group
  // is all it costs to find a group's facts again. Each context has its own.
  struct FactSlot {
    std::uint32_t group = 0;
    GroupFacts facts;
  };
  static constexpr std::size_t kFactSlots = 256;
  std::vector<FactSlot> m_facts;
  std::unordered_map<std::uint32_t, RowRange> m_runs;  // by billing-provider count
  std::unordered_map<std::string, std::string> m_remembered;
  AnchoredSearch m_lastAnchoredSearch;
  std::unordered_map<std::string, std::vector<std::size_t>> m_rowsById;  // rows in order
};

}  // namespace vellumar::claims837
