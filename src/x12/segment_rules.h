#pragma once
// The per-segment rules of the table build: the display level and the 837 loop label.

#include "x12/head_word.h"
#include "x12/loop_labels.h"

namespace vellumar::x12 {

struct LevelDecision {
  int level = -1;            // the level column; -1 leaves it empty
  int filePositionBack = 0;  // HL: 2, CLP: 3 bytes back from the separator; 0: no position
};

// Decides the level from the text gathered before the first element separator (untrimmed, so a
// blank before the identifier means no level). `levelInForce` carries over between segments.
LevelDecision decideLevel(HeadWord gathered, int& levelInForce);

// Loop-label state carried from segment to segment.
struct LoopLabelState {
  LoopLabel remembered = LoopLabel::None;
};

// The label of a complete segment text. Rules for PRV*PT, SBR and PAT may relabel the previous row
// (`previous` is null on the first row).
LoopLabel decideLoopLabel(HeadWord text, char elementSeparator, LoopLabel* previous,
                          LoopLabelState& state);

}  // namespace vellumar::x12
