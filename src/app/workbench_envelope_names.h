#pragma once
// Names for the envelope segments no set's guide places (ISA, IEA, GS, GE and TA1 always, ST and
// SE of a set without a guide): from the envelope guide of the interchange's version, and ST and
// SE from a set guide, of the set's own kind where one serves it.

#include <cstddef>
#include <string_view>

#include "guides/guide.h"
#include "x12/segment_table.h"

namespace vellumar::app {

// The guide's node naming the segment and its elements; kNoNode for a segment that is no
// envelope, or one no guide knows.
guides::NodeId envelopeSegmentNode(std::string_view identifier, std::string_view interchangeVersion,
                                   std::string_view setId);

// The same for a row of a table: its interchange's ISA12 and, for ST and SE, its set's ST01.
guides::NodeId envelopeSegmentNodeOfRow(const x12::SegmentTable& table, std::size_t row);

}  // namespace vellumar::app
