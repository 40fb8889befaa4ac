/*
 * Cuts one segment's text into the lines of the element pane, walking from separator to separator.
 * The guide's definition, when there is one, supplies references, names and code meanings, but the
 * text alone decides how many lines there are: an element the text leaves off at its end gets
 * none. Validation errors are matched to lines by element and component position.
 */
#include "app/workbench_elements.h"

#include <optional>

#include "guides/code_meaning.h"

namespace vellumar::app {

namespace {

std::string twoDigits(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

void appendLine(std::string& lines, const std::string& line) {
  if (!lines.empty()) lines += '\n';
  lines += line;
}

// Validation's texts of one element or component (component 0: the element as a whole).
std::string messagesFor(const std::vector<validation::ValidationError>& errors, int position,
                        int component) {
  std::string lines;
  for (const validation::ValidationError& error : errors) {
    if (error.elementPosition != position) continue;
    if (component != 0 && error.componentPosition != component) continue;
    // An error naming a component is left out of its element's own text: one at element 5,
    // component 2 is returned for (5, 2) but not for (5, 0).
    if (component == 0 && error.componentPosition != 0 && position != 0) continue;
    appendLine(lines, error.text);
  }
  return lines;
}

}  // namespace

std::vector<WorkbenchElement> workbenchElements(
    std::string_view text, const x12::Delimiters& delimiters, guides::NodeId segment,
    const std::vector<validation::ValidationError>& errors) {
  std::optional<guides::SegmentDef> definition;
  if (segment != guides::kNoNode) definition = guides::Node(segment).segment();
  std::vector<WorkbenchElement> lines;
  std::size_t end = text.find(delimiters.elementSeparator);
  if (end == std::string_view::npos) end = text.size();
  const std::string identifier(text.substr(0, end));
  WorkbenchElement own;
  own.ref = identifier;
  if (definition) own.name = std::string(definition->name());
  own.value = identifier;
  own.length = end;
  for (const validation::ValidationError& error : errors) {
    if (error.elementPosition == 0) appendLine(own.message, error.text);
  }
  lines.push_back(std::move(own));

  int position = 0;
  std::size_t begin = end;
  // `begin` stands on the separator before the next value. With * as separator, NM1*85* takes it
  // through 3, 6 and 7, where the loop ends; the closing separator still gives element 2, empty,
  // at offset 7.
  while (begin < text.size()) {
    ++position;
    const std::size_t valueBegin = begin + 1;
    std::size_t valueEnd = text.find(delimiters.elementSeparator, valueBegin);
    if (valueEnd == std::string_view::npos) valueEnd = text.size();
    const std::string_view value = text.substr(valueBegin, valueEnd - valueBegin);
    std::optional<guides::ElementDef> element;
    if (definition) element = definition->element(position);
    WorkbenchElement line;
    line.ref = element ? std::string(element->ref()) : identifier + "-" + twoDigits(position);
    if (element) line.name = std::string(element->name());
    line.value = std::string(value);
    // A composite's codes are looked up one component at a time below, not on the joined value.
    if (element && !element->isComposite()) {
      line.meaning = std::string(guides::codeMeaning(*element, value));
    }
    line.message = messagesFor(errors, position, 0);
    line.position = position;
    line.offset = valueBegin;
    line.length = value.size();
    lines.push_back(std::move(line));
    if (element && element->isComposite() &&
        value.find(delimiters.subElementSeparator) != std::string_view::npos) {
      std::size_t partBegin = 0;
      // `<=` keeps an empty last component: with : as separator, 11:B: has parts at 0, 3 and 5,
      // the last one empty.
      for (int component = 1; partBegin <= value.size(); ++component) {
        std::size_t partEnd = value.find(delimiters.subElementSeparator, partBegin);
        if (partEnd == std::string_view::npos) partEnd = value.size();
        const std::string_view part = value.substr(partBegin, partEnd - partBegin);
        const std::optional<guides::ElementDef> sub = definition->element(position, component);
        WorkbenchElement piece;
        piece.ref = sub ? std::string(sub->ref()) : lines.back().ref + "-" + twoDigits(component);
        if (sub) piece.name = std::string(sub->name());
        piece.value = std::string(part);
        if (sub) piece.meaning = std::string(guides::codeMeaning(*sub, part));
        piece.message = messagesFor(errors, position, component);
        piece.position = position;
        piece.component = component;
        piece.depth = 1;
        // Counted from the start of the segment, not of the composite: in CLM*1*100***11:B:1
        // element 5 begins at 12, so its component 2 lies at 12 + 3 = 15.
        piece.offset = valueBegin + partBegin;
        piece.length = part.size();
        lines.push_back(std::move(piece));
        partBegin = partEnd + 1;
      }
    }
    begin = valueEnd;
  }
  return lines;
}

}  // namespace vellumar::app
