#pragma once
// The field-select listing (CTL39404H): the remittances of an 835 set in the columns of a field
// list ("Print"), the fields' places and descriptions ("Fields"), or their totals ("Totals").

#include <vector>

#include "output/field_maps.h"
#include "output/listing_printer.h"
#include "x12/item_numbering.h"
#include "x12/segment_table.h"

namespace vellumar::output {

enum class FieldPrintKind { Fields = 1, Totals = 2, Print = 3 };

// The listing's lines, title and landscape orientation. For a set other than an 835 the listing
// is one empty line, which prints nothing.
ListingPrintJob fieldSelectListing(const x12::SegmentTable& table, x12::ItemNumbering numbering,
                                   std::string_view transactionType, const FieldList& fields,
                                   const std::vector<AvailableField>& available,
                                   FieldPrintKind kind);

}  // namespace vellumar::output
