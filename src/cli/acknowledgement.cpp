#include "cli/acknowledgement.h"

#include <filesystem>

#include "claims837/acknowledgement_marking.h"
#include "cli/output.h"
#include "shell/regular_file.h"

namespace vellumar::cli {

int markWithAcknowledgement(const std::string& acknowledgementPath, x12::SegmentTable& table,
                            const x12::SegmentTable& whole, std::string* summary) {
  std::error_code error;
  if (!std::filesystem::exists(acknowledgementPath, error)) {
    printError(acknowledgementPath + ": no such file");
    return kFailure;
  }
  if (const std::string problem = shell::regularFileProblem(acknowledgementPath);
      !problem.empty()) {
    printError(acknowledgementPath + ": " + problem);
    return kFailure;
  }
  claims837::AcknowledgementLoad loaded =
      claims837::loadAcknowledgement(acknowledgementPath, table, whole);
  switch (loaded.status) {
    case claims837::AcknowledgementStatus::Marked:
      break;
    case claims837::AcknowledgementStatus::Unreadable:
      printError(loaded.message);
      return kNotX12;
    case claims837::AcknowledgementStatus::NotAcknowledgement:
    case claims837::AcknowledgementStatus::OtherBatch:
    case claims837::AcknowledgementStatus::NoFile:
      printError(loaded.message + "; nothing was marked");
      return kFailure;
  }
  for (const std::string& set : loaded.setsNotFound) {
    printError("warning: " + acknowledgementPath + ": set " + set +
               " that it answers is not in this file; its errors are not marked");
  }
  if (summary != nullptr) *summary = std::move(loaded.summary);
  return kSuccess;
}

}  // namespace vellumar::cli
