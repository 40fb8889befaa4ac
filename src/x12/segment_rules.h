#pragma once
// The per-segment rules of the table build: the display level and the 837 loop label. Each rule
// is a pure function of a segment's first bytes, applied to the state carried between segments.

#include <cstdint>

#include "x12/head_word.h"
#include "x12/loop_labels.h"

namespace vellumar::x12 {

// What the level rules do with a segment, from the text gathered before its first element
// separator (untrimmed, so a blank before the identifier means no level).
struct LevelRule {
  std::int8_t set = -1;               // > 0: set this level; 0: the level in force; -1: no level
  std::uint8_t filePositionBack = 0;  // HL: 2, CLP: 3 bytes back from the separator; 0: no position
};
LevelRule levelRuleFor(HeadWord gathered);

// The level column; `levelInForce` carries over between segments.
inline int applyLevelRule(LevelRule rule, int& levelInForce) {
  if (rule.set > 0) levelInForce = rule.set;
  return rule.set < 0 ? -1 : levelInForce;
}

// What the loop-label rules do with a complete segment text.
enum class LabelAction : std::uint8_t {
  None,                 // an empty label
  Label,                // label it `label`
  Remember,             // label it `label` and remember that
  Remembered,           // the remembered label
  ResolveOrRemembered,  // after an unresolved HL: both rows `label`; else the remembered label
  ResolveOrNone,        // after an unresolved HL: both rows `label`; else an empty label
};
struct LabelRule {
  LabelAction action = LabelAction::None;
  LoopLabel label = LoopLabel::None;
};
LabelRule labelRuleFor(HeadWord text, char elementSeparator);

// Loop-label state carried from segment to segment.
struct LoopLabelState {
  LoopLabel remembered = LoopLabel::None;
};

// The row's label; may relabel the previous row (`previous` is null on the first row).
inline LoopLabel applyLabelRule(LabelRule rule, LoopLabel* previous, LoopLabelState& state) {
  switch (rule.action) {
    case LabelAction::None:
      return LoopLabel::None;
    case LabelAction::Label:
      return rule.label;
    case LabelAction::Remember:
      state.remembered = rule.label;
      return rule.label;
    case LabelAction::Remembered:
      return state.remembered;
    case LabelAction::ResolveOrRemembered:
    case LabelAction::ResolveOrNone:
      if (previous != nullptr && *previous == LoopLabel::Unresolved) {
        *previous = rule.label;
        return rule.label;
      }
      return rule.action == LabelAction::ResolveOrNone ? LoopLabel::None : state.remembered;
  }
  return LoopLabel::None;
}

}  // namespace vellumar::x12
