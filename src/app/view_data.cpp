/*
 * Opens the segment viewer over a given table with a dump stamp taken from the caller's clock.
 */
#include "app/view_data.h"

#include "app/segment_viewer_presenter.h"
#include "output/segment_dump_print.h"

namespace vellumar::app {

void showSegmentViewer(ui::Port& port, const x12::SegmentTable& table, const std::string& filePath,
                       const std::string& initialDirectory, const output::PrintClock& clock) {
  // The clock is captured by reference, so it must outlive the modal show below. It is read only
  // when a stamp is requested.
  output::SegmentDumpOptions dump{initialDirectory, [&clock] {
                                    return x12::PrintStamp{clock.timeText(), clock.dateText()};
                                  }};
  SegmentViewerPresenter viewer(port, table, filePath, std::move(dump));
  port.show(viewer);
}

}  // namespace vellumar::app
