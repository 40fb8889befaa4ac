#pragma once
// --print-to: a listing laid out by the listing printer, drawn into a PDF file.

#include <string>

#include "cli/services.h"
#include "output/listing_printer.h"

namespace vellumar::cli {

// Prints the job into `path`; returns the exit code (and has said what failed on stderr).
int printListingToPdf(const output::ListingPrintJob& job, const std::string& path,
                      const Services& services);

}  // namespace vellumar::cli
