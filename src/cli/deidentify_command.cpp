/*
 * Turns one input file into a de-identified output and the result into an exit code. The output
 * path is settled first; HL7 input then goes to its own command, while the rest runs through
 * app::deidentifyTo, with a CliPort built from the given answers.
 */
#include <string>

#include "app/deidentify_flow.h"
#include "cli/cli_port.h"
#include "cli/commands.h"
#include "cli/hl7_deidentify_command.h"
#include "cli/input_file.h"
#include "cli/output.h"

namespace vellumar::cli {

int runDeidentifyCommand(const CommandOptions& options, const Services& services) {
  if (!checkReadableFile(options.file)) return kFailure;
  const std::string output =
      options.output.empty() ? app::defaultDeidentifiedPath(options.file) : options.output;
  // Decided from the input's path before the port exists, so HL7 input never reaches the outcome
  // switch below.
  if (app::deidentifiesAsHl7(options.file)) return runHl7Deidentify(options, services, output);
  CliPort port(options.answers, services);
  app::DeidentifyRun run;
  try {
    run = app::deidentifyTo(port, options.file, output, options.strict);
  } catch (const MissingAnswer&) {
    // The replace question, unanswered without --yes.
    printError(output + ": exists; use --yes to replace it");
    return kUsage;
  }
  switch (run.outcome) {
    case app::DeidentifyOutcome::Written:
      // A warning goes out through printError, but the exit code stays kSuccess because the output
      // was written.
      if (!run.warning.empty()) printError("warning: " + run.warning);
      return kSuccess;
    case app::DeidentifyOutcome::NotX12:
      printError(run.error);
      return kNotX12;
    case app::DeidentifyOutcome::SameFile:
      printError(run.error);
      return kUsage;
    case app::DeidentifyOutcome::NotReplaced:
      printError(output + ": exists; use --yes to replace it");
      return kUsage;
    default:
      printError(run.error.empty() ? output + ": not written" : run.error);
      return kFailure;
  }
}

}  // namespace vellumar::cli
