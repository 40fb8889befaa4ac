/*
 * Holds what the listing windows over a hierarchy table share: options built from the viewer
 * context, a choice of print clock, and the View Data and Search actions. The clock reads the
 * options, so both owners here set up their options first.
 */
#include "app/hierarchy_view_common.h"

#include <utility>

#include "app/view_data.h"

namespace vellumar::app {
namespace {

constexpr shell::DateFormat kDefaultDateFormat = shell::DateFormat::MonthDayYear;

}  // namespace

HierarchyViewOptions hierarchyViewOptions(const ViewerContext& context) {
  HierarchyViewOptions options;
  options.filePath = context.filePath;
  options.initialDirectory = context.initialDirectory;
  options.setIdentifier = context.setType;
  options.fieldLists = context.settings.fieldLists;
  // This is a pointer into the context's application state, which must outlive these options.
  options.dateFormat = &context.app.dateFormat;
  return options;
}

ViewClock::ViewClock(const HierarchyViewOptions& options)
    : m_fixed(options.clock),
      m_system(options.dateFormat != nullptr ? *options.dateFormat : kDefaultDateFormat) {}

StandaloneDetailParts::StandaloneDetailParts(const ViewerContext& context)
    : options(hierarchyViewOptions(context)), items(context.table), clock(options) {}

// m_clock must be built from the member m_options, since the parameter has been moved from by
// then.
HierarchyListingPresenter::HierarchyListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                                                     HierarchyViewOptions options)
    : LinesPresenter(port),
      m_table(table),
      m_options(std::move(options)),
      m_items(m_table),
      m_clock(m_options) {}

void HierarchyListingPresenter::viewData() {
  showSegmentViewer(m_port, m_table, m_options.filePath, m_options.initialDirectory, clock());
}

void HierarchyListingPresenter::search() {
  std::optional<std::string> entered = promptSearchText(lastSearchText());
  // Only a cancelled prompt stops here; an empty text goes on to the search.
  if (!entered) return;
  searchFromTop(searchedLines(), *entered);
}

}  // namespace vellumar::app
