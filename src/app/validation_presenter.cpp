/*
 * Validates an X12 file and lists the outcome, each line tied to a row of the table that was
 * validated. validateX12File asks for a file and shows that file's own table, while
 * validateViewedTable reads the viewed file again and relates the results to the table its viewer
 * already holds. Both validate, choose the sets, mark the errors and only then move the report,
 * the choice and the row map into a presenter. From there the user can jump to the segment behind
 * a line or save an acknowledgement of the chosen sets.
 */
#include "app/validation_presenter.h"

#include <filesystem>
#include <optional>

#include "app/segment_viewer_presenter.h"
#include "shell/regular_file.h"
#include "shell/safe_file.h"
#include "validation/acknowledgement_writer.h"
#include "validation/error_lines.h"
#include "validation/error_marking.h"
#include "validation/validator.h"
#include "x12/file_loader.h"

namespace vellumar::app {
namespace {

constexpr std::string_view kMessageTitle = "Validate X12 File";

// The chosen values are indexes into report.sets. Envelope errors are counted for the whole file,
// whatever was chosen: 3 sets with 2 accepted and one envelope error give "3 sets checked: 2
// accepted, 1 rejected; 1 envelope error".
std::string summaryOf(const validation::ValidationReport& report,
                      const std::vector<std::size_t>& chosen) {
  std::size_t accepted = 0;
  for (std::size_t set : chosen) accepted += report.sets[set].accepted() ? 1 : 0;
  std::string summary = std::to_string(chosen.size()) + (chosen.size() == 1 ? " set" : " sets") +
                        " checked: " + std::to_string(accepted) + " accepted, " +
                        std::to_string(chosen.size() - accepted) + " rejected";
  if (!report.envelopeErrors.empty()) {
    summary += "; " + std::to_string(report.envelopeErrors.size()) + " envelope error" +
               (report.envelopeErrors.size() == 1 ? "" : "s");
  }
  return summary;
}

// The file read as X12, from its first ISA when something comes before it.
std::optional<x12::LoadedFile> readForValidation(ui::Port& port, const std::string& path) {
  const shell::ReadOnlyFile file(path);
  x12::LoadedFile loaded = x12::loadX12File(file);
  // Only NotStandard earns a second attempt; other failures keep their first message. After a
  // retry, the message shown is the one from the second attempt.
  if (loaded.status == x12::LoadStatus::NotStandard) {
    loaded = x12::loadX12File(file, {true, nullptr});
  }
  if (loaded.status != x12::LoadStatus::Loaded) {
    port.showMessage(kMessageTitle, loaded.message);
    return std::nullopt;
  }
  return loaded;
}

}  // namespace

ValidationPresenter::ValidationPresenter(ui::Port& port, validation::ValidationReport report,
                                         std::vector<std::size_t> chosen,
                                         const x12::SegmentTable& marked,
                                         std::vector<std::size_t> rowOf, std::string filePath,
                                         x12::Delimiters delimiters)
    : LinesPresenter(port),
      m_report(std::move(report)),
      m_chosen(std::move(chosen)),
      m_marked(marked),
      m_rowOf(std::move(rowOf)),
      m_filePath(std::move(filePath)),
      m_delimiters(delimiters) {
  // Reads the members, since the parameters have been moved from. Envelope errors come first, then
  // for each chosen set its verdict, its note and its errors, the last two indented. The stored
  // rows belong to the validated table, and rowOfLine translates them.
  for (const validation::ValidationError& error : m_report.envelopeErrors) {
    m_lines.push_back({validation::errorLine(error, nullptr), error.row});
  }
  for (std::size_t index : m_chosen) {
    const validation::SetResult& set = m_report.sets[index];
    m_lines.push_back({validation::verdictLine(set), set.stRow});
    if (!set.note.empty()) m_lines.push_back({"  " + set.note, set.stRow});
    for (const validation::ValidationError& error : set.errors) {
      m_lines.push_back({"  " + validation::errorLine(error, &set), error.row});
    }
  }
  // Reached when there is neither an envelope error nor a chosen set. Row 0 stands for no segment,
  // so rowOfLine finds no row for this line.
  if (m_lines.empty()) m_lines.push_back({"The file holds no transaction set.", 0});
  m_summary = summaryOf(m_report, m_chosen);
}

std::string ValidationPresenter::title() const {
  // The window adds the file's name.
  return "Validation";
}

std::vector<Button> ValidationPresenter::buttonsAbove() {
  return {{"View Data", [this] { viewSegment(); }},
          {"Save Acknowledgement", [this] { saveAcknowledgement(); }},
          {"Exit", [this] { close(); }}};
}

// Goes from the line to its validated row and through m_rowOf to the row of the marked table: if
// the line holds row 10 and m_rowOf[9] is 7, the result is row 7. Row 0 or a row beyond the map
// gives 0, and the map itself holds 0 for a row without a counterpart.
x12::RowNumber ValidationPresenter::rowOfLine(std::size_t k) const {
  if (k < 1 || k > m_lines.size()) return {};
  const std::size_t row = m_lines[k - 1].row;
  return x12::RowNumber(row >= 1 && row <= m_rowOf.size() ? m_rowOf[row - 1] : 0);
}

void ValidationPresenter::viewSegment() {
  SegmentViewerPresenter viewer(m_port, m_marked, m_filePath);
  // The segment viewer lists the table's rows, one a line.
  if (const x12::RowNumber row = rowOfLine(currentLine()); row != x12::RowNumber()) {
    viewer.setCurrentLine(row.get());
  }
  m_port.show(viewer);
}

void ValidationPresenter::saveAcknowledgement() {
  bool any999 = false;
  for (std::size_t set : m_chosen) {
    // A single set answered by a 999 is enough to offer the .999 ending. The flag affects only the
    // dialog's mask and name, not the text written.
    any999 = any999 || validation::answeredBy999(m_report, m_report.sets[set]);
  }
  const std::string text =
      validation::writeAcknowledgement(m_report, m_chosen, m_delimiters, validation::stampOfNow());
  // Checked before the dialog, so nobody is asked for a file name when there is nothing to write.
  if (text.empty()) {
    m_port.showMessage(kMessageTitle,
                       "No set of this file lies in a functional group: there is "
                       "nothing to acknowledge.");
    return;
  }
  ui::FileDialog dialog;
  dialog.title = "Save Acknowledgement";
  dialog.mask = any999 ? "*.999" : "*.997";
  const std::filesystem::path input(m_filePath);
  dialog.initialDirectory = input.parent_path().string();
  // For "in/claims.edi" the dialog starts in "in" and offers "claims.999" or "claims.997".
  dialog.defaultName = input.stem().string() + (any999 ? ".999" : ".997");
  const std::optional<std::string> path = m_port.chooseFileToSave(dialog);
  if (!path || path->empty()) return;
  // The write below replaces an existing file, so the input itself has to be ruled out first.
  if (shell::sameFile(*path, m_filePath)) {
    m_port.showMessage(kMessageTitle, *path + " is the file validated; it is not replaced.");
    return;
  }
  // The save dialog asked about replacing a file that is there.
  const std::string error = shell::writeFileAtomically(*path, text, shell::ReplaceExisting::Yes);
  if (!error.empty()) {
    m_port.showMessage(kMessageTitle, error);
    return;
  }
  setStatus("Saved " + *path);
}

void validateX12File(ui::Port& port, const std::string& startFolder) {
  ui::FileDialog dialog;
  dialog.title = "Select X12 File to Validate";
  dialog.mask = "*.*";
  dialog.initialDirectory = startFolder;
  const std::string path = port.chooseFileToOpen(dialog).value_or(std::string());
  if (path.empty()) return;
  std::optional<x12::LoadedFile> loaded = readForValidation(port, path);
  if (!loaded) return;
  x12::SegmentTable& table = loaded->table;
  validation::ValidationReport report = validation::validateTable(table);
  std::vector<std::size_t> chosen(report.sets.size());
  // Chooses every set of the file: three sets give the indexes 0, 1 and 2.
  for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = i;
  validation::markErrors(report, chosen, table, table);
  std::vector<std::size_t> rowOf(table.rowCount());
  // The validated table is also the one shown, so each row maps to itself: entry 0 holds row 1,
  // entry 1 holds row 2.
  for (std::size_t row = 1; row <= rowOf.size(); ++row) rowOf[row - 1] = row;
  const x12::Delimiters delimiters = table.delimiters();
  ValidationPresenter presenter(port, std::move(report), std::move(chosen), table, std::move(rowOf),
                                path, delimiters);
  // Lives to the end of the function and so spans the show call below.
  const ui::DocumentScope document(port, path);
  port.show(presenter);
}

void validateViewedTable(ViewerContext& context) {
  std::optional<x12::LoadedFile> loaded = readForValidation(context.port, context.filePath);
  if (!loaded) return;
  const x12::SegmentTable& whole = loaded->table;
  validation::ValidationReport report = validation::validateTable(whole);
  // Entry r - 1 gives the viewed table's row for row r of the whole file, with 0 where the viewed
  // table has none.
  std::vector<std::size_t> rowOf = validation::rowsByText(context.table, whole);
  // The sets the listing shows: those it holds a row of (a merged table keeps only some).
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < report.sets.size(); ++i) {
    const validation::SetResult& set = report.sets[i];
    for (std::size_t row = set.stRow; row <= set.lastRow; ++row) {
      // For a set in rows 5 to 9 this looks at entries 4 to 8 and stops at the first that is not
      // 0. The break keeps a set from being added twice, and the choice stays in file order.
      if (rowOf[row - 1] != 0) {
        chosen.push_back(i);
        break;
      }
    }
  }
  // Needs the row map and the choice, so it must run before both are moved into the presenter.
  validation::markErrors(report, chosen, context.table, rowOf);
  ValidationPresenter presenter(context.port, std::move(report), std::move(chosen), context.table,
                                std::move(rowOf), context.filePath, whole.delimiters());
  context.port.show(presenter);
}

}  // namespace vellumar::app
