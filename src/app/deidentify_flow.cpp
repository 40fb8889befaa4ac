/*
 * Makes a masked copy of an X12 file and puts the result into words. The menu entries choose a
 * file and pass it to deidentifyBeside, which sends HL7 files to their own flow and others to the
 * options form of deidentifyTo. That function checks input, header and output in a fixed order,
 * then feeds masked bytes to a writer that is committed only after a complete copy. The returned
 * run carries the outcome, error and warning from which deidentifyBeside picks a box or the
 * message bar.
 */
#include "app/deidentify_flow.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/hl7_deidentify_flow.h"
#include "app/x12_file_start.h"
#include "hl7/hl7_file.h"
#include "shell/progress.h"
#include "shell/regular_file.h"
#include "shell/safe_file.h"
#include "x12/interchange_header.h"

namespace vellumar::app {

using namespace utilities;

namespace {

constexpr std::string_view kFailureTitle = "X12 File De-Identifier";

// The error_code form does not throw: a path that cannot be examined counts as absent, like one
// that is not there.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

DeidentifyRun outcome(DeidentifyOutcome kind, const std::string& output, std::string error = {}) {
  return {kind, output, std::move(error)};
}

}  // namespace

// The header and same-file checks come before the replace question, so nobody is asked about a
// copy that cannot be made. Every return after the writer is created, except the one for Written,
// leaves without a successful commit.
DeidentifyRun deidentifyTo(ui::Port& port, const std::string& input, const std::string& output,
                           const DeidentifyOptions& options) {
  shell::Progress progress(&port.meter());
  if (!exists(input)) {
    // The copy opens and closes the meter and traces the failed open; nothing is written.
    deidentifyFile(
        input, [](std::string_view) { return false; }, progress, options);
    return outcome(DeidentifyOutcome::MissingInput, output, input + ": no such file");
  }
  // Opened once: the header is checked and the bytes copied from the same file.
  const shell::ReadOnlyFile file(input);
  // Delimiters read from anything but an interchange header would leave names unmasked.
  DeidentifyOptions masking = options;
  const x12::FileHeader header = x12::checkFileHeader(file);
  if (const std::string problem = headerProblem(header); !problem.empty()) {
    return outcome(DeidentifyOutcome::NotX12, output,
                   input + ": " + problem + "; nothing was written");
  }
  // The caller's options are const, so the place where the header was found goes into the local
  // copy, which is the one passed to the masking.
  masking.isaOffset = header.offset;
  // This has to precede the replace question: a Yes there would otherwise permit replacing the
  // very file being read.
  if (shell::sameFile(input, output)) {
    return outcome(DeidentifyOutcome::SameFile, output,
                   output + ": is the file being de-identified; choose another output");
  }
  shell::ReplaceExisting replace = shell::ReplaceExisting::No;
  if (exists(output)) {
    if (port.askYesNo(ui::Question::ReplaceFile, kReplaceTitle, replaceQuestion(output),
                      ui::DefaultButton::Yes) != ui::Answer::Yes) {
      return outcome(DeidentifyOutcome::NotReplaced, output);
    }
    replace = shell::ReplaceExisting::Yes;
  }
  shell::AtomicFileWriter writer(output, replace);
  if (writer.failed()) return outcome(DeidentifyOutcome::Failed, output, writer.error());
  const DeidentifyResult result = deidentifyFile(
      file, [&writer](std::string_view bytes) { return writer.write(bytes); }, progress, masking);
  switch (result.status) {
    case DeidentifyStatus::Written: {
      // Worked out before the commit because strict mode depends on it: a non-empty report then
      // returns with the copy uncommitted, while otherwise the same text becomes the warning of a
      // written copy.
      const std::string unmasked = unmaskedReport(result);
      if (!unmasked.empty() && options.strict) {
        // A strict copy claims that nothing identifying is left: what cannot be known masked
        // is not sent out.
        return outcome(DeidentifyOutcome::NotMasked, output,
                       input + ": " + unmasked + "; nothing was written");
      }
      if (!writer.commit()) return outcome(DeidentifyOutcome::Failed, output, writer.error());
      DeidentifyRun run = outcome(DeidentifyOutcome::Written, output);
      if (!unmasked.empty()) run.warning = input + ": " + unmasked;
      return run;
    }
    case DeidentifyStatus::Cancelled:
      return outcome(DeidentifyOutcome::Cancelled, output);
    case DeidentifyStatus::MissingInput:
      return outcome(DeidentifyOutcome::MissingInput, output, input + ": cannot be opened");
    case DeidentifyStatus::ReadFailed:
      return outcome(DeidentifyOutcome::Failed, output,
                     input + ": could not be read to its end; nothing was written");
    // Leaves the switch for the shared return below, which prefers the writer's own error and
    // falls back on a general text when the writer reports none.
    case DeidentifyStatus::WriteFailed:
      break;
  }
  return outcome(DeidentifyOutcome::Failed, output,
                 writer.failed() ? writer.error() : output + ": cannot be written");
}

namespace {

// The count picks the whole phrase, verb included: 1 gives "1 segment matches", while 3 gives "3
// segments match".
std::string plural(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

DeidentifyRun chooseAndDeidentify(ui::Port& port, const std::string& startFolder,
                                  std::string_view title, const DeidentifyOptions& options) {
  ui::FileDialog dialog;
  dialog.title = std::string(title);
  dialog.mask = std::string(kDeidentifyOpenMask);
  dialog.initialDirectory = startFolder;
  const std::string input = port.chooseFileToOpen(dialog).value_or(std::string());
  if (input.empty()) {
    // Nothing to copy: the meter still opens and closes, as around every copy, and the message
    // bar says that no file was chosen.
    deidentifyTo(port, input, {}, options);
    port.showStatus("No file chosen; nothing was de-identified");
    // The run returned by the call above is dropped: its MissingInput would blame an empty path,
    // whereas here no file was chosen.
    return outcome(DeidentifyOutcome::NoFile, {});
  }
  return deidentifyBeside(port, input, options);
}

}  // namespace

DeidentifyRun deidentifyBeside(ui::Port& port, const std::string& input,
                               const DeidentifyOptions& options) {
  // An HL7 file gets its own masking; its copy is as safe as an X12 file's.
  if (deidentifiesAsHl7(input)) return deidentifyHl7File(port, input, options.strict);
  DeidentifyRun run = deidentifyTo(port, input, defaultDeidentifiedPath(input), options);
  // What went wrong is said in a box; a copy that went well ends without one, so the message bar
  // says what became of it.
  if (!run.error.empty() && run.outcome != DeidentifyOutcome::MissingInput) {
    port.showMessage(kFailureTitle, run.error);
  } else {
    // Reached without an error, or with MissingInput, whose error text goes to the message bar
    // through deidentifyStatusText. A warning gets a box besides the status line, because the copy
    // exists but may still hold unmasked parts.
    if (!run.warning.empty()) port.showMessage(kFailureTitle, run.warning);
    port.showStatus(deidentifyStatusText(run));
  }
  return run;
}

DeidentifyRun deidentifyTo(ui::Port& port, const std::string& input, const std::string& output,
                           bool strict) {
  DeidentifyOptions options;
  options.strict = strict;
  return deidentifyTo(port, input, output, options);
}

std::string defaultDeidentifiedPath(const std::string& input) {
  return deidentifiedPath(input).string();
}

bool deidentifiesAsHl7(const std::string& input) {
  return hl7::beginsLikeHl7(input);
}

// Outcomes without a case of their own, such as NotX12 or Failed, are told by the run's error
// text, so a new outcome needs either a case or a filled error.
std::string deidentifyStatusText(const DeidentifyRun& run) {
  switch (run.outcome) {
    case DeidentifyOutcome::Written:
      return "De-identified copy written: " + run.output;
    case DeidentifyOutcome::NoFile:
      return "No file chosen; nothing was de-identified";
    case DeidentifyOutcome::NotReplaced:
      return "The existing copy was kept: " + run.output;
    case DeidentifyOutcome::Cancelled:
      return "De-identifying cancelled; nothing was written";
    default:
      break;
  }
  return run.error.empty() ? "Nothing was de-identified" : run.error;
}

// deidentifyTo takes an empty result to mean that everything was masked, so text may be returned
// only when a count is non-zero. Two unmatched ZZ1 segments and one unsplit segment give "not all
// of it could be masked: 2 segments match no masking rule (ZZ1); 1 segment that cannot be split
// into elements".
std::string unmaskedReport(const DeidentifyResult& result) {
  std::vector<std::string> parts;
  if (result.unmatchedSegments != 0) {
    std::string named;
    for (const std::string& identifier : result.unmatchedIdentifiers) {
      // The comma is added only once something is named: ZZ1 followed by an empty identifier gives
      // "ZZ1, no identifier".
      named += (named.empty() ? "" : ", ") + (identifier.empty() ? "no identifier" : identifier);
    }
    if (result.moreUnmatchedIdentifiers) named += ", ...";
    parts.push_back(plural(result.unmatchedSegments, "segment matches", "segments match") +
                    " no masking rule (" + named + ")");
  }
  if (result.unreadableHeaders != 0) {
    parts.push_back(plural(result.unreadableHeaders, "interchange header", "interchange headers") +
                    " whose delimiters cannot be read");
  }
  if (result.unsplitSegments != 0) {
    parts.push_back(plural(result.unsplitSegments, "segment", "segments") +
                    " that cannot be split into elements");
  }
  if (parts.empty()) return {};
  std::string report = "not all of it could be masked: ";
  for (std::size_t k = 0; k < parts.size(); ++k) report += (k == 0 ? "" : "; ") + parts[k];
  return report;
}

DeidentifyRun deidentifyX12File(ui::Port& port, const std::string& startFolder) {
  return chooseAndDeidentify(port, startFolder, kDeidentifyOpenTitle, {});
}

// The strict flag travels through deidentifyBeside, so it also reaches the HL7 masking if the
// chosen file turns out to be HL7.
DeidentifyRun deidentifyX12FileStrictly(ui::Port& port, const std::string& startFolder) {
  DeidentifyOptions options;
  options.strict = true;
  return chooseAndDeidentify(port, startFolder, kStrictDeidentifyOpenTitle, options);
}

}  // namespace vellumar::app
