/*
 * Makes a masked copy of an HL7 file through a writer that puts it in place only on commit. One
 * function checks the paths, asks before replacing, streams the masked bytes and turns the
 * resulting status into an outcome; the other chooses the output path beside the input, calls the
 * first and shows the result in a box. The path checks and the question come before the writer
 * exists, so a refused run has written nothing.
 */
#include "app/hl7_deidentify_flow.h"

#include <filesystem>

#include "hl7/hl7_deidentifier.h"
#include "shell/progress.h"
#include "shell/safe_file.h"

namespace vellumar::app {

Hl7DeidentifyRun deidentifyHl7To(ui::Port& port, const std::string& input,
                                 const std::string& output, bool strict) {
  Hl7DeidentifyRun result;
  result.run.output = output;
  // Fills the shared result and returns it, so a failed run still carries the output path set
  // above.
  auto fail = [&](DeidentifyOutcome kind, std::string error) {
    result.run.outcome = kind;
    result.run.error = std::move(error);
    return result;
  };
  std::error_code missing;
  // The error_code form does not throw on a file system error but returns false, so a path that
  // cannot be examined also ends as MissingInput.
  if (!std::filesystem::exists(input, missing)) {
    return fail(DeidentifyOutcome::MissingInput, input + ": no such file");
  }
  // This has to come before the question below: a Yes there would otherwise allow the input itself
  // to be replaced.
  if (shell::sameFile(input, output)) {
    return fail(DeidentifyOutcome::SameFile,
                output + ": is the file being de-identified; choose another output");
  }
  shell::ReplaceExisting replace = shell::ReplaceExisting::No;
  std::error_code error;
  if (std::filesystem::exists(output, error)) {
    if (port.askYesNo(ui::Question::ReplaceFile, utilities::kReplaceTitle,
                      utilities::replaceQuestion(output),
                      ui::DefaultButton::Yes) != ui::Answer::Yes) {
      // The error stays empty because the user made this choice, and the desktop caller shows no
      // box for an empty error.
      return fail(DeidentifyOutcome::NotReplaced, {});
    }
    replace = shell::ReplaceExisting::Yes;
  }
  shell::AtomicFileWriter writer(output, replace);
  if (writer.failed()) return fail(DeidentifyOutcome::Failed, writer.error());
  shell::Progress progress(&port.meter());
  // The sink passes back what write returns, which is how the copying learns that the output
  // failed.
  const hl7::Hl7DeidentifyResult copied = hl7::deidentifyHl7File(
      input, [&writer](std::string_view bytes) { return writer.write(bytes); }, progress, strict);
  switch (copied.status) {
    case hl7::Hl7DeidentifyStatus::Written:
      // The commit can fail too, so the outcome becomes Written only after it succeeds.
      if (!writer.commit()) return fail(DeidentifyOutcome::Failed, writer.error());
      result.run.outcome = DeidentifyOutcome::Written;
      result.report = copied.report.lines(copied.version);
      return result;
    case hl7::Hl7DeidentifyStatus::Cancelled:
      return fail(DeidentifyOutcome::Cancelled, {});
    case hl7::Hl7DeidentifyStatus::MissingInput:
      return fail(DeidentifyOutcome::MissingInput, input + ": cannot be opened");
    case hl7::Hl7DeidentifyStatus::WriteFailed:
      break;
  }
  // Reached only from WriteFailed; the writer's own message is preferred, with a general one when
  // it has none.
  return fail(DeidentifyOutcome::Failed,
              writer.failed() ? writer.error() : output + ": cannot be written");
}

DeidentifyRun deidentifyHl7File(ui::Port& port, const std::string& input, bool strict) {
  const Hl7DeidentifyRun copy =
      deidentifyHl7To(port, input, utilities::deidentifiedPath(input).string(), strict);
  if (copy.run.outcome == DeidentifyOutcome::Written) {
    std::string text = copy.run.output + " written.";
    if (copy.report.empty()) text += "\nNothing needed masking.";
    for (const std::string& line : copy.report) text += "\n" + line;
    port.showMessage(kHl7DeidentifiedTitle, text);
  } else if (!copy.run.error.empty()) {
    port.showMessage(kHl7DeidentifiedTitle, copy.run.error);
  }
  return copy.run;
}

}  // namespace vellumar::app
