#pragma once
// The short 864/275 text message window's logic, free of any toolkit (CTLD39409): the message
// title under its label, the message lines and the 275's attachments below it, and Exit, View
// Data and Print (the "X12 864 Report"), with Open Attachment when the set carries a document.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/table_window_presenter.h"
#include "app/viewer_registry.h"
#include "output/page_print.h"
#include "output/print_clock.h"
#include "transactions/attachments.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class TextMessagePresenter final : public TableWindowPresenter {
 public:
  // The title is read once here; the table must outlive the presenter (View Data and Print read
  // it). The clock stamps the report's footer.
  TextMessagePresenter(ui::Port& port, const x12::SegmentTable& table, std::string filePath,
                       std::string initialDirectory,
                       std::shared_ptr<const output::PrintClock> clock);

  // "View X12 ": the set identifier is not part of it.
  std::string title() const override;
  // The message lines (MSG01 of each MSG), then a line for each attachment.
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_lines.size(); }
  std::string line(std::size_t k) const override { return m_lines.at(k - 1); }
  void activate() override;
  // "Message Title :  ", then the title indented under it.
  std::vector<std::string> textAbove() const override { return m_labelLines; }
  std::vector<Button> buttonsAbove() override;

  const std::string& messageTitle() const { return m_messageTitle; }
  const std::vector<std::string>& lines() const { return m_lines; }
  const std::vector<transactions::Attachment>& attachments() const { return m_attachments; }

  // Open Attachment: the attachment of the current line (else the first): an HL7 message opens
  // in the HL7 viewer; any other document is offered to be saved as a file named from its kind.
  // Returns the path saved to, "" when none was.
  std::string openAttachment();

  // Print: the "X12 864 Report" of the message lines (CTL394PRTG).
  output::PagePrintResult print() override;

 private:
  std::string m_messageTitle;
  std::vector<std::string> m_labelLines;
  std::size_t m_messageCount = 0;
  std::vector<transactions::Attachment> m_attachments;
  std::vector<std::string> m_lines;
};

// The registry entry of the text message view for sets whose ST01 begins with `setTypePrefix`
// ("864" or "275").
ViewerEntry textMessageViewerEntry(const std::string& setTypePrefix);

}  // namespace vellumar::app
