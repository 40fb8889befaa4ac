#pragma once
// The de-identifier's dialogs: choosing the file, the "DI_" copy beside it, the question before
// an existing copy is replaced, and the meter with cancel; the copy is written safely.

#include <string>

#include "ui/port.h"
#include "utilities/deidentifier.h"

namespace vellumar::app {

enum class DeidentifyOutcome {
  Written,
  NoFile,        // no file chosen
  MissingInput,  // the chosen file does not exist or cannot be opened
  NotX12,        // no ISA header at the file's start: its delimiters are unknown
  SameFile,      // the copy would be written over the file being read
  NotReplaced,   // the copy exists and was not to be replaced
  Cancelled,     // the meter's cancel
  Failed,        // reading or writing failed; nothing was written
  NotMasked,     // strict mode met what it cannot mask with certainty; nothing was written
};

struct DeidentifyRun {
  DeidentifyOutcome outcome = DeidentifyOutcome::Written;
  std::string output;  // the copy's path
  std::string error;   // for NotX12, SameFile, Failed and NotMasked: one line naming the cause
  // For a copy written although part of it may not be masked: one line naming the file and
  // counting what was left (segments no rule knows, headers and segments that cannot be split).
  std::string warning;
};

// CTLD49200A: copies `input` masked into `output`. An existing output is replaced only after
// the replace question ("Replace " + path + "?", "WARNING File Exists") was answered Yes. The
// copy is gathered in a temporary file beside the output and renamed into place when complete,
// so a cancelled or failed copy leaves any earlier file as it was. What no rule masks is counted
// in the warning; in strict mode it is a NotMasked refusal instead, with nothing written.
DeidentifyRun deidentifyTo(ui::Port& port, const std::string& input, const std::string& output,
                           const utilities::DeidentifyOptions& options = {});

// The same, masking strictly or by the standard list.
DeidentifyRun deidentifyTo(ui::Port& port, const std::string& input, const std::string& output,
                           bool strict);

// Where the copy of `input` goes unless another path is named: beside it, "DI_" + its name.
std::string defaultDeidentifiedPath(const std::string& input);

// Whether `input` is copied with HL7's masking (it begins as an HL7 message) rather than X12's.
bool deidentifiesAsHl7(const std::string& input);

// What the message bar says of a run: the copy written, kept, or why there is none.
std::string deidentifyStatusText(const DeidentifyRun& run);

// CTLD49200: "Select X12 File to de-identify", then the copy beside it as "DI_" + its name.
// Failures and warnings are said in a message box; a finished copy is named in the message bar
// only, with no box to close.
DeidentifyRun deidentifyX12File(ui::Port& port, const std::string& startFolder);

// The same with strict masking (every identifier the Safe Harbor method names), chosen from its
// own menu entry so that the standard entry keeps masking by the standard list.
inline constexpr std::string_view kStrictDeidentifyOpenTitle =
    "Select X12 File to de-identify (Safe Harbor)";
DeidentifyRun deidentifyX12FileStrictly(ui::Port& port, const std::string& startFolder);

// The copy of `input` beside it as "DI_" + its name, with HL7's masking for an HL7 file: what
// the file chooser's entries do once a file is chosen, and what the workbench does for a tab's
// file. Failures and warnings are said in a box; a finished copy in the message bar.
DeidentifyRun deidentifyBeside(ui::Port& port, const std::string& input,
                               const utilities::DeidentifyOptions& options = {});

// What a copy left unmasked, counted for the person: empty when everything was masked.
std::string unmaskedReport(const utilities::DeidentifyResult& result);

}  // namespace vellumar::app
