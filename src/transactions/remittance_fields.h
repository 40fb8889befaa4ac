#pragma once
// The remittance field accessors: 835 values read by name at claim level (one CLP remittance), at
// service-line level and at transaction level, and the counts of remittances, lines and PLBs.

#include <cstddef>
#include <string>
#include <string_view>

#include "transactions/identifier_blocks.h"
#include "transactions/remittance_context.h"
#include "x12/segment_table.h"

namespace vellumar::transactions {

// CTL39407AA: rows from `firstRow` up to the row before the last whose identifier begins with
// `identifier`; with "CLP" the number of remittances.
std::size_t countRowsBeginningWith(const x12::SegmentTable& table, std::size_t firstRow,
                                   std::string_view identifier);
inline std::size_t remittanceCount(const x12::SegmentTable& table) {
  return countRowsBeginningWith(table, 1, "CLP");
}
// The same added up from the table's identifier blocks.
inline std::size_t remittanceCount(const x12::SegmentTable& table, const IdentifierBlocks& blocks) {
  return blocks.countBeginningWith("CLP", 1, table.rowCount());
}

// CTL39407AB: a claim-level field of remittance k; "" for a name outside the claim table.
std::string remittanceClaimField(RemittanceContext& context, int k, std::string_view fieldName);

// CTL39407AE: a service-line field of remittance k; the line is the number after the name when
// it is positive, else `line`.
std::string remittanceLineField(RemittanceContext& context, int k, std::string_view fieldName,
                                int line);

// CTL39407AC: a transaction-level field, searched from `firstRow` to the end of the table.
std::string remittanceSetField(RemittanceContext& context, std::string_view fieldName,
                               std::size_t firstRow = 1);

// CTL39407A: the SVC rows of remittance k (its service lines).
int serviceLineCount(const RemittanceContext& context, int k);

// CTL39407O: the PLB rows carrying remittance k's number (only a set's last remittance has any).
int providerAdjustmentCount(const RemittanceContext& context, int k);

}  // namespace vellumar::transactions
