/*
 * Shows a segment as a list of its elements and opens one element in a window of its own. Both
 * presenters keep their own segment text and delimiters and take values out of the text on
 * request. Element numbers start at 1, after the identifier, and the list's current line is handed
 * on unchanged as the element number. The guide definition is optional; without it names and
 * meanings are empty, but values still appear.
 */
#include "app/element_presenters.h"

#include "guides/segment_elements.h"
#include "x12/element_list.h"
#include "x12/elements.h"

namespace vellumar::app {

using namespace x12;

ElementPresenter::ElementPresenter(std::string identifier, std::string segmentText,
                                   std::size_t elementNumber, const x12::Delimiters& delimiters,
                                   std::optional<guides::SegmentDef> segment)
    : m_identifier(std::move(identifier)),
      m_segmentText(std::move(segmentText)),
      m_elementNumber(elementNumber),
      m_delimiters(delimiters),
      m_segment(segment) {}

std::string ElementPresenter::title() const {
  return "Segment " + m_identifier + " Element " + std::to_string(m_elementNumber);
}

std::string_view ElementPresenter::value() const {
  return x12::element(m_segmentText, m_elementNumber, m_delimiters.elementSeparator);
}

std::string ElementPresenter::elementName() const {
  if (!m_segment) return {};
  const std::optional<guides::ElementDef> element =
      m_segment->element(static_cast<int>(m_elementNumber));
  if (!element) return {};
  return std::string(element->ref()) + " " + std::string(element->name());
}

// Walks the whole segment and keeps only the items at this element's position. Component 0 stands
// for the undivided element and sets the meaning alone; other components each add a line. Two
// components A and B, of which only A has a known meaning, give "ref name: A = meaning" and then
// "ref name: B".
std::string ElementPresenter::valueMeaning() const {
  if (!m_segment) return {};
  std::string meaning;
  const int position = static_cast<int>(m_elementNumber);
  guides::forEachElement(
      m_identifier, m_segmentText, m_delimiters, m_segment, [&](const guides::ElementItem& item) {
        if (item.position != position) return;
        if (item.component == 0) {
          meaning = std::string(item.meaning);
          return;
        }
        if (!meaning.empty()) meaning += '\n';
        meaning +=
            std::string(item.ref) + " " + std::string(item.name) + ": " + std::string(item.value);
        if (!item.meaning.empty()) meaning += " = " + std::string(item.meaning);
      });
  return meaning;
}

// The line count is computed from the members, since the segmentText parameter has already been
// moved from. m_segmentText and m_delimiters must therefore stay declared before m_lineCount.
ElementListPresenter::ElementListPresenter(ui::Port& port, std::string identifier,
                                           std::string segmentText,
                                           const x12::Delimiters& delimiters,
                                           std::optional<guides::SegmentDef> segment)
    : LinesPresenter(port),
      m_identifier(std::move(identifier)),
      m_segmentText(std::move(segmentText)),
      m_delimiters(delimiters),
      // The element count includes the identifier, which gets no line.
      m_lineCount(x12::elementCount(m_segmentText, m_delimiters.elementSeparator) - 1),
      m_segment(segment) {}

std::string ElementListPresenter::title() const {
  return m_identifier + " Segment ";
}

std::string ElementListPresenter::line(std::size_t n) const {
  if (n < 1 || n > m_lineCount) return {};
  return x12::elementLine(m_segmentText, n, m_delimiters);
}

std::string ElementListPresenter::lineToolTip(std::size_t n) const {
  if (n < 1 || n > m_lineCount) return {};
  const std::string position = std::to_string(n);
  return m_identifier + (n < 10 ? "0" : "") + position;
}

std::string ElementListPresenter::lineNote(std::size_t n) const {
  if (!m_segment || n < 1 || n > m_lineCount) return {};
  const std::optional<guides::ElementDef> element = m_segment->element(static_cast<int>(n));
  return element ? std::string(element->name()) : std::string();
}

std::vector<Button> ElementListPresenter::buttonsAbove() {
  return {{"Exit", [this] { close(); }}, {"Select", [this] { select(); }}};
}

// A segment without elements has no line to open. The element presenter is a local object, so it
// exists only until show returns.
void ElementListPresenter::select() {
  if (m_lineCount == 0) return;
  ElementPresenter element(m_identifier, m_segmentText, currentLine(), m_delimiters, m_segment);
  m_port.show(element);
}

}  // namespace vellumar::app
