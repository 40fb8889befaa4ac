#include "app/files_cut_short.h"

#include "x12/mapped_file.h"

namespace vellumar::app {

std::vector<std::string> filesCutShortWhileRead() {
  // Only a mapping can see the file shrink under it; a file read into memory is whole or short
  // at once, and its reader says so then.
  return x12::filesCutShortWhileMapped();
}

}  // namespace vellumar::app
