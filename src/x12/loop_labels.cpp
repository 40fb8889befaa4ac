/*
 * Maps each loop label id to the fixed text shown for it; the views point at string literals, so
 * callers may keep them.
 */
#include "x12/loop_labels.h"

namespace vellumar::x12 {

std::string_view loopLabelText(LoopLabel label) {
  switch (label) {
    case LoopLabel::None:
      return "";
    case LoopLabel::Unresolved:
      return "---------";
    case LoopLabel::L1000A:
      return "1000A";
    case LoopLabel::L1000B:
      return "1000B";
    case LoopLabel::L2000A:
      return "2000A";
    case LoopLabel::L2000B:
      return "2000B";
    case LoopLabel::L2010AA:
      return "2010AA";
    case LoopLabel::L2010BA:
      return "2010BA";
    case LoopLabel::L2010BB:
      return "2010BB";
    case LoopLabel::L2300:
      return "2300";
    case LoopLabel::L2400:
      return "2400";
  }
  // Reached only by a value outside the named labels, since each of those returns in the switch.
  return "";
}

}  // namespace vellumar::x12
