#include "cli/remittance_commands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/item_extract.h"
#include "app/remittance_detail_presenter.h"
#include "app/remittance_listing_presenter.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "shell/safe_file.h"

namespace vellumar::cli {
namespace {

// The 835 commands read remittances; any other set is a usage error that names the set.
bool isRemittanceSet(const std::string& file, const app::ViewerContext& context,
                     std::string_view command) {
  // A prefix test, so whatever follows "835" in the set type does not matter.
  if (context.setType.starts_with("835")) return true;
  printError(file + ": holds a " + context.setType + " set; " + std::string(command) +
             " reads the remittances of an 835");
  return false;
}

// Remittance `item` of the chosen table, or a usage error giving the range; `atLeastOne` lets a
// table without remittances open its first, as the listing's Select does.
bool isRemittanceInRange(const std::string& file, ChosenTable& chosen, x12::ItemNumber item,
                         bool atLeastOne) {
  std::size_t remittances = chosen.viewer.itemCount ? chosen.viewer.itemCount(chosen.context) : 0;
  if (atLeastOne) remittances = std::max<std::size_t>(remittances, 1);
  if (item.get() <= remittances) return true;
  printError(file + ": there is no remittance " + std::to_string(item.get()) +
             " (the table holds " + std::to_string(remittances) + "; numbers run from 1)");
  return false;
}

}  // namespace

int runEobCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        if (!isRemittanceSet(options.file, chosen.context, "eob") ||
            !isRemittanceInRange(options.file, chosen, options.itemNumber(), true)) {
          return kUsage;
        }
        auto eob = app::standaloneRemittanceEob(chosen.context, options.itemNumber());
        if (!options.answers.printTo.empty()) {
          eob->printCurrent();
          return kSuccess;
        }
        if (options.json) {
          std::vector<std::string> lines;
          for (std::size_t k = 1; k <= eob->lineCount(); ++k) lines.push_back(eob->line(k));
          nlohmann::ordered_json object{{"item", options.item}, {"lines", lines}};
          out << dumpJson(std::move(object)) << '\n';
        } else {
          for (std::size_t k = 1; k <= eob->lineCount(); ++k) out << eob->line(k) << '\n';
        }
        return kSuccess;
      });
  return out.flush() ? code : kFailure;
}

int runPrintAllCommand(const CommandOptions& options, const Services& services) {
  return runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        if (!isRemittanceSet(options.file, chosen.context, "print-all")) {
          return kUsage;
        }
        const int pages = app::printAllRemittances(chosen.context, options.kind == "eob");
        // No page means no file: say so rather than succeed without output.
        if (pages == 0 && !chosen.port.printFailed()) {
          printError(options.file + ": holds no remittance to print; " + options.answers.printTo +
                     " was not written");
          return kFailure;
        }
        return kSuccess;
      });
}

int writeRemittanceExtract(const CommandOptions& options, ChosenTable& chosen) {
  const x12::SegmentTable& table = chosen.context.table;
  if (!isRemittanceInRange(options.file, chosen, options.itemNumber(), false)) {
    return kUsage;
  }
  // Replacing the file being read would lose every other remittance of it.
  if (shell::sameFile(options.output, options.file)) {
    printError(options.output + ": is the file being read; choose another output file");
    return kUsage;
  }
  // Without --yes the port's replace-file question ends the command, naming the flag.
  const app::RemittanceExtractWrite written =
      app::writeRemittanceExtract(chosen.port, table, options.itemNumber(), options.output);
  if (written.outcome == app::ExtractOutcome::Declined) return kUsage;
  if (written.outcome == app::ExtractOutcome::Failed) {
    printError(written.failure);
    return kFailure;
  }
  return kSuccess;
}

}  // namespace vellumar::cli
