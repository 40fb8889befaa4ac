/*
 * Answers the workbench's requests about one HL7 file: list cells, text to copy and the elements
 * of a chosen row. load() reads the file and builds the document, which owns the segments; the
 * tree and the list are built on that same set by reference. Cells are made when asked for, so the
 * list stores no text of its own.
 */
#include "app/hl7_workbench_document.h"

#include "app/hl7_viewer_presenter.h"
#include "app/hl7_workbench_elements.h"
#include "hl7/hl7_segment_view.h"
#include "shell/progress.h"

namespace vellumar::app {

namespace {

constexpr std::size_t kIdentifierBytes = 64;

}  // namespace

std::string Hl7WorkbenchLines::cell(std::size_t row, int column) const {
  if (row < 1 || row > m_segments.count()) return {};
  switch (column) {
    case kRow:
      return std::to_string(row);
    case kMessage: {
      const std::size_t message = m_segments.messageOf(row);
      // Zero is no message number, so the cell stays empty.
      return message == 0 ? std::string() : std::to_string(message);
    }
    case kSegment: {
      const hl7::Hl7Delimiters delimiters = m_segments.delimiters(row);
      // A segment without a field separator is no identifier of gigabytes.
      const std::string_view identifier = hl7::segmentIdentifier(
          m_segments.segment(row).substr(0, kIdentifierBytes), delimiters.field);
      return std::string(hl7::segmentDescription(identifier, m_segments.version(row)));
    }
    case kText:
      return cutText(m_segments.segment(row));
    default:
      return {};
  }
}

// The text column is left out of the loop and added with the viewer's limit instead of the one
// cell() uses. Row 2 of message 1 gives 2, 1 and the description, each followed by a tab, then the
// text and a line end.
std::string Hl7WorkbenchLines::copyText(const std::vector<std::size_t>& rows) const {
  std::string text;
  for (std::size_t row : rows) {
    for (int column = kRow; column < kText; ++column) {
      text += cell(row, column);
      text += '\t';
    }
    text += cutText(m_segments.segment(row), kShownSegmentBytes);
    text += '\n';
  }
  return text;
}

std::unique_ptr<Hl7WorkbenchDocument> Hl7WorkbenchDocument::load(const std::string& path,
                                                                 shell::ProgressMeter* meter,
                                                                 bool& cancelled) {
  shell::Progress progress(meter);
  hl7::Hl7ReadResult read = hl7::readHl7File(path, progress);
  cancelled = read.status == hl7::Hl7ReadStatus::Cancelled;
  if (cancelled) return nullptr;
  return std::make_unique<Hl7WorkbenchDocument>(path, std::move(read.segments));
}

// m_segments is declared before the tree and the list, so the segments exist when those take their
// references and are destroyed after them.
Hl7WorkbenchDocument::Hl7WorkbenchDocument(std::string path, hl7::Hl7Segments segments)
    : m_path(std::move(path)),
      m_segments(std::make_unique<hl7::Hl7Segments>(std::move(segments))),
      m_tree(*m_segments),
      m_lines(*m_segments) {}

std::vector<WorkbenchElement> Hl7WorkbenchDocument::elements(std::size_t row) {
  if (row < 1 || row > m_segments->count()) return {};
  return hl7WorkbenchElements(m_segments->segment(row), m_segments->delimiters(row),
                              m_segments->version(row));
}

}  // namespace vellumar::app
