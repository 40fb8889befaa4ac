#pragma once
// The claims listing's texts: one line per claim group (claim line, configured columns or error
// line), the numbered display text, the totals summary, and the search over listing lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "claims837/claim_field_context.h"
#include "shell/line_store.h"
#include "shell/progress.h"
#include "shell/settings_file.h"

namespace vellumar::claims837 {

inline constexpr std::string_view kNoClaimsDetected = "No Claims Detected";

// The configured listing columns: claim field names and widths (0 or empty: no width).
struct ListingColumns {
  std::vector<std::string> names;
  std::vector<std::string> widths;
  // In use when the first name is longer than one character.
  bool inUse() const { return !names.empty() && names.front().size() > 1; }
};

// The listing columns of the settings file: field lists 100 (names) and 101 (widths).
ListingColumns listingColumns(const shell::ConfiguredFieldLists& fieldLists);

// CTL39406B kind 1: subscriber order code and name, then "Total n Claims $" and the group total
// when the group has several claims, else the claim amount at column 33 and the claim identifier
// at column 43.
std::string claimLine(ClaimFieldContext& context, int claimGroup);

// The line of configured columns, each field read for the group's last claim.
std::string configuredColumnsLine(ClaimFieldContext& context, int claimGroup,
                                  const ListingColumns& columns);

// CTL39406B kind 2: subscriber order code and name, then from column 33 what the first noted row
// of the group carries. Looks at the whole table; errorLines does every group in one pass.
std::string errorLine(ClaimFieldContext& context, int claimGroup);

enum class LineKind { Claim = 1, Error = 2 };

// CTL39406B: replaces entry `claimGroup` (from 1) of the lines, growing them when needed.
void replaceLine(shell::LineStore& lines, ClaimFieldContext& context, int claimGroup,
                 LineKind kind);

// CTL39406E: the error line of every claim group replaces its entry.
void replaceWithErrorLines(shell::LineStore& lines, ClaimFieldContext& context);

// CTL39406V: line k (from 1) after its number, left-aligned in five characters, and a blank.
std::string displayText(const shell::LineStore& lines, std::size_t k);
void appendDisplayText(std::string& text, const shell::LineStore& lines, std::size_t k);

// "n claim(s) with a total of $" and the total.
std::string summaryText(int claims, std::string_view total);

struct ClaimListing {
  int groupCount = 0;
  shell::LineStore lines;  // "No Claims Detected" alone when there is no group
  std::string summary;     // empty when there is no group
  std::string claimType;   // CLAIMTYPE of the last group in upper case; "" without groups
  bool cancelled = false;  // the meter's Cancel stopped the building; nothing else is set
};

// The listing as it opens: every group's line (configured columns when in use), the totals and
// the summary, in one pass over the groups.
// With a progress, the meter follows the groups and its Cancel stops the building. A large listing
// is built in `parts` parts at once; 0 leaves their number to its size and the machine's threads.
ClaimListing buildClaimListing(ClaimFieldContext& context, const ListingColumns& columns,
                               shell::Progress* progress = nullptr, unsigned parts = 0);

}  // namespace vellumar::claims837
