#pragma once
// A file's bytes mapped copy-on-write, so the table is built on them where they lie; a file that
// shrinks while mapped reads as zero bytes past its new end instead of stopping the program, and
// is remembered, so that the work on it can be failed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/regular_file.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

// The whole file mapped privately (changes stay in this process) with its pages loaded; nullptr
// when it cannot be mapped, and the caller reads it instead. The open file is mapped, whatever
// its path names by now; the mapping keeps a descriptor of its own to see the file's size again.
std::shared_ptr<TextStore> mapWholeFile(const shell::ReadOnlyFile& file);
std::shared_ptr<TextStore> mapWholeFile(const std::string& path);

// How many times a mapped file was found cut short since the program started.
std::uint64_t shrunkMappingsSeen();

// Whether the file mapped at `data` (a store's bytes from mapWholeFile) is now shorter than when
// it was mapped, or was read past its new end: what was read from it is not the file.
bool mappedFileWasCutShort(const char* data);

// Every file found cut short while mapped since the program started, each named once: those
// still mapped are looked at now, those released were looked at then.
std::vector<std::string> filesCutShortWhileMapped();

}  // namespace vellumar::x12
