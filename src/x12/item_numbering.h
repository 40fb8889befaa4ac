#pragma once
// Item numbers: which rows start the items a listing shows one line for, and the index of items.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "x12/head_word.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

enum class HlLevelCode { BillingProvider = 1, Subscriber = 2 };  // HL03 "20" and "22"

// CTL39400AN: HL rows (all but the last) whose HL03 begins with "20" or "22".
std::size_t countHlRows(const SegmentTable& table, HlLevelCode which);

// What the numbering pass needs to know of a row, decided once from its identifier (and HL03).
enum class NumberingKind : std::uint8_t {
  Other,
  Interchange,   // identifier exactly ISA
  Set,           // identifier exactly ST
  HlProvider,    // HL… with HL03 beginning "20"
  HlSubscriber,  // HL… with HL03 beginning "22"
  HlOther,
  Claim835,    // CLP…
  Ack997,      // AK3…, AK4…
  Ack999,      // IK3…, IK4…
  Message864,  // MSG…
};

NumberingKind numberingKind(std::string_view identifier, std::string_view text, char separator);
// The same with the identifier given by its head word and length.
NumberingKind numberingKind(HeadWord identifier, std::size_t length, std::string_view text,
                            char separator);
// As far as the identifier alone decides: every HL row is HlOther here, until hlKind reads HL03.
NumberingKind identifierKind(HeadWord identifier, std::size_t length);
NumberingKind hlKind(std::string_view text, char separator);

// Which items a set has, from its type (ST01).
enum class SetFamily : std::uint8_t {
  None,
  Claims837,
  HierarchyOf27x,
  Remittance835,
  Ack997,
  Ack999,
  Messages864
};
SetFamily setFamily(std::string_view setType);

// Numbers a table's items as its rows are added. Only a few kinds of row (ISA, ST, HL, CLP …) can
// change the numbers, so rows share numbers in runs: each such row starts a new run, and the
// numbers of every run are worked out at the end, once the table's HL counts are known.
class ItemRuns {
 public:
  // The run of the next row, which has `kind` (and, for an ST, the set's `family`); run 0 is the
  // one in force where these rows begin.
  std::uint32_t add(NumberingKind kind, SetFamily family = SetFamily::None) {
    if (kind != NumberingKind::Other && kind != NumberingKind::HlOther) {
      m_starts.push_back({kind, family});
    }
    return static_cast<std::uint32_t>(m_starts.size() - 1);
  }
  std::size_t runCount() const { return m_starts.size(); }
  // Room for `runs` runs, so that the list is not copied as it grows.
  void reserve(std::size_t runs) { m_starts.reserve(runs); }

  // The numbers of the runs of several parts in order, each later part's run 0 continuing the
  // last run of the part before, handed to `place` run by run (entry k for the k-th run met).
  // When `lastRowStartsRun`, the table's last row starts the last run, which the pass never
  // reaches: that run is left out.
  using Placement = std::function<void(std::size_t entry, const ItemNumbers& numbers)>;
  static void number(const std::vector<const ItemRuns*>& parts, bool lastRowStartsRun,
                     const Placement& place);

 private:
  struct RunStart {
    NumberingKind kind;
    SetFamily family;
  };
  std::vector<RunStart> m_starts{RunStart{NumberingKind::Other, SetFamily::None}};
};

enum class ItemNumbering { File = 1, Set = 2, Interchange = 3 };

// CTL39400C: the first row of item 1, 2, 3 … in sequence; {1} when there are no items. A large
// table is looked through in `parts` parts at once; 0 leaves their number to its size and the
// machine's threads.
std::vector<std::size_t> itemStartIndex(const SegmentTable& table, ItemNumbering numbering,
                                        unsigned parts = 0);

}  // namespace vellumar::x12
