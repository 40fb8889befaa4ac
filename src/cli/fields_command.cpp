// `fields`: the field selection's Print, Totals and Fields on the command line, the field list
// read from a map file (--map) or chosen as the dialog chooses it in the current folder.
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/field_selection_presenter.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/output_target.h"
#include "output/print_clock.h"
#include "shell/regular_file.h"

namespace vellumar::cli {
namespace {

namespace fs = std::filesystem;

bool endsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t k = 0; k < end.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + k])) != end[k]) {
      return false;
    }
  }
  return true;
}

// The list of a map file named on the command line: CSV by its extension, XML otherwise.
std::optional<output::FieldList> readMapFile(const std::string& path) {
  std::ifstream in;
  if (shell::regularFileProblem(path).empty()) in.open(path, std::ios::binary);
  if (!in) {
    printError(path + ": the map file cannot be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return endsWithNoCase(path, ".csv") ? output::parseCsvMap(text.str())
                                      : output::parseXmlMap(text.str());
}

output::FieldPrintKind printKind(const std::string& kind) {
  if (kind == "totals") return output::FieldPrintKind::Totals;
  if (kind == "fields") return output::FieldPrintKind::Fields;
  return output::FieldPrintKind::Print;
}

}  // namespace

int runFieldsCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        const x12::SegmentTable& table = chosen.context.table;
        const std::string& type = chosen.context.setType;
        output::FieldList fields;
        if (!options.mapFile.empty()) {
          auto read = readMapFile(options.mapFile);
          if (!read) return static_cast<int>(kFailure);
          fields = std::move(*read);
        } else {
          const std::string claimType = type.starts_with("837") ? app::firstClaimType(table) : "";
          // The map read from the current folder is as much an input as one named by --map.
          if (!options.answers.printTo.empty()) {
            if (const int refused = checkOutputTarget(
                    options.answers.printTo,
                    {output::csvMapName(type, claimType), output::xmlMapName(type, claimType)},
                    true)) {
              return refused;
            }
          }
          std::error_code error;
          fields = output::chooseFieldList(fs::current_path(error), type, claimType, false).names;
        }
        const output::ListingPrintJob job =
            output::fieldSelectListing(table, x12::ItemNumbering::Set, type, fields,
                                       output::availableFields(type), printKind(options.kind));
        if (!options.answers.printTo.empty()) {
          const output::SystemPrintClock clock(chosen.context.app.dateFormat);
          const output::PrintResult result = output::printListing(chosen.port, job, clock);
          if (result.status == output::PrintStatus::NothingToPrint) {
            printError(options.file + ": the " + type + " set has no field listing; " +
                       options.answers.printTo + " was not written");
            return static_cast<int>(kFailure);
          }
          return chosen.port.printFailed() ? static_cast<int>(kFailure)
                                           : static_cast<int>(kSuccess);
        }
        if (options.json) {
          nlohmann::ordered_json object{
              {"title", job.title}, {"fields", fields}, {"lines", job.lines}};
          out << dumpJson(std::move(object)) << '\n';
        } else {
          for (const std::string& line : job.lines) out << line << '\n';
        }
        return static_cast<int>(kSuccess);
      });
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
