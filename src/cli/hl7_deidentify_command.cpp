/*
 * Makes the masked copy through deidentifyHl7To and maps what came of it to an exit code: a
 * written copy puts its report on stdout, and the other outcomes print an error line instead.
 */
#include "cli/hl7_deidentify_command.h"

#include "app/hl7_deidentify_flow.h"
#include "cli/cli_port.h"
#include "cli/output.h"

namespace vellumar::cli {

int runHl7Deidentify(const CommandOptions& options, const Services& services,
                     const std::string& output) {
  CliPort port(options.answers, services);
  app::Hl7DeidentifyRun copy;
  try {
    copy = app::deidentifyHl7To(port, options.file, output, options.strict);
  } catch (const MissingAnswer&) {
    printError(output + ": exists; use --yes to replace it");
    return kUsage;
  }
  switch (copy.run.outcome) {
    case app::DeidentifyOutcome::Written: {
      // The copy exists by now, yet a report that cannot be flushed to stdout still ends in
      // kFailure.
      Output out;
      for (const std::string& line : copy.report) out << line << '\n';
      return out.flush() ? kSuccess : kFailure;
    }
    case app::DeidentifyOutcome::SameFile:
      printError(copy.run.error);
      return kUsage;
    case app::DeidentifyOutcome::NotReplaced:
      printError(output + ": exists; use --yes to replace it");
      return kUsage;
    default:
      printError(copy.run.error.empty() ? output + ": not written" : copy.run.error);
      return kFailure;
  }
}

}  // namespace vellumar::cli
