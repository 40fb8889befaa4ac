#include "cli/acknowledgement.h"

#include <filesystem>

#include "claims837/acknowledgement_marking.h"
#include "cli/output.h"

namespace vellumar::cli {

int markWithAcknowledgement(const std::string& acknowledgementPath, x12::SegmentTable& table,
                            std::string* summary) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(acknowledgementPath, error)) {
    printError(acknowledgementPath + ": no such file");
    return kFailure;
  }
  const claims837::AcknowledgementLoad loaded =
      claims837::loadAcknowledgement(acknowledgementPath, table);
  if (!loaded.read) {
    printError(acknowledgementPath + ": cannot be read as a 997/999 acknowledgement");
    return kNotX12;
  }
  if (!loaded.matched) {
    printError(acknowledgementPath + ": answers another batch; nothing was marked");
    return kFailure;
  }
  if (summary != nullptr) *summary = loaded.summary;
  return kSuccess;
}

}  // namespace vellumar::cli
