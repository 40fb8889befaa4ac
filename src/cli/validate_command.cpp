/*
 * Validates a loaded file, prints the verdicts and errors the flags select, and can write an
 * acknowledgement for the selected sets. The whole table is validated first; select then narrows
 * the report to indexes and pointers, which the JSON or text printer, the acknowledgement writer
 * and the exit code all share. A selection that fails ends the command before any verdict is
 * printed. Results gather in one Output that is flushed after the load flow returns.
 */
#include <nlohmann/json.hpp>

#include <optional>

#include "cli/chosen_tables.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/output.h"
#include "cli/output_target.h"
#include "shell/safe_file.h"
#include "validation/acknowledgement_writer.h"
#include "validation/error_lines.h"
#include "validation/validator.h"

namespace vellumar::cli {
namespace {

using validation::ValidationError;
using validation::ValidationReport;

// The sets and envelope errors the flags choose; a choice the file cannot satisfy is said.
struct Selection {
  // Indexes into report.sets, counted from 0, in the report's order. They are not the set numbers
  // a user types.
  std::vector<std::size_t> sets;
  // Borrowed pointers into report.envelopeErrors: the report must outlive the selection and its
  // list must not change meanwhile.
  std::vector<const ValidationError*> envelopeErrors;
  // Empty when the choice succeeded. Otherwise it holds the reason, and the two lists are not
  // meant to be used.
  std::string error;
};

// Interchange and set numbers count from 1, and sets are counted within their interchange. With no
// flags everything is selected; an interchange alone keeps all its sets and its own envelope
// errors. Merge on its own narrows nothing.
Selection select(const ValidationReport& report, const Answers& answers) {
  Selection selection;
  const std::size_t interchanges = report.interchanges.size();
  if (answers.merge && answers.set) {
    selection.error = "--merge and --set exclude each other";
    return selection;
  }
  std::optional<std::size_t> interchange = answers.interchange;
  if (interchange && (*interchange < 1 || *interchange > interchanges)) {
    selection.error = "there is no interchange " + std::to_string(*interchange) +
                      " (the file holds " + std::to_string(interchanges) + ")";
    return selection;
  }
  // A set number alone is ambiguous once there are several interchanges, since each may hold a set
  // 1, so the user must name one. Otherwise interchange 1 is meant.
  if (answers.set && !interchange) {
    if (interchanges > 1) {
      selection.error = "holds " + std::to_string(interchanges) +
                        " interchanges; choose --interchange 1.." + std::to_string(interchanges) +
                        " with --set";
      return selection;
    }
    interchange = 1;
  }
  for (std::size_t i = 0; i < report.sets.size(); ++i) {
    const validation::SetResult& set = report.sets[i];
    if (interchange && set.interchange != *interchange) continue;
    if (answers.set && set.set != *answers.set) continue;
    selection.sets.push_back(i);
  }
  // Having no match is an error just when a set was asked for; an interchange without sets is a
  // valid choice. For a file with neither interchanges nor sets, this return also comes before
  // report.interchanges is indexed below.
  if (answers.set && selection.sets.empty()) {
    std::size_t held = 0;
    for (const auto& set : report.sets) held += set.interchange == *interchange ? 1 : 0;
    selection.error = "there is no set " + std::to_string(*answers.set) +
                      " (the interchange holds " + std::to_string(held) + ")";
    return selection;
  }
  for (const ValidationError& error : report.envelopeErrors) {
    if (interchange) {
      // An interchange owns the rows from its ISA up to the next one's. With ISA rows 1 and 40,
      // interchange 1 takes errors on rows 1 to 39 and interchange 2 those from 40 on. As the
      // number counts from 1, using it unreduced as an index gives the following interchange; a
      // next of 0 means there is none and leaves the range open.
      const std::size_t first = report.interchanges[*interchange - 1].isaRow;
      const std::size_t next =
          *interchange < interchanges ? report.interchanges[*interchange].isaRow : 0;
      if (error.row < first || (next != 0 && error.row >= next)) continue;
    }
    selection.envelopeErrors.push_back(&error);
  }
  return selection;
}

// An error that names no element gets a null element rather than an empty string, so a reader can
// tell it from an element error.
nlohmann::ordered_json errorJson(const ValidationError& error) {
  return {{"row", error.row},
          {"position", error.position},
          {"loop", jsonText(error.loop)},
          {"segment", jsonText(error.segment)},
          {"element", error.element.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(jsonText(error.element))},
          {"code", error.code},
          {"value", jsonText(error.value)},
          {"text", jsonText(error.text)}};
}

void printJson(Output& out, const ValidationReport& report, const Selection& selection) {
  nlohmann::ordered_json sets = nlohmann::ordered_json::array();
  for (std::size_t index : selection.sets) {
    const validation::SetResult& set = report.sets[index];
    nlohmann::ordered_json errors = nlohmann::ordered_json::array();
    for (const ValidationError& error : set.errors) errors.push_back(errorJson(error));
    nlohmann::ordered_json entry{{"interchange", set.interchange},
                                 {"set", set.set},
                                 {"control", jsonText(set.control)},
                                 {"accepted", set.accepted()},
                                 {"errors", std::move(errors)}};
    // The note key is present just for sets that have a note, so readers must treat it as
    // optional.
    if (!set.note.empty()) entry["note"] = jsonText(set.note);
    sets.push_back(std::move(entry));
  }
  nlohmann::ordered_json document{{"sets", std::move(sets)}};
  // Only a file whose envelopes are in error has this second list.
  if (!selection.envelopeErrors.empty()) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::array();
    for (const ValidationError* error : selection.envelopeErrors) {
      envelope.push_back(errorJson(*error));
    }
    document["envelope"] = std::move(envelope);
  }
  out << dumpJson(document) << '\n';
}

void printText(Output& out, const ValidationReport& report, const Selection& selection) {
  // Said, so that an empty output is never taken for a file found right.
  if (selection.sets.empty()) {
    out << "no transaction set to check: only the interchange envelopes were checked\n";
  }
  for (const ValidationError* error : selection.envelopeErrors) {
    // An envelope error belongs to no set, hence the null where the errors of a set pass that set.
    out << validation::errorLine(*error, nullptr) << '\n';
  }
  for (std::size_t index : selection.sets) {
    const validation::SetResult& set = report.sets[index];
    out << validation::verdictLine(set) << '\n';
    if (!set.note.empty()) out << "  " << set.note << '\n';
    for (const ValidationError& error : set.errors) {
      out << "  " << validation::errorLine(error, &set) << '\n';
    }
  }
}

}  // namespace

int runValidateCommand(const CommandOptions& options, const Services& services) {
  const std::string& ackFile = options.output;
  if (!ackFile.empty()) {
    if (const int refused = checkOutputTarget(ackFile, {options.file}, options.answers.yes)) {
      return refused;
    }
  }
  // The envelopes are checked on the file's own table; the choice only narrows what is shown.
  Answers whole = options.answers;
  whole.interchange.reset();
  whole.set.reset();
  whole.merge = false;
  Output out;
  const int code = runOnChosenTables(
      options.file, whole, services, Scope::WholeTable,
      [&](ChosenTable& chosen) -> int {
        // The report lives inside this callback, as does the selection that points into it.
        const ValidationReport report = validation::validateTable(chosen.whole);
        const Selection selection = select(report, options.answers);
        if (!selection.error.empty()) {
          printError(options.file + ": " + selection.error);
          return kUsage;
        }
        if (options.json) {
          printJson(out, report, selection);
        } else {
          printText(out, report, selection);
        }
        if (!ackFile.empty()) {
          // Covers the selected sets, not the whole file. The results have already been put into
          // the output by now, so they are still shown when the acknowledgement fails.
          const std::string acknowledgement = validation::writeAcknowledgement(
              report, selection.sets, chosen.whole.delimiters(), validation::stampOfNow());
          if (acknowledgement.empty()) {
            printError(options.file + ": holds no set in a functional group to acknowledge");
            return kFailure;
          }
          // The --yes answer is applied again at the write itself, which comes well after the
          // target check made before the load.
          const std::string error = shell::writeFileAtomically(
              ackFile, acknowledgement,
              options.answers.yes ? shell::ReplaceExisting::Yes : shell::ReplaceExisting::No);
          if (!error.empty()) {
            printError(error);
            return kFailure;
          }
        }
        // The exit code judges the selection alone: with set 1 accepted and set 2 rejected,
        // choosing set 1 succeeds if its interchange has no envelope error. One envelope error is
        // enough to fail, even when all the sets are accepted.
        bool accepted = selection.envelopeErrors.empty();
        for (std::size_t index : selection.sets)
          accepted = accepted && report.sets[index].accepted();
        return accepted ? kSuccess : kFailure;
      },
      FileTable::Read);
  // A failed flush overrides the callback's code, so results that were not delivered do not end in
  // success.
  return out.flush() ? code : kFailure;
}

}  // namespace vellumar::cli
