#pragma once
// Builds the segment table from a file's bytes in one pass, then numbers its items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/progress.h"
#include "x12/delimiters.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

struct BuildResult {
  SegmentTable table;
  bool cancelled = false;
};

// From this many bytes on, the build splits them between threads.
inline constexpr std::uint64_t kParallelBuildBytes = std::uint64_t{8} << 20;

// The terminators from the start offset on, counted once for the build: where it splits the bytes
// between its threads (each part after the first begins just after a terminator), and how many
// of them lie before each such point.
struct RowCount {
  std::uint64_t rows = 0;
  std::vector<std::uint64_t> splits;      // none: not split
  std::vector<std::uint64_t> rowsBefore;  // one for each split
};
// `parts` 0 leaves the number of parts to the bytes and the machine's threads; `parallelFrom` and
// `parts` are there for tests, to split small inputs too.
RowCount countRows(const TextStore& bytes, std::uint64_t startOffset, char terminator,
                   std::uint64_t parallelFrom = kParallelBuildBytes, unsigned parts = 0);

// The build with the count made beforehand (countRows with the same store and start).
BuildResult buildSegmentTable(std::shared_ptr<TextStore> bytes, std::uint64_t startOffset,
                              const RowCount& count, const Delimiters& delimiters,
                              shell::Progress& progress);

// CTL39400B with CTL39400D: fills a table from `bytes` (the whole file), reading from
// `startOffset` (the ISA's offset). The bytes are normalised in place (line breaks dropped, commas
// stored as blanks) and become the table's text buffer. `rowCount` is the number of terminators
// from startOffset on. The progress is opened by the caller and moved as the bytes are read.
// `parallelFrom` and `parts` are there for tests, as for countRows.
BuildResult buildSegmentTable(std::shared_ptr<TextStore> bytes, std::uint64_t startOffset,
                              std::uint64_t rowCount, const Delimiters& delimiters,
                              shell::Progress& progress,
                              std::uint64_t parallelFrom = kParallelBuildBytes, unsigned parts = 0);

// The same table built a byte at a time, exactly as the rules are written; the fast build is
// checked against it, and it serves delimiter sets the fast build does not handle.
SegmentTable buildSegmentTableByteByByte(std::shared_ptr<TextStore> bytes,
                                         std::uint64_t startOffset, std::uint64_t rowCount,
                                         const Delimiters& delimiters);

// Convenience for tests and small inputs: build from text, numbering included.
SegmentTable buildSegmentTableFromText(std::string_view bytes, const Delimiters& delimiters,
                                       std::uint64_t startOffset = 0);

}  // namespace vellumar::x12
