#pragma once
// Opening a file for the workbench, on any thread: an HL7 file (one that begins as HL7 files do)
// is read as HL7, every other file as X12 from its first interchange.

#include <memory>
#include <string>

#include "app/hl7_workbench_document.h"
#include "app/workbench_document.h"
#include "shell/progress_meter.h"

namespace vellumar::app {

struct WorkbenchOpening {
  std::shared_ptr<WorkbenchPanes> panes;      // null when the file did not open
  std::shared_ptr<WorkbenchDocument> x12;     // the same document, when it is an X12 file
  std::shared_ptr<Hl7WorkbenchDocument> hl7;  // the same document, when it is an HL7 file
  bool cancelled = false;
  std::string failure;  // why it did not open
};

WorkbenchOpening openWorkbenchFile(const std::string& path, shell::ProgressMeter* meter = nullptr);

}  // namespace vellumar::app
