#pragma once
// The 837 loop labels the table build assigns and the texts every viewer shows for them.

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

// CTL39400AC: the loop name a viewer shows for a label ("---------" for an unresolved HL).
std::string_view loopLabelText(LoopLabel label);

}  // namespace vellumar::x12
