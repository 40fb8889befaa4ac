#pragma once
// Which guide serves a set: from ISA12, GS01 and GS08 (and BHT02 where two guides share those),
// falling back to the nearest guide of the same set and version, or none.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "guides/guide.h"

namespace vellumar::x12 {
class SegmentTable;
}

namespace vellumar::guides {

struct GuideChoice {
  std::optional<Guide> guide;     // none: the set has no guide; only identifiers are known
  bool nearest = false;           // GS08 named no guide and a near one was taken
  std::string_view abbreviation;  // 837P, 835W1 ... as the guide list names it
  std::string_view release;       // the chosen guide's GS08: 005010X222A1 ...
  std::string note;               // why a near guide or none was taken; empty for an exact choice
};

// The values that choose a guide. `setId` is ST01; a guide whose set differs is never chosen.
struct GuideKey {
  std::string_view interchangeVersion;  // ISA12
  std::string_view functionalId;        // GS01
  std::string_view release;             // GS08
  std::string_view setId;               // ST01; empty: not checked
  std::string_view purpose;             // BHT02; empty: the first of several
};

GuideChoice chooseGuide(const GuideKey& key);

// The key of the set that begins at row `stRow` (an ST row) of a table: the ISA and GS before it.
GuideKey guideKeyForSet(const x12::SegmentTable& table, std::size_t stRow);

// The envelope alone (ISA, GS, GE, IEA, TA1) for an interchange version; nullopt for none.
std::optional<Guide> envelopeGuide(std::string_view interchangeVersion);

}  // namespace vellumar::guides
