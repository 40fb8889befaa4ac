/*
 * Picks the reader by how the file begins and returns the loaded document, or an opening without
 * panes when loading fails or is cancelled.
 */
#include "app/workbench_opening.h"

#include "hl7/hl7_file.h"

namespace vellumar::app {

WorkbenchOpening openWorkbenchFile(const std::string& path, shell::ProgressMeter* meter) {
  WorkbenchOpening opening;
  if (hl7::beginsLikeHl7(path)) {
    std::unique_ptr<Hl7WorkbenchDocument> document =
        Hl7WorkbenchDocument::load(path, meter, opening.cancelled);
    if (document == nullptr) return opening;
    opening.hl7 = std::move(document);
    opening.panes = opening.hl7;
    return opening;
  }
  x12::LoadedFile file = WorkbenchDocument::load(path, meter);
  if (file.status != x12::LoadStatus::Loaded) {
    opening.cancelled = file.status == x12::LoadStatus::Cancelled;
    opening.failure = file.message;
    return opening;
  }
  opening.x12 = std::make_shared<WorkbenchDocument>(path, std::move(file.table));
  // Both pointers share one document: `panes` serves code that works with either kind, `x12` what
  // only this kind offers.
  opening.panes = opening.x12;
  return opening;
}

}  // namespace vellumar::app
