#pragma once
// De-identifying an HL7 file: the same safe copy as an X12 file's (never over the file read, the
// question before an existing copy is replaced, a temporary file renamed into place) and a report
// of what was masked.

#include <string>
#include <vector>

#include "app/deidentify_flow.h"
#include "ui/port.h"

namespace vellumar::app {

struct Hl7DeidentifyRun {
  DeidentifyRun run;
  // One line a masked field: "PID-5<TAB>Patient Name<TAB>3 masked".
  std::vector<std::string> report;
};

// Copies the HL7 file `input` masked into `output`; `strict` masks every Safe Harbor identifier
// and keeps only the year of the person's other dates.
Hl7DeidentifyRun deidentifyHl7To(ui::Port& port, const std::string& input,
                                 const std::string& output, bool strict);

// The desktop's copy of a chosen HL7 file beside it as "DI_" + its name, then a box saying what
// was masked (or what went wrong).
DeidentifyRun deidentifyHl7File(ui::Port& port, const std::string& input, bool strict);

// The title of the box that reports an HL7 copy on the desktop.
inline constexpr std::string_view kHl7DeidentifiedTitle = "HL7 File De-Identifier";

}  // namespace vellumar::app
