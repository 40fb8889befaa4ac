#pragma once
// "View Data" of the transaction viewers: the segment viewer on the viewer's whole table, its
// printed dump stamped by the viewer's own print clock.

#include <string>

#include "output/print_clock.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

// CTLD39420 shown modally over `table`, loaded from `filePath`.
void showSegmentViewer(ui::Port& port, const x12::SegmentTable& table, const std::string& filePath,
                       const std::string& initialDirectory, const output::PrintClock& clock);

}  // namespace vellumar::app
