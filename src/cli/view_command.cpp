#include <nlohmann/json.hpp>

#include <memory>

#include "app/lines_presenter.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/lines_output.h"
#include "cli/output.h"

namespace vellumar::cli {

int runViewCommand(const CommandOptions& options, const Services& services) {
  // One PDF holds one listing: printing needs a single table.
  const Scope scope = options.answers.printTo.empty() ? Scope::EveryPass : Scope::OneTable;
  return runOnChosenTables(
      options.file, options.answers, services, scope, [&](ChosenTable& chosen) -> int {
        std::unique_ptr<app::LinesPresenter> listing = chosen.viewer.listing(chosen.context);
        if (!options.answers.printTo.empty()) {
          // A listing without Print writes nothing, which must not pass for a printed PDF.
          if (!listing->printCurrent()) {
            printError(options.file + ": the " + chosen.viewer.name + " has no Print");
            return kUsage;
          }
          return kSuccess;
        }
        writeLines(chosen.out, *listing, chosen.heading, options.json);
        return kSuccess;
      });
}

}  // namespace vellumar::cli
