/*
 * Turns loop label ids into display text and supplies the fixed loop name list, both from constant
 * data that lives as long as the program.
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
  // Reached only by a value outside the enumerators, which then shows as blank, just like None.
  return "";
}

const std::array<std::string_view, 40>& loopNameList() {
  // Static, so the returned reference stays valid. Positions count from 1 in the header's
  // description: its entries 16 and 17 are kNames[15] and kNames[16], both "2310B".
  static constexpr std::array<std::string_view, 40> kNames = {
      "1000A",  "1000B",  "2000A", "2010AA", "2010AB", "2000B", "2010BA", "2010BB",
      "2010BC", "2010BD", "2000C", "2000CA", "2300",   "2305",  "2310A",  "2310B",
      "2310B",  "2310C",  "2310D", "2310E",  "2320",   "2330A", "2330B",  "2330C",
      "2330D",  "2330E",  "2330F", "2330G",  "2330H",  "2400",  "2420A",  "2420B",
      "2420C",  "2420D",  "2420E", "2420F",  "2420G",  "2430",  "2440",   ""};
  return kNames;
}

}  // namespace vellumar::x12
