/*
 * Prints one item's detail from a single chosen table, as plain lines, as a JSON object or through
 * the detail's own print. The set type must have a detail and the item number must be in range
 * before the detail is built.
 */
#include <nlohmann/json.hpp>

#include <memory>

#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"

namespace vellumar::cli {

int runDetailCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        const app::ViewerEntry& viewer = chosen.viewer;
        if (!viewer.detail) {
          printError(options.file + ": " + chosen.context.setType +
                     " sets have no detail; use view");
          return kUsage;
        }
        // With no items the window still opens the first line's detail, as Select does.
        const std::size_t items = std::max<std::size_t>(viewer.itemCount(chosen.context), 1);
        if (!options.itemNumber().within(items)) {
          printError(options.file + ": there is no " + viewer.itemName + " " +
                     std::to_string(options.item) + " (the table holds " + std::to_string(items) +
                     "; numbers run from 1)");
          return kUsage;
        }
        // A negative view counts as 0 here and in the JSON below, so view -1 opens and reports
        // view 0.
        auto detail =
            viewer.detail(chosen.context, options.itemNumber(), std::max(options.view, 0));
        // Printing returns early, so options.json has no effect once printTo is set.
        if (!options.answers.printTo.empty()) {
          detail->printCurrent();
          return kSuccess;
        }
        if (options.json) {
          std::vector<std::string> lines;
          // Lines are numbered from 1 up to and including lineCount(); a detail without lines
          // gives an empty JSON array.
          for (std::size_t k = 1; k <= detail->lineCount(); ++k) {
            lines.push_back(jsonText(detail->line(k)));
          }
          nlohmann::ordered_json object{
              {"item", options.item}, {"view", std::max(options.view, 0)}, {"lines", lines}};
          out << dumpJson(object) << '\n';
        } else {
          for (std::size_t k = 1; k <= detail->lineCount(); ++k) out << detail->line(k) << '\n';
        }
        return kSuccess;
      });
  // A failed flush replaces whatever code the lambda led to, kSuccess included.
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
