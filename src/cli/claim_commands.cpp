/*
 * Runs two commands that each work on a single table: one marks an 837's claims from an
 * acknowledgement and prints the listing, the other writes one item to a file. Both pass a
 * callback to the load flow with Scope::OneTable, so a file of several tables needs a choice
 * before the callback runs.
 */
#include <nlohmann/json.hpp>

#include <memory>

#include "app/claims_listing_presenter.h"
#include "app/item_extract.h"
#include "cli/acknowledgement.h"
#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/output_target.h"
#include "cli/remittance_commands.h"

namespace vellumar::cli {

int runAckCommand(const CommandOptions& options, const Services& services) {
  Output out;
  const int code = runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable,
      [&](ChosenTable& chosen) -> int {
        app::ViewerContext& context = chosen.context;
        if (!context.setType.starts_with("837")) {
          printError(options.file + ": holds a " + context.setType +
                     " set; ack marks the claims of an 837");
          return kUsage;
        }
        // The file's own table goes along because a merged one no longer holds the sets as they
        // were; FileTable::Read below keeps that copy.
        const app::AcknowledgedClaimListing listing =
            app::acknowledgedClaimListing(context, chosen.whole, options.acknowledgement);
        if (const int marked = reportMarking(listing.marking); marked != kSuccess) return marked;
        const std::vector<std::string>& lines = listing.lines;
        const std::string& summary = listing.marking.summary;
        if (options.json) {
          nlohmann::ordered_json object{{"lines", jsonTexts(lines)},
                                        {"summary", {jsonText(summary)}}};
          out << dumpJson(object) << '\n';
        } else {
          for (const auto& line : lines) out << line << '\n';
          out << summary << '\n';
        }
        return kSuccess;
      },
      FileTable::Read);
  // A failed flush overrides the command's code, so lost output is not reported as success.
  return out.flush() ? code : kFailure;
}

int runExtractCommand(const CommandOptions& options, const Services& services) {
  // Checked before loading, so a refused target ends the command with nothing read or written.
  if (const int refused = checkOutputTarget(options.output, {options.file}, options.answers.yes)) {
    return refused;
  }
  return runOnChosenTables(
      options.file, options.answers, services, Scope::OneTable, [&](ChosenTable& chosen) -> int {
        if (chosen.context.setType.starts_with("835"))
          return writeRemittanceExtract(options, chosen);
        // Replacing was settled above; a file that appears meanwhile is still not replaced.
        const app::ClaimExtractWrite written = app::writeClaimExtract(
            chosen.context.table, options.itemNumber(), options.output,
            options.answers.yes ? shell::ReplaceExisting::Yes : shell::ReplaceExisting::No);
        // Asking for item 9 of a table of 4 is a usage error, kept apart from a failed write,
        // which returns kFailure.
        if (written.noSuchItem) {
          printError(options.file + ": there is no item " + std::to_string(options.item) +
                     " (the table holds " + std::to_string(written.itemCount) +
                     "; numbers run from 1)");
          return kUsage;
        }
        if (!written.failure.empty()) {
          printError(written.failure);
          return kFailure;
        }
        return kSuccess;
      });
}

}  // namespace vellumar::cli
