#pragma once
// One named field of one item, read without a window: a claim or transaction field of an 837's
// claim group, or a claim, service-line or transaction field of an 835's remittance.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/viewer_context.h"
#include "x12/segment_table.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

enum class FieldProblem {
  None,
  UnknownName,  // no field of the set's kind has the name
  NoSuchItem    // the item is past the table's last
};

struct ClaimFieldReading {
  FieldProblem problem = FieldProblem::None;
  int group = 0;               // the field group of the name
  bool claimLevel = false;     // read per claim of the group, not once for the transaction
  std::size_t groupCount = 0;  // the claim groups of the table, at least 1
  std::string value;
};

// Field `name` of claim group `group` (and its claim `claim` for a claim-level field).
ClaimFieldReading readClaimField(ViewerContext& context, std::string_view name,
                                 x12::ItemNumber group, x12::ClaimNumber claim);

enum class RemittanceFieldLevel { Claim, ServiceLine, Transaction };

struct RemittanceFieldReading {
  FieldProblem problem = FieldProblem::None;
  RemittanceFieldLevel level = RemittanceFieldLevel::Transaction;
  std::string_view levelName;       // "claim", "service line" or "transaction"
  std::size_t remittanceCount = 0;  // the remittances of the table, at least 1
  std::string value;
};

// Field `name` of remittance `item` (service line `line` for a line field); a transaction field
// is one for the whole set. The name belongs to the level whose table names it longest.
RemittanceFieldReading readRemittanceField(const x12::SegmentTable& table, std::string_view name,
                                           x12::ItemNumber item, x12::ServiceLineNumber line);

}  // namespace vellumar::app
