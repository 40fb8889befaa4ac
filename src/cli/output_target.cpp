/*
 * Refuses output paths with a printed reason and the usage code. The clash with an input is tested
 * before the existing-file test, so agreeing to a replacement does not permit writing over a
 * listed input.
 */
#include "cli/output_target.h"

#include "cli/output.h"
#include "shell/safe_file.h"
#include "shell/settings_file.h"

namespace vellumar::cli {

int checkOutputTarget(const std::string& output, std::initializer_list<std::string> inputs,
                      bool replaceExisting) {
  for (const std::string& input : inputs) {
    // Empty names are skipped, so callers can pass options that were not given.
    if (!input.empty() && shell::sameFile(output, input)) {
      printError(output + ": names the file " + input +
                 ", which this command reads; choose another file to write");
      return kUsage;
    }
  }
  if (!replaceExisting && shell::wouldReplaceFile(output)) {
    printError(output + ": already exists; add --yes to replace it");
    return kUsage;
  }
  return kSuccess;
}

int checkOutputsAgainstInputs(const CommandOptions& options) {
  const std::string settings = shell::settingsFilePath().string();
  for (const std::string* output : {&options.output, &options.answers.printTo}) {
    if (output->empty()) continue;
    // Passing true leaves only the comparison with inputs; a nonzero code ends the loop at the
    // first refusal.
    if (const int refused = checkOutputTarget(
            *output, {options.file, options.acknowledgement, options.mapFile, settings}, true)) {
      return refused;
    }
  }
  return kSuccess;
}

}  // namespace vellumar::cli
