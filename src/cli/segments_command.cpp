#include "cli/segments_command.h"

#include "cli/output.h"

namespace vellumar::cli {

int printSegments(const x12::SegmentTable&, int, bool) {
  printError("segments: not available yet");
  return kFailure;
}

}  // namespace vellumar::cli
