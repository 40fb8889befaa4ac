#pragma once
// What a workbench tab shows of a file, whatever its kind (X12 or HL7): a tree built when looked
// into, a list of its segments, the element pane of a segment and its bytes. A tab's panes are
// made from these.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/workbench_elements.h"
#include "app/workbench_find.h"

namespace vellumar::app {

// The most of a segment's text one line of the list shows, and the most of its bytes the bytes
// pane shows at once: a segment of gigabytes is never made one text.
inline constexpr std::size_t kListTextBytes = 2000;
inline constexpr std::size_t kRawWindowBytes = std::size_t{8} << 10;

// The tree: nodes numbered from kRoot (never shown), their children made when first asked for.
class WorkbenchOutline {
 public:
  using NodeIndex = std::uint32_t;
  static constexpr NodeIndex kRoot = 0;

  virtual ~WorkbenchOutline() = default;
  virtual std::size_t childCount(NodeIndex node) = 0;
  virtual NodeIndex child(NodeIndex node, std::size_t i) = 0;
  // Whether the node has children, without making them.
  virtual bool hasChildren(NodeIndex node) const = 0;
  virtual NodeIndex parent(NodeIndex node) const = 0;
  virtual std::size_t indexInParent(NodeIndex node) const = 0;
  // The first segment row (from 1) the node holds.
  virtual std::size_t firstRow(NodeIndex node) const = 0;
  virtual std::string label(NodeIndex node) const = 0;
  // The deepest node the list's row is shown under, with the nodes on the way to it made.
  virtual NodeIndex nodeOfRow(std::size_t row) = 0;
  virtual bool hasError(NodeIndex node) const = 0;
  // The element pane's reference of a node within a segment (a field, a component); empty for
  // a node that is a segment or holds segments.
  virtual std::string elementRef(NodeIndex /*node*/) const { return {}; }
};

// The segment list: one line a segment, numbered from 1; the texts are what find looks through.
class WorkbenchLines : public RowTexts {
 public:
  virtual std::vector<std::string_view> headers() const = 0;
  // The column holding the segment's text, where a match is drawn.
  virtual int textColumn() const = 0;
  // Rows from 1; a long text is cut at kListTextBytes.
  virtual std::string cell(std::size_t row, int column) const = 0;
  virtual bool inError(std::size_t row) const = 0;
  // The rows as text, one line each: tab-separated columns.
  virtual std::string copyText(const std::vector<std::size_t>& rows) const = 0;
};

class WorkbenchPanes {
 public:
  virtual ~WorkbenchPanes() = default;
  virtual const std::string& path() const = 0;
  virtual WorkbenchOutline& outline() = 0;
  virtual const WorkbenchLines& lines() const = 0;
  // The element pane of a row: the segment's own line first, then its parts.
  virtual std::vector<WorkbenchElement> elements(std::size_t row) = 0;
  // The segment's whole text, and what ends it in the file as the bytes pane shows it.
  virtual std::string_view segmentText(std::size_t row) const = 0;
  virtual std::string segmentEnd() const = 0;
};

// The part of a segment's bytes the bytes pane shows: all of it when it is short enough, else a
// window of at most `limit` bytes that begins a little before `offset`.
struct RawWindow {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool cutBefore() const { return begin > 0; }
};
RawWindow rawWindow(std::size_t size, std::size_t offset, std::size_t limit = kRawWindowBytes);

// The text cut at `limit` bytes, " ..." showing where; whole when it is short enough.
std::string cutText(std::string_view text, std::size_t limit = kListTextBytes);

}  // namespace vellumar::app
