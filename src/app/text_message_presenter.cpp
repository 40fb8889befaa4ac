/*
 * Shows the lines of a text message set and, below them, one line for each attachment it carries.
 * The constructor reads title, lines and attachments once and joins the last two into one list,
 * with m_messageCount marking where the attachments begin. activate and openAttachment use that
 * count to turn the current line back into an attachment. An HL7 attachment opens in its own
 * viewer; another kind goes through a save dialog, checks on the chosen path and an atomic write.
 */
#include "app/text_message_presenter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "app/hl7_viewer_presenter.h"
#include "hl7/hl7_file.h"
#include "output/text_message_print.h"
#include "shell/regular_file.h"
#include "shell/safe_file.h"
#include "transactions/text_message.h"

namespace vellumar::app {

namespace {

constexpr std::string_view kLinesHeader = "Message Lines";
constexpr std::string_view kAttachmentTitle = "Save Attachment";

// The file's bytes as they are, for the attachments the table's texts cannot hold whole; "" when
// it cannot be read (the table's texts then stand in).
std::string fileBytes(const std::string& path) {
  // Checked first, as every reader does: a pipe or a device is never waited on.
  if (!shell::regularFileProblem(path).empty()) return {};
  // Binary mode keeps the bytes as stored, where text mode would translate line ends on some
  // platforms.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lets the constructor skip reading the whole file when the table has no BIN row; attachments are
// looked for only when it has one.
bool holdsBinarySegment(const x12::SegmentTable& table) {
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    if (table.identifier(row) == "BIN") return true;
  }
  return false;
}

}  // namespace

// m_labelLines is built from m_messageTitle, so the title must stay declared before it in the
// class: members are initialised in the order of their declaration, not of this list.
TextMessagePresenter::TextMessagePresenter(ui::Port& port, const x12::SegmentTable& table,
                                           std::string filePath, std::string initialDirectory,
                                           std::shared_ptr<const output::PrintClock> clock)
    : TableWindowPresenter(port, table, std::move(filePath), std::move(initialDirectory),
                           std::move(clock)),
      m_messageTitle(transactions::messageTitle(table)),
      m_labelLines(transactions::textMessageViewLines(m_messageTitle)),
      m_lines(transactions::messageLines(table)) {
  m_messageCount = m_lines.size();
  if (holdsBinarySegment(table)) {
    // Uses the member, because the filePath parameter has already been moved into the base class.
    m_attachments = transactions::attachmentsOf(table, fileBytes(m_filePath));
  }
  for (std::size_t k = 1; k <= m_attachments.size(); ++k) {
    m_lines.push_back(transactions::attachmentLine(m_attachments[k - 1], k));
  }
}

std::string TextMessagePresenter::listHeader() const {
  return std::string(kLinesHeader);
}

void TextMessagePresenter::activate() {
  // Activating a message line does nothing; the button, in contrast, falls back to the first
  // attachment.
  if (currentLine() > m_messageCount) openAttachment();
}

std::string TextMessagePresenter::title() const {
  return std::string(transactions::kTextMessageViewTitle);
}

std::vector<Button> TextMessagePresenter::buttonsAbove() {
  std::vector<Button> buttons{{"Exit", [this] { close(); }},
                              {"View Data", [this] { viewData(); }},
                              {"Print", [this] { print(); }}};
  if (!m_attachments.empty()) buttons.push_back({"Open Attachment", [this] { openAttachment(); }});
  return buttons;
}

std::string TextMessagePresenter::openAttachment() {
  if (m_attachments.empty()) return {};
  const std::size_t k = currentLine() > m_messageCount && currentLine() <= m_lines.size()
                            ? currentLine() - m_messageCount
                            : 1;
  const transactions::Attachment& attachment = m_attachments[k - 1];
  if (attachment.kind == transactions::AttachmentKind::Hl7) {
    Hl7ViewerPresenter viewer(m_port, hl7::splitHl7(attachment.content));
    m_port.show(viewer);
    return {};
  }
  ui::FileDialog dialog;
  dialog.title = std::string(kAttachmentTitle);
  dialog.mask = "*.*";
  dialog.initialDirectory = m_initialDirectory;
  dialog.defaultName = transactions::attachmentFileName(m_filePath, attachment, k);
  const std::optional<std::string> path = m_port.chooseFileToSave(dialog);
  if (!path || path->empty()) return {};
  // Writing over the 275 itself would lose the set the attachment came in.
  if (shell::sameFile(*path, m_filePath)) {
    m_port.showMessage(kAttachmentTitle, *path + " is the file being viewed; it is not replaced.");
    return {};
  }
  std::error_code error;
  // Goes on only after a clear Yes, and the default button is No. The error_code overload of
  // exists returns false instead of throwing when the check itself fails.
  if (std::filesystem::exists(*path, error) &&
      m_port.askYesNo(ui::Question::ReplaceFile, kAttachmentTitle, *path + " exists. Replace it?",
                      ui::DefaultButton::No) != ui::Answer::Yes) {
    return {};
  }
  const std::string failure =
      shell::writeFileAtomically(*path, attachment.content, shell::ReplaceExisting::Yes);
  if (!failure.empty()) {
    m_port.showMessage(kAttachmentTitle, failure);
    return {};
  }
  m_port.showStatus("Saved " + *path);
  return *path;
}

output::PagePrintResult TextMessagePresenter::print() {
  // Passes the table and not m_lines, so the attachment lines added by the constructor are not
  // handed to the report.
  return output::printTextMessageReport(m_port, m_filePath, m_table, *m_clock);
}

ViewerEntry textMessageViewerEntry(const std::string& setTypePrefix) {
  ViewerEntry entry;
  entry.name = "text message view";
  entry.setTypePrefix = setTypePrefix;
  // Captures nothing: the prefix serves only the registry entry, and the same window is built for
  // each set type. Each call makes its own presenter and clock.
  entry.listing = [](ViewerContext& context) -> std::unique_ptr<LinesPresenter> {
    return std::make_unique<TextMessagePresenter>(
        context.port, context.table, context.filePath, context.initialDirectory,
        std::make_shared<output::SystemPrintClock>(context.app.dateFormat));
  };
  return entry;
}

}  // namespace vellumar::app
