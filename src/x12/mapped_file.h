#pragma once
// A file's bytes mapped copy-on-write, so the table is built on them where they lie; a file that
// shrinks while mapped reads as zero bytes past its new end instead of stopping the program.

#include <cstdint>
#include <memory>
#include <string>

#include "x12/segment_table.h"

namespace vellumar::x12 {

// The whole file mapped privately (changes stay in this process) with its pages loaded; nullptr
// when it cannot be mapped, and the caller reads it instead.
std::shared_ptr<TextStore> mapWholeFile(const std::string& path);

// How many times a mapped file was found cut short since the program started.
std::uint64_t shrunkMappingsSeen();

}  // namespace vellumar::x12
