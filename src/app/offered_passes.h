#pragma once
// The passes the load flow offers a file of several interchanges or sets, for a caller that runs
// them all without asking: the file's shape, a choice it cannot satisfy, and each pass in order.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/load_flow.h"
#include "x12/segment_table.h"

namespace vellumar::app {

struct FileShape {
  std::size_t interchanges = 0;
  std::size_t sets = 0;  // counted only in a file of one interchange (or none)
  bool several() const { return interchanges > 1 || sets > 1; }
};

FileShape fileShape(const x12::SegmentTable& table);

// What is wrong with a choice of interchange, set or merge for this file, in words; "" when the
// file can satisfy it. Said before any table is cut.
std::string choiceProblem(const x12::SegmentTable& table, std::optional<std::size_t> interchange,
                          std::optional<std::size_t> set, bool merge);

// One pass: the table cut for it, the heading that names it and how it was reached.
struct OfferedPass {
  x12::SegmentTable table;
  std::string heading;
  LoadFlow::Pass kind;
};

using PassMaker = std::function<OfferedPass(std::size_t)>;
// Runs passes 0 .. count - 1 of one stretch, made by `makePass` (from any thread).
using PassStretch = std::function<void(std::size_t count, const PassMaker& makePass)>;

// Every pass of a file of several interchanges or sets, in the order the load flow offers them:
// each interchange (or each of its sets when it holds several), else each set. The passes of one
// stretch borrow their texts from a table that lives until `run` returns.
void forEachOfferedPass(const x12::SegmentTable& table, const PassStretch& run);

}  // namespace vellumar::app
