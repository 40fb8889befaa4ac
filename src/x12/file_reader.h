#pragma once
// Reading a whole file into one buffer, and counting its segment terminators.

#include <cstdint>
#include <memory>
#include <string>

#include "shell/regular_file.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

// CTL39400AY: the file's bytes, read in blocks of 1,000,000 bytes. A missing file gives an empty
// store; a read error is traced and the bytes read so far are kept. The open file is read from
// its start, whatever its path names by now.
std::shared_ptr<TextStore> readWholeFile(const shell::ReadOnlyFile& file);
std::shared_ptr<TextStore> readWholeFile(const std::string& path);

// CTL39400I: the number of bytes equal to the terminator from `offset` on: the table's row count.
std::uint64_t countSegmentTerminators(const char* bytes, std::uint64_t size, char terminator);
// The same count, on two threads from a few megabytes on.
std::uint64_t countSegmentTerminatorsInParallel(const char* bytes, std::uint64_t size,
                                                char terminator);

}  // namespace vellumar::x12
