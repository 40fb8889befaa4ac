/*
 * Builds and prints the field-select listing straight from a viewer context. The field list comes
 * either from a named map file or from the current folder, fieldListing joins it with the fields
 * available for the set type, and printFieldListing sends the finished job to the context's port.
 * The claim type is worked out for 837 sets and is empty for the others; the map names and the
 * choice of list both use it, so they agree on the same map.
 */
#include "app/field_listing.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/field_selection_presenter.h"
#include "output/print_clock.h"
#include "shell/regular_file.h"

namespace vellumar::app {
namespace {

// Only `text` is lowered, so `end` must be given in lower case: "MAP.CSV" ends with ".csv", but
// nothing ends with ".CSV".
bool endsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t k = 0; k < end.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + k])) != end[k]) {
      return false;
    }
  }
  return true;
}

std::string claimTypeOf(const ViewerContext& context) {
  return context.setType.starts_with("837") ? firstClaimType(context.table) : "";
}

}  // namespace

std::optional<output::FieldList> readMapFile(const std::string& path) {
  // A stream never opened does not count as failed, so a file that is not there says so here.
  if (!shell::regularFileProblem(path).empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  // An empty file sets the fail bit of `text`, yet str() still returns an empty string, which goes
  // to the parser like any other content.
  text << in.rdbuf();
  return endsWithNoCase(path, ".csv") ? output::parseCsvMap(text.str())
                                      : output::parseXmlMap(text.str());
}

std::vector<std::string> currentFolderMapNames(const ViewerContext& context) {
  const std::string claimType = claimTypeOf(context);
  return {output::csvMapName(context.setType, claimType),
          output::xmlMapName(context.setType, claimType)};
}

output::FieldList currentFolderFieldList(const ViewerContext& context) {
  // With an error_code, a failing current_path returns an empty path instead of throwing, and the
  // choice goes on with that.
  std::error_code error;
  return output::chooseFieldList(std::filesystem::current_path(error), context.setType,
                                 claimTypeOf(context), false)
      .names;
}

output::FieldPrintKind fieldPrintKind(const std::string& kind) {
  if (kind == "totals") return output::FieldPrintKind::Totals;
  if (kind == "fields") return output::FieldPrintKind::Fields;
  return output::FieldPrintKind::Print;
}

output::ListingPrintJob fieldListing(const ViewerContext& context, const output::FieldList& fields,
                                     output::FieldPrintKind kind) {
  return output::fieldSelectListing(context.table, x12::ItemNumbering::Set, context.setType, fields,
                                    output::availableFields(context.setType), kind);
}

output::PrintResult printFieldListing(const ViewerContext& context,
                                      const output::ListingPrintJob& job) {
  const output::SystemPrintClock clock(context.app.dateFormat);
  return output::printListing(context.port, job, clock);
}

}  // namespace vellumar::app
