#pragma once
// The load flow's choices as flags: which interchange and set a command works on, or the merged
// sets, giving exactly the table the chosen viewer would receive.

#include <cstddef>
#include <optional>
#include <string>

#include "x12/file_loader.h"
#include "x12/segment_table.h"

namespace vellumar::cli {

struct SelectionFlags {
  std::optional<std::size_t> interchange;
  std::optional<std::size_t> set;
  bool merge = false;
  bool nonStandard = false;
};

struct SelectedTable {
  x12::SegmentTable table;
  std::string error;  // a one-line reason when the choice names nothing in the file
};

// Takes the whole table by value: without a choice it is passed on, not copied.
SelectedTable selectTable(x12::SegmentTable whole, const SelectionFlags& flags);

// Loads the file and applies the flags; prints the error and returns the exit code on failure.
struct LoadedSelection {
  int exitCode = 0;
  x12::LoadedFile file;
  x12::SegmentTable table;
};
LoadedSelection loadAndSelect(const std::string& path, const SelectionFlags& flags);

}  // namespace vellumar::cli
