#include "x12/segment_rules.h"

#include <array>
#include <string>

#include "x12/elements.h"

namespace vellumar::x12 {
namespace {

enum class LevelRule { Set, InForce };

struct LevelEntry {
  std::string_view prefix;
  LevelRule rule;
  int level;  // for Set
  int filePositionBack;
};

// Tried in this order; the first prefix that the gathered text begins with decides.
constexpr std::array<LevelEntry, 26> kLevelRules = {{
    {"ISA", LevelRule::Set, 1, 0},     {"GS", LevelRule::Set, 2, 0},
    {"ST", LevelRule::Set, 3, 0},      {"BHT", LevelRule::Set, 4, 0},
    {"REF", LevelRule::InForce, 0, 0}, {"NM1", LevelRule::InForce, 0, 0},
    {"PER", LevelRule::InForce, 0, 0}, {"HL", LevelRule::InForce, 0, 2},
    {"CLP", LevelRule::InForce, 0, 3}, {"N3", LevelRule::InForce, 0, 0},
    {"N4", LevelRule::InForce, 0, 0},  {"SBR", LevelRule::Set, 6, 0},
    {"PAT", LevelRule::Set, 7, 0},     {"DMG", LevelRule::InForce, 0, 0},
    {"CLM", LevelRule::Set, 8, 0},     {"HI", LevelRule::InForce, 0, 0},
    {"PRV", LevelRule::InForce, 0, 0}, {"DTP", LevelRule::InForce, 0, 0},
    {"LX", LevelRule::Set, 9, 0},      {"SV1", LevelRule::InForce, 0, 0},
    {"SV2", LevelRule::InForce, 0, 0}, {"SV3", LevelRule::InForce, 0, 0},
    {"SVC", LevelRule::InForce, 0, 0}, {"SE", LevelRule::Set, 3, 0},
    {"GE", LevelRule::Set, 2, 0},      {"IEA", LevelRule::Set, 1, 0},
}};

bool beginsWithQualified(std::string_view text, std::string_view id, char separator,
                         std::string_view qualifier) {
  return text.size() >= id.size() + 1 + qualifier.size() && beginsWith(text, id) &&
         text[id.size()] == separator && text.substr(id.size() + 1, qualifier.size()) == qualifier;
}

bool labelledUnresolved(const LoopLabel* previous) {
  return previous != nullptr && *previous == LoopLabel::Unresolved;
}

}  // namespace

LevelDecision decideLevel(std::string_view gathered, int& levelInForce) {
  for (const LevelEntry& entry : kLevelRules) {
    if (!beginsWith(gathered, entry.prefix)) continue;
    if (entry.rule == LevelRule::Set) levelInForce = entry.level;
    return {levelInForce, entry.filePositionBack};
  }
  return {};
}

LoopLabel decideLoopLabel(std::string_view text, char e, LoopLabel* previous,
                          LoopLabelState& state) {
  auto remember = [&state](LoopLabel label) {
    state.remembered = label;
    return label;
  };
  if (beginsWithQualified(text, "PER", e, "IC")) return remember(LoopLabel::L1000A);
  if (beginsWithQualified(text, "NM1", e, "41")) return remember(LoopLabel::L1000A);
  if (beginsWithQualified(text, "NM1", e, "40")) return remember(LoopLabel::L1000B);
  if (beginsWithQualified(text, "NM1", e, "85") || beginsWithQualified(text, "NM1", e, "87") ||
      beginsWithQualified(text, "REF", e, "1C")) {
    return remember(LoopLabel::L2010AA);
  }
  if (beginsWithQualified(text, "NM1", e, "IL")) return remember(LoopLabel::L2010BA);
  if (beginsWithQualified(text, "NM1", e, "PR")) return remember(LoopLabel::L2010BB);
  if (beginsWith(text, "CLM")) return remember(LoopLabel::L2300);
  if (beginsWith(text, "LX")) return remember(LoopLabel::L2400);
  if (beginsWith(text, "HL")) return LoopLabel::Unresolved;
  // The rules run after every byte of the segment, so a PRV*PT segment already took the
  // remembered label while its text was "PRV"; it keeps that label unless the row before is an
  // unresolved HL. SBR and PAT match nothing before their rule and keep an empty label.
  if (beginsWithQualified(text, "PRV", e, "PT")) {
    if (!labelledUnresolved(previous)) return state.remembered;
    *previous = LoopLabel::L2000A;
    return LoopLabel::L2000A;
  }
  if (beginsWith(text, "SBR") || beginsWith(text, "PAT")) {
    if (!labelledUnresolved(previous)) return LoopLabel::None;
    *previous = LoopLabel::L2000B;
    return LoopLabel::L2000B;
  }
  for (std::string_view prefix : {"N3", "N4", "DMG", "HI", "SV1", "SV2", "SV3", "DTP", "PRV"}) {
    if (beginsWith(text, prefix)) return state.remembered;
  }
  return LoopLabel::None;
}

}  // namespace vellumar::x12
