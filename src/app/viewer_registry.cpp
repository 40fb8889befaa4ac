/*
 * Chooses the viewer entry for a transaction set and opens it. With a table at hand, entries that
 * inspect the table are tried first, then those matched by set type alone, and the segment viewer
 * takes whatever is left, so a lookup always yields an entry.
 */
#include "app/viewer_registry.h"

#include <utility>

namespace vellumar::app {

const std::shared_ptr<const transactions::IdentifierBlocks>& identifierBlocksOf(
    ViewerContext& context) {
  if (!context.identifierBlocks) {
    context.identifierBlocks =
        std::make_shared<const transactions::IdentifierBlocks>(context.table);
  }
  return context.identifierBlocks;
}

std::string interchangeVersion(std::string_view isa12) {
  if (isa12 == "00401") return "4010";
  if (isa12 == "00501") return "5010";
  return std::string(isa12);
}

std::string openViewer(const ViewerEntry& entry, ViewerContext& context) {
  // An entry without its own opening needs `listing` set, since calling an empty std::function
  // throws; its result text is then empty.
  if (entry.open) return entry.open(context);
  std::unique_ptr<LinesPresenter> listing = entry.listing(context);
  context.port.show(*listing);
  return {};
}

ViewerRegistry::ViewerRegistry(ViewerEntry segmentViewer)
    : m_segmentViewer(std::move(segmentViewer)) {}

void ViewerRegistry::add(ViewerEntry entry) {
  // Growth can move the entries, so a reference resolve() gave earlier may not outlast this call.
  m_entries.push_back(std::move(entry));
}

const ViewerEntry& ViewerRegistry::resolve(std::string_view setType) const {
  for (const ViewerEntry& entry : m_entries) {
    // There is no table here to ask `accepts` about.
    if (entry.accepts) continue;
    if (!entry.setTypePrefix.empty() && setType.starts_with(entry.setTypePrefix)) return entry;
  }
  return m_segmentViewer;
}

const ViewerEntry& ViewerRegistry::resolve(std::string_view setType,
                                           const x12::SegmentTable& table) const {
  for (const ViewerEntry& entry : m_entries) {
    if (!entry.accepts) continue;
    // An entry without a prefix serves tables that hold no set at all.
    const bool typeFits =
        entry.setTypePrefix.empty() ? setType.empty() : setType.starts_with(entry.setTypePrefix);
    if (typeFits && entry.accepts(table)) return entry;
  }
  return resolve(setType);
}

}  // namespace vellumar::app
