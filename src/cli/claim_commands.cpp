#include "cli/claim_commands.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "claims837/claim_detail.h"
#include "claims837/claim_field_context.h"
#include "claims837/claim_groups.h"
#include "claims837/claim_listing.h"
#include "claims837/claims_listing_presenter.h"
#include "claims837/single_item_extract.h"
#include "cli/output.h"
#include "cli/pdf_listing.h"
#include "shell/settings_file.h"
#include "x12/item_numbering.h"
#include "x12/table_search.h"

namespace vellumar::cli {
namespace {

constexpr const char* kListingTitle = "X12 837 Claim Data";

ListingText textOf(const claims837::ClaimListing& listing) {
  ListingText text;
  for (std::size_t k = 1; k <= listing.lines.size(); ++k) {
    text.lines.push_back(claims837::displayText(listing.lines, k));
  }
  if (!listing.summary.empty()) text.summary.push_back(listing.summary);
  return text;
}

int printListingText(const ListingText& text, bool json) {
  Output out;
  if (json) {
    nlohmann::ordered_json object{{"lines", text.lines}, {"summary", text.summary}};
    out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    for (const auto& line : text.lines) out << line << '\n';
    for (const auto& line : text.summary) out << line << '\n';
  }
  return out.flush() ? kSuccess : kFailure;
}

// The commands below read claim groups: refuse other set types with a clear line.
bool isClaimsTable(const x12::SegmentTable& table, const std::string& file) {
  const std::string setType = x12::findInBlock(table, 1, x12::EnvelopeValue::SetType, "ST");
  if (setType.rfind("837", 0) == 0) return true;
  printError(file + ": holds a " + (setType.empty() ? std::string("non-X12") : setType) +
             " set, not an 837");
  return false;
}

}  // namespace

ListingText claimsListingText(const x12::SegmentTable& table) {
  return textOf(claims837::claimListingOf(table, shell::configuredFieldListsIn(),
                                          shell::userDefinedFieldsIn()));
}

int printClaimsListing(const x12::SegmentTable& table, const std::string& path,
                       const Services& services) {
  const auto listing = claims837::claimListingOf(table, shell::configuredFieldListsIn(),
                                                 shell::userDefinedFieldsIn());
  output::ListingPrintJob job;
  job.lines = listing.lines;
  job.lineCount = static_cast<std::size_t>(listing.groupCount);
  job.title = kListingTitle;
  return printListingToPdf(job, path, services);
}

int runDetail(const DetailOptions& options, const Services& services) {
  LoadedSelection loaded = loadAndSelect(options.file, options.selection);
  if (loaded.exitCode != kSuccess) return loaded.exitCode;
  if (!isClaimsTable(loaded.table, options.file)) return kNotX12;
  const int groups = claims837::claimGroupCount(loaded.table);
  if (options.group > groups) {
    printError(options.file + ": there is no claim group " + std::to_string(options.group) +
               " (the table holds " + std::to_string(groups) + ")");
    return kUsage;
  }
  claims837::ClaimFieldContext context(loaded.table, shell::userDefinedFieldsIn());
  const auto lines = claims837::claimDetailLines(context, options.group,
                                                 static_cast<claims837::DetailView>(options.view));
  if (!options.printTo.empty()) {
    output::ListingPrintJob job;
    job.lines = lines;
    job.title = kListingTitle;
    return printListingToPdf(job, options.printTo, services);
  }
  Output out;
  if (options.json) {
    nlohmann::ordered_json object{{"group", options.group}, {"view", options.view}, {"lines", lines}};
    out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    for (const auto& line : lines) out << line << '\n';
  }
  return out.flush() ? kSuccess : kFailure;
}

int runAck(const AckOptions& options) {
  LoadedSelection loaded = loadAndSelect(options.file, options.selection);
  if (loaded.exitCode != kSuccess) return loaded.exitCode;
  if (!isClaimsTable(loaded.table, options.file)) return kNotX12;
  std::error_code error;
  if (!std::filesystem::is_regular_file(options.acknowledgement, error)) {
    printError(options.acknowledgement + ": no such file");
    return kFailure;
  }
  const auto listing = claims837::acknowledgedClaimListing(loaded.table, options.acknowledgement,
                                                           shell::userDefinedFieldsIn());
  return printListingText(textOf(listing), options.json);
}

int runExtract(const ExtractOptions& options) {
  LoadedSelection loaded = loadAndSelect(options.file, options.selection);
  if (loaded.exitCode != kSuccess) return loaded.exitCode;
  // Numbered through the file, so an item number names one item even across sets.
  const auto index = x12::itemStartIndex(loaded.table, x12::ItemNumbering::File);
  const bool hasItems = !loaded.table.empty() && loaded.table.itemInFile(index.front()) == 1u;
  const std::size_t items = hasItems ? index.size() : 0;
  if (options.item < 1 || static_cast<std::size_t>(options.item) > items) {
    printError(options.file + ": there is no item " + std::to_string(options.item) + " (the " +
               (options.selection.set || options.selection.interchange ? "table" : "file") +
               " holds " + std::to_string(items) + ")");
    return kUsage;
  }
  const std::string text = claims837::singleItemExtract(loaded.table, index, options.item,
                                                        x12::ItemNumbering::File);
  if (!claims837::writeSingleItemExtract(options.output, text)) {
    printError(options.output + ": cannot be written");
    return kFailure;
  }
  return kSuccess;
}

}  // namespace vellumar::cli
