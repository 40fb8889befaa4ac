#include "x12/segment_rules.h"

namespace vellumar::x12 {
namespace {

// An identifier of three letters, the element separator and a two-character qualifier.
constexpr bool qualified(HeadWord head, Prefix id, char separator, Prefix qualifier) {
  const HeadWord expected = id.word |
                            (static_cast<HeadWord>(static_cast<unsigned char>(separator)) << 24) |
                            (qualifier.word << 32);
  return (head & prefixMask(6)) == expected;
}

}  // namespace

LevelRule levelRuleFor(HeadWord g) {
  auto set = [](int level) { return LevelRule{static_cast<std::int8_t>(level), 0}; };
  const LevelRule inForce{0, 0};
  // Tried in the order the rules are written; only tests that can both match share a branch.
  switch (static_cast<char>(g & 0xFF)) {
    case 'I':
      if (headBegins(g, "ISA") || headBegins(g, "IEA")) return set(1);
      break;
    case 'G':
      if (headBegins(g, "GS") || headBegins(g, "GE")) return set(2);
      break;
    case 'S':
      if (headBegins(g, "ST") || headBegins(g, "SE")) return set(3);  // ST also takes STC
      if (headBegins(g, "SBR")) return set(6);
      if (headBegins(g, "SV1") || headBegins(g, "SV2") || headBegins(g, "SV3") ||
          headBegins(g, "SVC")) {
        return inForce;
      }
      break;
    case 'B':
      if (headBegins(g, "BHT")) return set(4);
      break;
    case 'R':
      if (headBegins(g, "REF")) return inForce;
      break;
    case 'N':
      if (headBegins(g, "NM1") || headBegins(g, "N3") || headBegins(g, "N4")) return inForce;
      break;
    case 'P':
      if (headBegins(g, "PER") || headBegins(g, "PRV")) return inForce;
      if (headBegins(g, "PAT")) return set(7);
      break;
    case 'H':
      if (headBegins(g, "HL")) return {0, 2};
      if (headBegins(g, "HI")) return inForce;
      break;
    case 'C':
      if (headBegins(g, "CLP")) return {0, 3};
      if (headBegins(g, "CLM")) return set(8);
      break;
    case 'D':
      if (headBegins(g, "DMG") || headBegins(g, "DTP")) return inForce;
      break;
    case 'L':
      if (headBegins(g, "LX")) return set(9);
      break;
    default:
      break;
  }
  return {};
}

LabelRule labelRuleFor(HeadWord t, char e) {
  auto remember = [](LoopLabel label) { return LabelRule{LabelAction::Remember, label}; };
  const LabelRule remembered{LabelAction::Remembered, LoopLabel::None};
  switch (static_cast<char>(t & 0xFF)) {
    case 'P':
      if (qualified(t, "PER", e, "IC")) return remember(LoopLabel::L1000A);
      // The rules run after every byte, so a PRV*PT took the remembered label while its text was
      // still "PRV"; it keeps it unless the row before is an unresolved HL.
      if (qualified(t, "PRV", e, "PT"))
        return {LabelAction::ResolveOrRemembered, LoopLabel::L2000A};
      if (headBegins(t, "PAT")) return {LabelAction::ResolveOrNone, LoopLabel::L2000B};
      if (headBegins(t, "PRV")) return remembered;
      break;
    case 'N':
      if (qualified(t, "NM1", e, "41")) return remember(LoopLabel::L1000A);
      if (qualified(t, "NM1", e, "40")) return remember(LoopLabel::L1000B);
      if (qualified(t, "NM1", e, "85") || qualified(t, "NM1", e, "87")) {
        return remember(LoopLabel::L2010AA);
      }
      if (qualified(t, "NM1", e, "IL")) return remember(LoopLabel::L2010BA);
      if (qualified(t, "NM1", e, "PR")) return remember(LoopLabel::L2010BB);
      if (headBegins(t, "N3") || headBegins(t, "N4")) return remembered;
      break;
    case 'R':
      if (qualified(t, "REF", e, "1C")) return remember(LoopLabel::L2010AA);
      break;
    case 'C':
      if (headBegins(t, "CLM")) return remember(LoopLabel::L2300);
      break;
    case 'L':
      if (headBegins(t, "LX")) return remember(LoopLabel::L2400);
      break;
    case 'H':
      if (headBegins(t, "HL")) return {LabelAction::Label, LoopLabel::Unresolved};
      if (headBegins(t, "HI")) return remembered;
      break;
    case 'S':
      // SBR matches nothing before its own rule and keeps an empty label when not after an HL.
      if (headBegins(t, "SBR")) return {LabelAction::ResolveOrNone, LoopLabel::L2000B};
      if (headBegins(t, "SV1") || headBegins(t, "SV2") || headBegins(t, "SV3")) return remembered;
      break;
    case 'D':
      if (headBegins(t, "DMG") || headBegins(t, "DTP")) return remembered;
      break;
    default:
      break;
  }
  return {};
}

}  // namespace vellumar::x12
