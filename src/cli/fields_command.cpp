// `fields`: the field selection's Print, Totals and Fields on the command line, the field list
// read from a map file (--map) or chosen as the dialog chooses it in the current folder.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/field_listing.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/output_target.h"

namespace vellumar::cli {

int runFieldsCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        const std::string& type = chosen.context.setType;
        output::FieldList fields;
        if (!options.mapFile.empty()) {
          auto read = app::readMapFile(options.mapFile);
          if (!read) {
            printError(options.mapFile + ": the map file cannot be read");
            return kFailure;
          }
          fields = std::move(*read);
        } else {
          // The map read from the current folder is as much an input as one named by --map.
          if (!options.answers.printTo.empty()) {
            const std::vector<std::string> maps = app::currentFolderMapNames(chosen.context);
            if (const int refused =
                    checkOutputTarget(options.answers.printTo, {maps[0], maps[1]}, true)) {
              return refused;
            }
          }
          fields = app::currentFolderFieldList(chosen.context);
        }
        const output::ListingPrintJob job =
            app::fieldListing(chosen.context, fields, app::fieldPrintKind(options.kind));
        if (!options.answers.printTo.empty()) {
          const output::PrintResult result = app::printFieldListing(chosen.context, job);
          if (result.status == output::PrintStatus::NothingToPrint) {
            printError(options.file + ": the " + type + " set has no field listing; " +
                       options.answers.printTo + " was not written");
            return kFailure;
          }
          return chosen.port.printFailed() ? kFailure : kSuccess;
        }
        if (options.json) {
          nlohmann::ordered_json object{
              {"title", job.title}, {"fields", fields}, {"lines", job.lines}};
          out << dumpJson(std::move(object)) << '\n';
        } else {
          for (const std::string& line : job.lines) out << line << '\n';
        }
        return kSuccess;
      });
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
