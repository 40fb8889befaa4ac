#include "x12/element_list.h"

#include <algorithm>

#include "x12/elements.h"

namespace vellumar::x12 {

std::size_t componentCount(std::string_view element, char subElementSeparator) {
  if (element.empty()) return 1;
  return 1 + static_cast<std::size_t>(
                 std::count(element.begin(), element.end() - 1, subElementSeparator));
}

std::string elementLine(std::string_view segmentText, std::size_t n, const Delimiters& delimiters) {
  std::string number = std::to_string(n);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  const std::string_view value = element(segmentText, n, delimiters.elementSeparator);
  std::string line = "Element " + number + " = ";
  const std::size_t components = componentCount(value, delimiters.subElementSeparator);
  if (components > 1) line += std::to_string(components) + " Subelements ";
  line += value;
  return line;
}

ElementPresenter::ElementPresenter(std::string identifier, std::string segmentText,
                                   std::size_t elementNumber, const Delimiters& delimiters)
    : m_identifier(std::move(identifier)),
      m_segmentText(std::move(segmentText)),
      m_elementNumber(elementNumber),
      m_delimiters(delimiters) {}

std::string ElementPresenter::title() const {
  return "Segment " + m_identifier + " Element " + std::to_string(m_elementNumber);
}

std::string_view ElementPresenter::value() const {
  return element(m_segmentText, m_elementNumber, m_delimiters.elementSeparator);
}

ElementListPresenter::ElementListPresenter(ui::Port& port, std::string identifier,
                                           std::string segmentText, const Delimiters& delimiters)
    : m_port(port),
      m_identifier(std::move(identifier)),
      m_segmentText(std::move(segmentText)),
      m_delimiters(delimiters),
      // The element count includes the identifier, which gets no line.
      m_lineCount(elementCount(m_segmentText, m_delimiters.elementSeparator) - 1) {}

std::string ElementListPresenter::title() const {
  return m_identifier + " Segment ";
}

std::string ElementListPresenter::line(std::size_t n) const {
  if (n < 1 || n > m_lineCount) return {};
  return elementLine(m_segmentText, n, m_delimiters);
}

void ElementListPresenter::setCurrentLine(std::size_t n) {
  if (n >= 1 && n <= m_lineCount) m_currentLine = n;
}

void ElementListPresenter::select() {
  if (m_lineCount == 0) return;
  ElementPresenter element(m_identifier, m_segmentText, m_currentLine, m_delimiters);
  m_port.show(element);
}

}  // namespace vellumar::x12
