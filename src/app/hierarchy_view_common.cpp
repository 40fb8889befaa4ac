/*
 * Backs a listing window over one segment table and the detail window that opens from it. The
 * listing owns its options, item reader and clock, and its buttons open the segment viewer or run
 * a text search. The detail holds its own lines but only borrows the clock, so the owner of that
 * clock must stay alive while the detail is open.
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
  // The address is kept, not the value, so a later change of the program's format shows through
  // these options; the app state must outlive them.
  options.dateFormat = &context.app.dateFormat;
  return options;
}

// A fixed clock is held by pointer and wins over the system one in get(), so it must outlive this
// object.
ViewClock::ViewClock(const HierarchyViewOptions& options)
    : m_fixed(options.clock),
      m_system(options.dateFormat != nullptr ? *options.dateFormat : kDefaultDateFormat) {}

StandaloneDetailParts::StandaloneDetailParts(const ViewerContext& context)
    : options(hierarchyViewOptions(context)), items(context.table), clock(options) {}

// The members start in declaration order: m_clock reads the member m_options, already filled, and
// not the parameter, which the move has emptied.
HierarchyListingPresenter::HierarchyListingPresenter(ui::Port& port, const x12::SegmentTable& table,
                                                     HierarchyViewOptions options)
    : LinesPresenter(port),
      m_table(table),
      m_options(std::move(options)),
      m_items(m_table),
      m_clock(m_options) {}

std::vector<Button> HierarchyListingPresenter::buttonsBelow() {
  return {{"View Data", [this] { viewData(); }}, {"Search", [this] { search(); }}};
}

void HierarchyListingPresenter::viewData() {
  showSegmentViewer(m_port, m_table, m_options.filePath, m_options.initialDirectory, clock());
}

void HierarchyListingPresenter::search() {
  std::optional<std::string> entered = promptSearchText(lastSearchText());
  // No value leaves the current line where it is; an entered but empty text still goes on to the
  // search.
  if (!entered) return;
  searchFromTop(searchedLines(), *entered);
}

HierarchyDetailPresenter::HierarchyDetailPresenter(ui::Port& port, std::vector<std::string> lines,
                                                   Texts texts, PrintJobOf printJob,
                                                   AfterPrint afterPrint,
                                                   const output::PrintClock& clock)
    : FixedLinesPresenter(port, std::move(lines)),
      m_texts(texts),
      m_printJob(printJob),
      m_afterPrint(afterPrint),
      m_clock(clock) {}

std::vector<Button> HierarchyDetailPresenter::buttonsAbove() {
  return {{"Print", [this] { print(); }}, {"Exit", [this] { close(); }}};
}

output::PrintResult HierarchyDetailPresenter::print() {
  // The job function takes its lines by value, so it gets a copy and the window keeps m_lines to
  // show or print again.
  output::PrintResult result = output::printListing(m_port, m_printJob(m_lines), m_clock);
  if (m_afterPrint == AfterPrint::Close) close();
  return result;
}

}  // namespace vellumar::app
