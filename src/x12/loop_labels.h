#pragma once
// The 837 loop labels the table build assigns, and the loop name list handed to every viewer.

#include <array>
#include <cstdint>
#include <string_view>

namespace vellumar::x12 {

// A row's loop label as a small id; the text is what the views show.
enum class LoopLabel : std::uint8_t {
  None,
  Unresolved,  // an HL whose level is not known yet: "---------"
  L1000A,
  L1000B,
  L2000A,
  L2000B,
  L2010AA,
  L2010BA,
  L2010BB,
  L2300,
  L2400,
};

std::string_view loopLabelText(LoopLabel label);

// CTL39400AC: the 40 entries of the loop name list; entries 16 and 17 are equal, 40 is empty.
const std::array<std::string_view, 40>& loopNameList();

}  // namespace vellumar::x12
