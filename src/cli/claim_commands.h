#pragma once
// The 837 commands: the claims listing, a claim group's detail, an acknowledgement loaded against
// the claims, and the single-item extract.

#include <string>

#include "cli/services.h"
#include "cli/table_selection.h"
#include "x12/segment_table.h"

namespace vellumar::cli {

// The listing lines (as the window numbers them) and the summary of an 837 table.
struct ListingText {
  std::vector<std::string> lines;
  std::vector<std::string> summary;
};
ListingText claimsListingText(const x12::SegmentTable& table);
// --print-to for the claims listing.
int printClaimsListing(const x12::SegmentTable& table, const std::string& path,
                       const Services& services);

struct DetailOptions {
  std::string file;
  SelectionFlags selection;
  int group = 1;
  int view = 0;  // 0 narrative, 1 loops, 2 form
  bool json = false;
  std::string printTo;
};
int runDetail(const DetailOptions& options, const Services& services);

struct AckOptions {
  std::string file;
  std::string acknowledgement;
  SelectionFlags selection;
  bool json = false;
};
int runAck(const AckOptions& options);

struct ExtractOptions {
  std::string file;
  SelectionFlags selection;
  int item = 1;
  std::string output;
};
int runExtract(const ExtractOptions& options);

}  // namespace vellumar::cli
