#pragma once
// The batch print of every remittance of an 835 table: one EOB (landscape) or one Remittance Data
// Sheet (portrait) per remittance, each on pages of its own, laid out one remittance at a time.

#include <optional>
#include <string_view>

#include "output/print_clock.h"
#include "shell/progress.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::output {

// Kind 0 prints EOBs, kind 1 Remittance Data Sheets, as the listing's buttons number them.
enum class RemittanceBatchKind { Eob = 0, DataSheet = 1 };

std::string_view remittanceBatchTitle(RemittanceBatchKind kind);

// Remittances the batch prints: subscriber HLs (HL03 beginning "22") when the table has any,
// else CLP rows.
std::size_t remittanceBatchCount(const x12::SegmentTable& table);

// Draws every remittance's pages onto the sink (pages begun and ended, then finish()); returns
// the number of pages. Nothing is drawn, and the sink not finished, when there are no remittances.
int drawRemittanceBatch(ui::PageSink& sink, const x12::SegmentTable& table,
                        RemittanceBatchKind kind, std::string_view time, std::string_view date);
// The pages alone, with the meter kept up to date and without finish(): the number of pages, or
// nothing when the meter's Cancel stopped it part way.
std::optional<int> drawRemittancePages(ui::PageSink& sink, const x12::SegmentTable& table,
                                       RemittanceBatchKind kind, std::string_view time,
                                       std::string_view date, shell::Progress& progress);

// CTL394PRTJ: shows "Printing <title> ...." for two seconds, opens the print job with its preview
// and prints; nothing without remittances or without a printer. Returns the pages printed. A
// batch of many remittances prints under the meter, whose Cancel abandons the print job (0).
int printRemittanceBatch(ui::Port& port, const x12::SegmentTable& table, RemittanceBatchKind kind,
                         const PrintClock& clock);

}  // namespace vellumar::output
