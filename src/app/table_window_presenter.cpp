/*
 * Holds what a window on one table needs, and opens the segment viewer on that same table, file
 * and folder when View Data is chosen.
 */
#include "app/table_window_presenter.h"

#include <utility>

#include "app/view_data.h"

namespace vellumar::app {

TableWindowPresenter::TableWindowPresenter(ui::Port& port, const x12::SegmentTable& table,
                                           std::string filePath, std::string initialDirectory,
                                           std::shared_ptr<const output::PrintClock> clock)
    : LinesPresenter(port),
      m_table(table),
      m_filePath(std::move(filePath)),
      m_initialDirectory(std::move(initialDirectory)),
      m_clock(std::move(clock)) {}

void TableWindowPresenter::viewData() {
  // The clock is dereferenced here, so the constructor must be given one that is not null.
  showSegmentViewer(m_port, m_table, m_filePath, m_initialDirectory, *m_clock);
}

}  // namespace vellumar::app
