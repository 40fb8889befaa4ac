/*
 * Shows a message title with buttons to view the raw segments or print the report. The title and
 * its label lines are worked out once in the constructor, while View Data and Print go back to the
 * table and share the presenter's clock.
 */
#include "app/text_message_presenter.h"

#include <utility>

#include "app/view_data.h"
#include "output/text_message_print.h"
#include "transactions/text_message.h"

namespace vellumar::app {

// Members are initialized in the order of their declaration, so m_messageTitle must stay declared
// before m_labelLines, which is built from it. The clock must not be null, because viewData and
// print dereference it unchecked.
TextMessagePresenter::TextMessagePresenter(ui::Port& port, const x12::SegmentTable& table,
                                           std::string filePath, std::string initialDirectory,
                                           std::shared_ptr<const output::PrintClock> clock)
    : LinesPresenter(port),
      m_table(table),
      m_filePath(std::move(filePath)),
      m_initialDirectory(std::move(initialDirectory)),
      m_clock(std::move(clock)),
      m_messageTitle(transactions::messageTitle(table)),
      m_labelLines(transactions::textMessageViewLines(m_messageTitle)) {}

std::string TextMessagePresenter::title() const {
  return std::string(transactions::kTextMessageViewTitle);
}

std::vector<Button> TextMessagePresenter::buttonsAbove() {
  return {{"Exit", [this] { close(); }}, {"View Data", [this] { viewData(); }}, {"Print", [this] {
                                                                                   print();
                                                                                 }}};
}

void TextMessagePresenter::viewData() {
  showSegmentViewer(m_port, m_table, m_filePath, m_initialDirectory, *m_clock);
}

output::PagePrintResult TextMessagePresenter::print() {
  return output::printTextMessageReport(m_port, m_filePath, m_table, *m_clock);
}

ViewerEntry textMessageViewerEntry(const std::string& setTypePrefix) {
  ViewerEntry entry;
  entry.name = "text message view";
  entry.setTypePrefix = setTypePrefix;
  // Only `listing` is set and `open` stays empty, so openViewer shows this presenter directly.
  // Each listing gets a clock of its own, made from the program's current date format.
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<TextMessagePresenter>(
        context.port, context.table, context.filePath, context.initialDirectory,
        std::make_shared<output::SystemPrintClock>(context.app.dateFormat));
  };
  return entry;
}

}  // namespace vellumar::app
