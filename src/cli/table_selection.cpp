/*
 * Loads an X12 file and narrows its table to the interchange, set or merged sets the flags name.
 * loadAndSelect does the loading and passes the table to selectTable, which prints nothing and
 * gives a bad choice back as text. loadAndSelect then prints that text and sets the exit code, so
 * its callers must check exitCode before using the table.
 */
#include "cli/table_selection.h"

#include <unistd.h>

#include "cli/output.h"
#include "cli/terminal_meter.h"
#include "x12/table_cutting.h"
#include "x12/table_search.h"

namespace vellumar::cli {

SelectedTable selectTable(x12::SegmentTable whole, const SelectionFlags& flags) {
  SelectedTable result{std::move(whole), {}};
  if (flags.interchange) {
    const std::size_t interchanges = x12::countExactly(result.table, "ISA");
    if (*flags.interchange < 1 || *flags.interchange > interchanges) {
      result.error = "there is no interchange " + std::to_string(*flags.interchange) +
                     " (the file holds " + std::to_string(interchanges) + ")";
      return result;
    }
    result.table = x12::cutInterchange(result.table, *flags.interchange);
  }
  // Sets are counted after the interchange cut, so the number is relative to it. With interchanges
  // of 3 and 2 sets, interchange 2 with set 2 is the file's fifth set, and set 3 is refused.
  if (flags.set) {
    const std::size_t sets = x12::countExactly(result.table, "ST");
    if (*flags.set < 1 || *flags.set > sets) {
      result.error = "there is no set " + std::to_string(*flags.set) + " (" +
                     (flags.interchange ? "the interchange" : "the file") + " holds " +
                     std::to_string(sets) + ")";
      return result;
    }
    // A chosen set wins over merge, which is then ignored.
    result.table = x12::cutSet(result.table, *flags.set);
  } else if (flags.merge) {
    result.table = x12::mergeSets(result.table);
  }
  return result;
}

LoadedSelection loadAndSelect(const std::string& path, const SelectionFlags& flags) {
  LoadedSelection result;
  TerminalMeter meter;
  // No meter is passed when stderr is not a terminal, which keeps redraw codes out of redirected
  // errors.
  shell::Progress progress(::isatty(STDERR_FILENO) ? &meter : nullptr);
  x12::LoadOptions options;
  options.fromFirstIsa = flags.nonStandard;
  options.progress = &progress;
  result.file = x12::loadX12File(path, options);
  if (result.file.status != x12::LoadStatus::Loaded) {
    printError(result.file.message);
    result.exitCode = x12::isNotX12(result.file.status) ? kNotX12 : kFailure;
    return result;
  }
  if (!result.file.warning.empty()) printError("warning: " + result.file.warning);
  // The table is moved out of result.file here; from now on use result.table.
  SelectedTable selected = selectTable(std::move(result.file.table), flags);
  if (!selected.error.empty()) {
    printError(path + ": " + selected.error);
    result.exitCode = kUsage;
    return result;
  }
  result.table = std::move(selected.table);
  return result;
}

}  // namespace vellumar::cli
