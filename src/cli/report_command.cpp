// `report`: the remittance listing's Format on the command line, the format named by a flag.
#include <string>

#include "app/report_writer.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/output_target.h"

namespace vellumar::cli {
namespace {

// The match is exact and case counts. A name other than these three, the empty one included, gives
// Text, so no error can come from here.
output::ReportFormat reportFormat(const std::string& name) {
  if (name == "html") return output::ReportFormat::Html;
  if (name == "rtf") return output::ReportFormat::Rtf;
  if (name == "pdf") return output::ReportFormat::Pdf;
  return output::ReportFormat::Text;
}

}  // namespace

// The output path is checked before the load, so a refused path ends the command without reading
// the file.
int runReportCommand(const CommandOptions& options, const Services& services) {
  if (const int refused = checkOutputTarget(options.output, {options.file}, options.answers.yes)) {
    return refused;
  }
  return runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        app::writeReportAs(chosen.port, chosen.context.table, chosen.context.app.dateFormat,
                           reportFormat(options.format), options.output, nullptr);
        // The outcome of the writing is taken from the port, not from a return value, so this must
        // be asked after writeReportAs has run.
        return chosen.port.reportedError() ? kFailure : kSuccess;
      });
}

}  // namespace vellumar::cli
