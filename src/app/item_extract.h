#pragma once
// One item written as an X12 file of its own: a claim group of an 837 inside its set's envelope,
// or a remittance of an 835 as an interchange of its own, for the detail window and `extract`.

#include <cstddef>
#include <string>

#include "shell/safe_file.h"
#include "transactions/remittance_context.h"
#include "ui/port.h"
#include "x12/segment_table.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

struct ClaimExtractWrite {
  bool noSuchItem = false;    // the item is past the last; nothing was written
  std::size_t itemCount = 0;  // the items numbered through the table
  std::string failure;        // "" when written, else one line naming the file and the error
};

// Item `item` of the table, numbered through the table so that a number names one item even
// across sets, written to `path`.
ClaimExtractWrite writeClaimExtract(const x12::SegmentTable& table, x12::ItemNumber item,
                                    const std::string& path, shell::ReplaceExisting replace);

enum class ExtractOutcome { Written, Declined, Failed };

struct RemittanceExtractWrite {
  ExtractOutcome outcome = ExtractOutcome::Failed;
  std::string failure;  // for Failed: one line naming the file and the error
};

// Remittance `remittance` written to `path`; a file that exists is replaced only when the port's
// replace-file question is answered Yes, and one that appears after the question is not replaced.
RemittanceExtractWrite writeRemittanceExtract(ui::Port& port,
                                              const transactions::RemittanceContext& context,
                                              x12::ItemNumber remittance, const std::string& path);
RemittanceExtractWrite writeRemittanceExtract(ui::Port& port, const x12::SegmentTable& table,
                                              x12::ItemNumber remittance, const std::string& path);

}  // namespace vellumar::app
