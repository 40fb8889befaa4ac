#pragma once
// The claim detail text of one claim group: the narrative, the 837 loop view and the paper claim
// form view, built from claim fields only, so the window and the command line show the same lines.

#include <string>
#include <vector>

#include "claims837/claim_field_context.h"
#include "claims837/claim_groups.h"

namespace vellumar::claims837 {

enum class DetailView { Narrative = 0, Loops = 1, Form = 2 };

// CTL39403E: the view after `view` in the Change View cycle (narrative, loops, form, narrative).
DetailView nextDetailView(DetailView view);

// CTL39403C: the lines of one view of claim group `claimGroup`, reading the group's fields with
// claim count `claimCount` (the narrative shows claims 1..claimCount; every other claim-level value
// is read for claim `claimCount`). The context must be the table's one context, so that
// transaction-level values are read once per table.
std::vector<std::string> buildClaimDetail(ClaimFieldContext& context, int claimGroup,
                                          DetailView view, int claimCount);

// The lines of one view as the detail window shows them (the narrative with the group's claim
// count, the views after it with a count of 1) and `vellumar detail FILE GROUP --view N` prints.
std::vector<std::string> claimDetailLines(ClaimFieldContext& context, int claimGroup,
                                          DetailView view);

}  // namespace vellumar::claims837
