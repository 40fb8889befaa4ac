#pragma once
// Long print jobs under the progress meter: pages report as they are drawn, Cancel stops the
// drawing, and a stopped job is abandoned rather than finished with part of its pages.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "shell/progress.h"
#include "ui/port.h"

namespace vellumar::output {

// Drawing more pages than this can pass half a second on the printer's preview or a PDF.
inline constexpr std::size_t kPagesWorthAMeter = 200;

// A preview of more pages than this takes long to show and holds every page in memory.
inline constexpr std::size_t kPagesWorthAskingBeforePreview = 3000;

// The question asked before a preview of more than kPagesWorthAskingBeforePreview pages; Yes
// previews, No prints straight to a device chosen then.
std::string longPreviewQuestion(std::size_t pages);

// Runs `draw` (every page of the job; false when it stopped on Cancel) with the meter open when
// the job has more than kPagesWorthAMeter pages, then ends the job: finish() when it was drawn
// whole, abandon() when it stopped. The meter is closed before finish() shows any preview.
// `pages` is the job's page count or the least it can be. A previewing sink is asked first
// whether to preview so many pages; without the preview each page goes to the printer or PDF
// file as it is drawn, so memory stays flat however long the job. Returns whether the job was
// finished.
bool runPrintJob(ui::Port& port, ui::PageSink& sink, std::string_view title, std::size_t pages,
                 const std::function<bool(shell::Progress&)>& draw);

}  // namespace vellumar::output
