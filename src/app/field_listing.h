#pragma once
// The field selection's listing without its dialog: the map of a file named on the command line
// or of the current folder, and the Print, Totals or Fields listing of a table with it.

#include <optional>
#include <string>
#include <vector>

#include "app/viewer_context.h"
#include "output/field_maps.h"
#include "output/field_select_listing.h"
#include "output/listing_printer.h"

namespace vellumar::app {

// The list of the map file at `path`: CSV by its extension, XML otherwise; absent when it cannot
// be read.
std::optional<output::FieldList> readMapFile(const std::string& path);

// The two map files of the current folder that would be read for the context's table.
std::vector<std::string> currentFolderMapNames(const ViewerContext& context);

// The list of the current folder's map for the context's table, or the default list.
output::FieldList currentFolderFieldList(const ViewerContext& context);

// "print", "totals" or "fields" (anything else is "print").
output::FieldPrintKind fieldPrintKind(const std::string& kind);

// The listing of the context's table with `fields`, numbered by set, as the dialog prints it.
output::ListingPrintJob fieldListing(const ViewerContext& context, const output::FieldList& fields,
                                     output::FieldPrintKind kind);

// The listing printed through the context's port, its pages stamped in the program's date format.
output::PrintResult printFieldListing(const ViewerContext& context,
                                      const output::ListingPrintJob& job);

}  // namespace vellumar::app
