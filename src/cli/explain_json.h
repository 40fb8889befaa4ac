#pragma once
// The JSON of explain, one row at a time: written from pieces made once for every guide node and
// element definition, so that a long file's millions of rows cost little more than their values.

#include <cstddef>
#include <string>

#include "guides/guide_places.h"
#include "x12/segment_table.h"

namespace vellumar::cli {

// {"row":N,"id":…,"loop":…,"loop_name":…,"name":…,"elements":[{"ref":…,"name":…,"value":…,
// "meaning":…},…]} appended to `out`: the elements with a value, in order.
void appendExplainJson(std::string& out, const x12::SegmentTable& table, std::size_t row,
                       const guides::GuidePlaces& places);

}  // namespace vellumar::cli
