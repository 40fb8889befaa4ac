#pragma once
// Create 835: one remittance written as an interchange of its own, through the single-item extract.

#include <string>

#include "transactions/remittance_context.h"

namespace vellumar::transactions {

// The default name the file dialog proposes and the dialog's texts.
inline constexpr std::string_view kExtractDialogTitle = "Create a 835 Remittance File";
inline constexpr std::string_view kExtractDefaultName = "remittance.835";
inline constexpr std::string_view kOverwriteTitle = "Overwite File?";
inline constexpr std::string_view kOverwriteQuestionEnd = " already exists. Overwrite it?";

// CTL39407AP's text (CTL394CONVF): the ISA, GS, ST and header rows of remittance k's set, the
// remittance's rows (with the set's PLBs for its last one), then SE, GE and IEA rebuilt so that
// the envelope counts and control numbers agree.
std::string remittanceExtract(const RemittanceContext& context, int k);

}  // namespace vellumar::transactions
