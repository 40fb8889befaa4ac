#pragma once
// `vellumar segments`: the segment viewer's header, lines and summary.

#include "x12/segment_table.h"

namespace vellumar::cli {

int printSegments(const x12::SegmentTable& table, int view, bool json);

}  // namespace vellumar::cli
