/*
 * Carries a file from its choice to the window: viewHl7File picks the path, checks the beginning,
 * reads the segments with a progress meter and shows the viewer. The viewer holds the segments
 * behind a shared pointer to const, which the message list shares. Opening a segment, from the
 * viewer or from a message, goes through segmentViewOf. The date format travels along as a pointer
 * that is followed when a segment is printed.
 */
#include "app/hl7_viewer_presenter.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "app/hl7_message_presenters.h"
#include "hl7/hl7_segment_view.h"
#include "hl7/hl7_texts.h"
#include "output/listing_printer.h"
#include "output/print_clock.h"
#include "shell/progress.h"
#include "shell/regular_file.h"
#include "shell/trace.h"

namespace vellumar::app {

namespace {

const shell::DateFormat kDefaultDateFormat = shell::DateFormat::MonthDayYear;

}  // namespace

// Works out the identifier, description, row starts and field tree once, up front. The description
// is looked up by m_identifier, so that member has to stay declared before m_description.
Hl7SegmentPresenter::Hl7SegmentPresenter(ui::Port& port, std::string_view segment,
                                         const hl7::Hl7Delimiters& delimiters, std::size_t version)
    : LinesPresenter(port),
      m_segment(segment),
      m_delimiters(delimiters),
      m_version(version),
      m_identifier(hl7::segmentIdentifier(segment, delimiters.field)),
      m_description(hl7::segmentDescription(m_identifier, version)),
      m_starts(hl7::pieceStarts(segment, delimiters.field)),
      m_tree(segment, delimiters, version) {}

std::string Hl7SegmentPresenter::title() const {
  return std::string(hl7::kViewerTitle);
}

hl7::SegmentViewRow Hl7SegmentPresenter::row(std::size_t k) const {
  if (k < 1 || k > m_starts.size()) return {};
  // A row ends one byte before the next row's start, which leaves out the separator; the last row
  // runs to the end of the segment. With starts at 4 and 9, row 1 ends at 9 - 1 = 8 and is 8 - 4 =
  // 4 bytes long.
  const std::size_t end = k < m_starts.size() ? m_starts[k] - 1 : m_segment.size();
  return hl7::segmentViewRow(m_identifier, k,
                             m_segment.substr(m_starts[k - 1], end - m_starts[k - 1]), m_delimiters,
                             m_version);
}

std::string Hl7SegmentPresenter::line(std::size_t k) const {
  hl7::SegmentViewRow parts = row(k);
  std::string text = std::move(parts.head);
  text += parts.value;
  text += parts.tail;
  return text;
}

std::vector<std::string> Hl7SegmentPresenter::textAbove() const {
  return {std::string(hl7::kSegmentTypeCaption) + m_identifier, m_description};
}

std::vector<Button> Hl7SegmentPresenter::buttonsAbove() {
  return {{std::string(hl7::kExitButton), [this] { close(); }}};
}

bool Hl7SegmentPresenter::printCurrent() {
  output::ListingPrintJob job;
  job.title = std::string(hl7::kViewerTitle);
  job.lines.reserve(lineCount());
  for (std::size_t k = 1; k <= lineCount(); ++k) job.lines.push_back(line(k));
  // The format is read through the pointer at the moment of printing, so a change made since the
  // view was opened is followed, and what it points to must still exist.
  const output::SystemPrintClock clock(m_dateFormat != nullptr ? *m_dateFormat
                                                               : kDefaultDateFormat);
  output::printListing(m_port, job, clock);
  return true;
}

// The result points into the text held by `segments`, which therefore has to outlive it.
Hl7SegmentPresenter segmentViewOf(ui::Port& port, const hl7::Hl7Segments& segments, std::size_t k) {
  // Each message is read with its own delimiters, which in most files are the first segment's.
  return Hl7SegmentPresenter(port, segments.segment(k), segments.delimiters(k),
                             segments.version(k));
}

// The delimiters are read through m_segments because the parameter has been moved from by then.
// They fill the labels above the list; a segment view asks for those of its own message.
Hl7ViewerPresenter::Hl7ViewerPresenter(ui::Port& port, hl7::Hl7Segments segments)
    : LinesPresenter(port),
      m_segments(std::make_shared<const hl7::Hl7Segments>(std::move(segments))),
      m_delimiters(hl7::readDelimiters(m_segments->segment(1))) {}

// The limit counts the segment's bytes, not the number before them. A segment of exactly 1,048,576
// bytes is shown whole; with one byte more, that last byte gives way to " ...". The cut is made on
// the view, so the full text is not copied.
std::string shownSegmentLine(std::size_t k, std::string_view segment) {
  std::string text = std::to_string(k);
  text += '>';
  text += segment.substr(0, kShownSegmentBytes);
  if (segment.size() > kShownSegmentBytes) text += " ...";
  return text;
}

std::string Hl7ViewerPresenter::line(std::size_t k) const {
  return shownSegmentLine(k, m_segments->segment(k));
}

std::string Hl7ViewerPresenter::title() const {
  return std::string(hl7::kViewerTitle);
}

std::string Hl7ViewerPresenter::listHeader() const {
  return std::string(hl7::kListHeading);
}

std::vector<std::string> Hl7ViewerPresenter::textAbove() const {
  const auto pair = [](const std::string& delimiter, std::string_view name) {
    return "(" + delimiter + ")" + std::string(name);
  };
  return {pair(m_delimiters.field, hl7::kFieldSeparatorLabel),
          pair(m_delimiters.component, hl7::kComponentSeparatorLabel),
          pair(m_delimiters.subcomponent, hl7::kSubcomponentSeparatorLabel),
          pair(m_delimiters.repetition, hl7::kRepetitionSeparatorLabel),
          pair(m_delimiters.escape, hl7::kEscapeCharacterLabel)};
}

std::vector<Button> Hl7ViewerPresenter::buttonsAbove() {
  return {{std::string(hl7::kExitButton), [this] { close(); }},
          {std::string(hl7::kSelectButton), [this] { select(); }},
          {std::string(kMessagesButton), [this] { showMessages(); }}};
}

Hl7SegmentPresenter Hl7ViewerPresenter::segmentView(std::size_t k) {
  Hl7SegmentPresenter view = segmentViewOf(m_port, *m_segments, k);
  view.setDateFormat(m_dateFormat);
  return view;
}

void Hl7ViewerPresenter::select() {
  Hl7SegmentPresenter view = segmentView(currentLine());
  m_port.show(view);
}

void Hl7ViewerPresenter::showMessages() {
  Hl7MessageListPresenter list(m_port, m_segments);
  list.setDateFormat(m_dateFormat);
  m_port.show(list);
}

namespace {

std::string chosenFile(ui::Port& port, const std::string& startFolder,
                       const std::string& fileName) {
  // With an error code, exists() reports a failed lookup as false instead of throwing, so a name
  // that can't be checked leads to the dialog like one that doesn't exist. Cancelling the dialog
  // gives an empty path.
  std::error_code error;
  if (!fileName.empty() && std::filesystem::exists(fileName, error)) return fileName;
  ui::FileDialog dialog;
  dialog.title = std::string(hl7::kOpenDialogTitle);
  dialog.mask = std::string(hl7::kOpenDialogMask);
  dialog.initialDirectory = startFolder;
  return port.chooseFileToOpen(dialog).value_or(std::string());
}

}  // namespace

Hl7OpenStatus viewHl7File(ui::Port& port, const std::string& startFolder,
                          const std::string& fileName, const shell::DateFormat* dateFormat) {
  const std::string path = chosenFile(port, startFolder, fileName);
  // Opened once: the check and the reading see the same file. A cancelled dialog fails the
  // check too and is answered with the same questions. The check passes over what senders put
  // before the first MSH (a byte-order mark, MLLP, empty lines).
  const shell::ReadOnlyFile file(path);
  if (!hl7::beginsLikeHl7(file)) {
    shell::trace(hl7::kNotStandardTrace);
    // The second question is asked only after a Yes to the first, and the editor opens only after
    // both. The answers don't affect the status, which depends on the path alone.
    if (port.askYesNo(ui::Question::NonStandardHl7File, hl7::kNotStandardTitle,
                      hl7::kNotStandardQuestion, ui::DefaultButton::Yes) == ui::Answer::Yes &&
        port.askYesNo(ui::Question::NonStandardInEditor, hl7::kTextEditorTitle,
                      hl7::kTextEditorQuestion, ui::DefaultButton::Yes) == ui::Answer::Yes &&
        !path.empty()) {
      // With no file chosen there is nothing to open in the editor.
      port.openInTextEditor(path);
    }
    return path.empty() ? Hl7OpenStatus::NoFile : Hl7OpenStatus::NotHl7;
  }
  shell::Progress progress(&port.meter());
  hl7::Hl7ReadResult read = hl7::readHl7File(file, progress);
  if (read.status == hl7::Hl7ReadStatus::Cancelled) return Hl7OpenStatus::Cancelled;
  Hl7ViewerPresenter viewer(port, std::move(read.segments));
  viewer.setDateFormat(dateFormat);
  // The scope begins only once the read is known not to be cancelled, and lasts until after show
  // returns, so it covers the whole time the viewer is open.
  ui::DocumentScope document(port, path);
  port.show(viewer);
  return Hl7OpenStatus::Shown;
}

}  // namespace vellumar::app
