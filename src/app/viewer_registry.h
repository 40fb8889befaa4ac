#pragma once
// Which viewer opens which transaction set, for the desktop and the command line alike: one entry
// per set type with its window, its text for the command line and its printed form.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lines_presenter.h"
#include "app/viewer_context.h"
#include "x12/segment_table.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

struct ViewerEntry {
  std::string name;           // "claims listing", for messages
  std::string setTypePrefix;  // ST01 begins with it; "" for the segment viewer
  // The viewer's window logic over the context's table.
  std::function<std::unique_ptr<LinesPresenter>(ViewerContext&)> listing;
  // Item k's detail (from 1) in view `view` (-1: the window's first view); empty: no detail.
  std::function<std::unique_ptr<LinesPresenter>(ViewerContext&, x12::ItemNumber item, int view)>
      detail;
  // How many items the detail accepts, and what one is called ("claim group").
  std::function<std::size_t(ViewerContext&)> itemCount;
  std::string itemName;
  // The desktop's opening, where it is more than showing the listing; returns the result text.
  std::function<std::string(ViewerContext&)> open;
  // Set for an entry that serves only some tables of its type (the 277CA among the 277s), or
  // tables without a set (prefix ""); empty: every table of its type.
  std::function<bool(const x12::SegmentTable&)> accepts;
};

// Opens the entry's viewer on the desktop: its own opening, or its listing shown modally.
std::string openViewer(const ViewerEntry& entry, ViewerContext& context);

class ViewerRegistry {
 public:
  // The segment viewer serves every set type without an entry of its own.
  explicit ViewerRegistry(ViewerEntry segmentViewer);

  // Entries are tried in the order they were added; the first whose prefix ST01 begins with wins.
  void add(ViewerEntry entry);
  const ViewerEntry& resolve(std::string_view setType) const;
  // The same, where an entry that looks at the table itself comes first when it accepts it.
  const ViewerEntry& resolve(std::string_view setType, const x12::SegmentTable& table) const;
  const ViewerEntry& segmentViewer() const { return m_segmentViewer; }
  const std::vector<ViewerEntry>& entries() const { return m_entries; }

 private:
  std::vector<ViewerEntry> m_entries;
  ViewerEntry m_segmentViewer;
};

// Every viewer of the program, in the dispatch order 837, 835, 997, 999, 864, 275, 277, 270, 271;
// the 277CA comes before the 277 and a file of TA1s without a set after them all.
const ViewerRegistry& viewers();

}  // namespace vellumar::app
