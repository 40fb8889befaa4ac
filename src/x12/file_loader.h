#pragma once
// Opening an X12 file into a segment table: the checks of the load flow that need no questions,
// with a clear status for every input that cannot be read.

#include <cstdint>
#include <string>

#include "shell/progress.h"
#include "shell/regular_file.h"
#include "x12/delimiters.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

enum class LoadStatus {
  Loaded,
  Missing,   // no such file, or it cannot be opened
  NotAFile,  // a directory or another kind of entry
  Empty,
  Utf16,          // text saved as UTF-16: the delimiters cannot be read bytewise
  NotStandard,    // does not begin with "ISA" (reading from a later ISA needs the person's consent)
  NoInterchange,  // no "ISA" anywhere
  TooShort,       // cannot hold the 106-byte interchange header
  NoSegments,     // no segment terminator after the header
  Cancelled,
  TooLarge,  // a single segment beyond 4 GiB
};

// How the bytes come into memory: mapped (the usual, and fastest) or read into a buffer; both give
// the same table.
enum class FileAccess { Map, Read };

struct LoadOptions {
  // Read from the first "ISA" found when the file does not begin with one (the answers "Yes,
  // continue" and "No, not in an editor" to the load flow's two questions).
  bool fromFirstIsa = false;
  shell::Progress* progress = nullptr;  // opened and closed by the loader when given
  FileAccess access = FileAccess::Map;
};

struct LoadedFile {
  LoadStatus status = LoadStatus::Missing;
  std::string message;  // for every status but Loaded: one line naming the file
  std::string warning;  // a note on a readable but irregular header
  SegmentTable table;
  Delimiters delimiters;
  std::uint64_t isaOffset = 0;
};

// Every check and the read go to the one open file: what is loaded is the file that was opened,
// even when its path is renamed over meanwhile. A file that did not open gives Missing or
// NotAFile with its reason.
LoadedFile loadX12File(const shell::ReadOnlyFile& file, const LoadOptions& options = {});
LoadedFile loadX12File(const std::string& path, const LoadOptions& options = {});

// Whether a status means the input is not X12 at all (exit code 3 on the command line).
bool isNotX12(LoadStatus status);

}  // namespace vellumar::x12
