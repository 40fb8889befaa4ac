/*
 * Flattens one segment into the lines of a pane: the segment's own line, then its parts depth
 * first. Hl7SegmentParts splits and describes; PaneLines walks and appends. When the pane is full,
 * a list of parts was shortened or the segment itself was cut, a closing line says so.
 */
#include "app/hl7_workbench_elements.h"

#include "app/hl7_workbench_parts.h"

namespace vellumar::app {

namespace {

constexpr std::string_view kMoreNotShown = "More parts follow that are not shown";

class PaneLines {
 public:
  PaneLines(const Hl7SegmentParts& parts, std::vector<WorkbenchElement>& lines)
      : m_parts(parts), m_lines(lines) {}

  // Adds the parts and, beneath each, its own parts; false once the pane is full.
  bool add(const Hl7PartList& list, int depth) {
    for (const Hl7Part& part : list.parts) {
      // The segment's own line counts too, so at most 4,999 parts are listed; the closing line can
      // then be number 5,001.
      if (m_lines.size() >= kMostHl7PaneLines) return false;
      WorkbenchElement line;
      line.ref = m_parts.ref(part);
      line.name = part.name;
      line.value = m_parts.shownValue(part);
      line.meaning = std::string(m_parts.meaning(part));
      line.position = static_cast<int>(part.field);
      line.component = static_cast<int>(part.component);
      line.depth = depth;
      line.offset = m_parts.offsetOf(part);
      line.length = part.value.size();
      m_lines.push_back(std::move(line));
      // The recursion ends at subcomponents, for which below() gives an empty list, so depth stays
      // within 0 to 3.
      if (!add(m_parts.below(part), depth + 1)) return false;
    }
    return !list.more;
  }

 private:
  const Hl7SegmentParts& m_parts;
  std::vector<WorkbenchElement>& m_lines;
};

}  // namespace

std::vector<WorkbenchElement> hl7WorkbenchElements(std::string_view segment,
                                                   const hl7::Hl7Delimiters& delimiters,
                                                   std::size_t version) {
  const Hl7SegmentParts parts(segment, delimiters, version);
  std::vector<WorkbenchElement> lines;
  WorkbenchElement own;
  own.ref = std::string(parts.identifier());
  own.name = std::string(parts.description());
  own.value = own.ref;
  own.length = own.ref.size();
  lines.push_back(std::move(own));
  // add() has to stand first: with cut() in front, a cut segment would skip the listing
  // altogether.
  const bool whole = PaneLines(parts, lines).add(parts.fields(), 0) && !parts.cut();
  if (!whole) {
    WorkbenchElement more;
    more.ref = "...";
    more.name = std::string(kMoreNotShown);
    lines.push_back(std::move(more));
  }
  return lines;
}

}  // namespace vellumar::app
