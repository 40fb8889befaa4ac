#pragma once
// The checks of a set against its implementation guide: segments in their loops and order,
// required segments and loops, maximum use and loop repeats, element usage, data types, lengths,
// composites and repeats, syntax rules and valid codes, and the HL levels' child codes.

#include <cstdint>
#include <memory>
#include <string>

#include "validation/validation_error.h"
#include "x12/segment_table.h"

namespace vellumar::validation {

// What the checks of many sets share: which identifiers each guide knows, found once per guide.
class GuideKnowledge {
 public:
  GuideKnowledge();
  ~GuideKnowledge();
  GuideKnowledge(const GuideKnowledge&) = delete;
  GuideKnowledge& operator=(const GuideKnowledge&) = delete;

  // Whether the guide (by index) has a segment of this identifier anywhere.
  bool knows(std::uint32_t guide, std::string_view identifier);

 private:
  struct Known;
  std::unique_ptr<Known> m_known;
};

class ValueRules;

struct GuideCheckInput {
  const x12::SegmentTable& table;
  ValueRules& rules;         // of the thread that checks the set
  bool implementationCodes;  // a 999 answers: its codes for repeats and components are used
  char repetitionSeparator;  // ISA11 of a 5010 interchange; 0 where elements do not repeat
  std::string_view version;  // GS08, for the note of a set without a guide
};

// Adds the guide errors of `set`. Without a guide for it, says so in `set.note` and checks
// nothing; with a near guide, `set.note` says which was taken. `set.guide` names the guide used.
void addGuideErrors(const GuideCheckInput& input, GuideKnowledge& knowledge, SetResult& set);

// The guide's loop identifier of `row` of a set checked already (walked again up to the row, for
// the few errors found apart from the walk); "" without a guide or a loop.
std::string loopOfRow(const x12::SegmentTable& table, const SetResult& set, std::size_t row);

}  // namespace vellumar::validation
