#pragma once
// The remittance detail: the lines of one remittance in the summary view or the loop view, and
// the explanation of benefits (EOB) lines with their column grid.

#include <string>
#include <vector>

#include "transactions/remittance_context.h"

namespace vellumar::transactions {

enum class RemittanceView { Summary = 1, Loops = 2 };

// CTL39413B: the next view (summary -> loops -> summary).
RemittanceView nextRemittanceView(RemittanceView view);

// CTL39407E: the detail lines of remittance k in a view.
std::vector<std::string> remittanceDetailLines(RemittanceContext& context, int k,
                                               RemittanceView view);

inline constexpr std::string_view kEobHeading =
    "Serv. Date  Proc  Mods          Billed   Allowed Deductable CoInsurance   CoPay   Adjusted"
    "     Paid     Other";

// CTL39407Y: the explanation of benefits of remittance k.
std::vector<std::string> remittanceEobLines(RemittanceContext& context, int k);

// Reads once, on a context opened with its listing, what every remittance's views share: the PLB
// rows and the transaction-level values. Any remittance's detail then costs only its own rows.
void prepareRemittanceViews(RemittanceContext& context);

}  // namespace vellumar::transactions
