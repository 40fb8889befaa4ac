/*
 * Holds one file's table and combines what validation, a 997/999 and a 277CA say of its rows. Each
 * source replaces only its own store: the errors, the noted rows or the claim answers. After each
 * change refreshMarks() rebuilds the findings and the tree's marked rows from all three, so the
 * sources can arrive in any order. The stores are kept in ascending row order, which the searches
 * and merges here depend on.
 */
#include "app/workbench_document.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "shell/progress.h"
#include "validation/error_marking.h"

namespace vellumar::app {

x12::LoadedFile WorkbenchDocument::load(const std::string& path, shell::ProgressMeter* meter) {
  shell::Progress progress(meter);
  x12::LoadOptions options;
  options.fromFirstIsa = true;
  // Without a meter the loader gets no progress object at all.
  options.progress = meter != nullptr ? &progress : nullptr;
  return x12::loadX12File(path, options);
}

// The tree is built on the table and the list on both, so the members must stay declared in that
// order. The table is on the heap and keeps its address.
WorkbenchDocument::WorkbenchDocument(std::string path, x12::SegmentTable table)
    : m_path(std::move(path)),
      m_table(std::make_unique<x12::SegmentTable>(std::move(table))),
      m_tree(*m_table),
      m_list(*m_table, m_tree) {}

std::vector<WorkbenchElement> WorkbenchDocument::elements(std::size_t row) {
  if (row < 1 || row > m_table->rowCount()) return {};
  // A copy, so the claim's answer added below reaches the element pane without entering the stored
  // errors.
  std::vector<validation::ValidationError> errors = errorsOfRow(row);
  // Finds the first answer at or after this row, which relies on answerClaims() listing claims in
  // row order; the row check that follows rejects a later claim's answer.
  const auto answer = std::lower_bound(
      m_answers.begin(), m_answers.end(), row,
      [](const WorkbenchClaimAnswer& claim, std::size_t r) { return claim.row < r; });
  if (answer != m_answers.end() && answer->row == row) {
    validation::ValidationError told;
    told.row = row;
    told.text = answer->text;
    errors.push_back(std::move(told));
  }
  return workbenchElements(m_table->text(row), m_table->delimiters(), m_tree.segmentOfRow(row),
                           errors);
}

std::string WorkbenchDocument::title() const {
  return std::filesystem::path(m_path).filename().string();
}

void WorkbenchDocument::applyValidation(const validation::ValidationReport& report) {
  m_errors.clear();
  m_errorsByRow.clear();
  // Every set is chosen: with three sets this holds 0, 1, 2.
  std::vector<std::size_t> chosen(report.sets.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = i;
  validation::markErrors(report, chosen, *m_table, *m_table);
  auto keep = [this](const validation::ValidationError& error) {
    // Errors without a row in this table are dropped here, since the lists below are looked up by
    // row.
    if (error.row == 0 || error.row > m_table->rowCount()) return;
    m_errors.push_back(error);
  };
  for (const validation::ValidationError& error : report.envelopeErrors) keep(error);
  for (const validation::SetResult& set : report.sets) {
    for (const validation::ValidationError& error : set.errors) keep(error);
  }
  // Stable, so on a shared row the envelope's errors stay ahead of a set's, and each set's errors
  // keep their order.
  std::stable_sort(m_errors.begin(), m_errors.end(),
                   [](const auto& a, const auto& b) { return a.row < b.row; });
  for (const validation::ValidationError& error : m_errors)
    m_errorsByRow[error.row].push_back(error);
  m_validated = true;
  refreshMarks();
}

AcknowledgementMarking WorkbenchDocument::applyAcknowledgement(const std::string& path) {
  AcknowledgementMarking marking = markWithAcknowledgement(path, readAcknowledgementFile(path));
  // If nothing was marked, the earlier noted rows stand.
  if (marking.outcome == MarkingOutcome::Marked) setNotedRows(notedRows());
  return marking;
}

AcknowledgementMarking WorkbenchDocument::markWithAcknowledgement(const std::string& path,
                                                                  const AcknowledgementFile& file) {
  // The `app::` is needed: inside the class the plain name finds this member instead of the free
  // function.
  return app::markWithAcknowledgement(path, file, *m_table, *m_table);
}

std::vector<std::size_t> WorkbenchDocument::notedRows(const std::atomic<bool>* cancel) const {
  std::vector<std::size_t> rows;
  if (!m_table->hasNotes()) return rows;
  const std::size_t count = m_table->rowCount();
  for (std::size_t row = 1; row <= count; ++row) {
    // The flag is looked at on row 1 and every 65536 rows after it. An empty result means either
    // no notes or a stop, which only the caller's flag tells apart.
    if (((row - 1) & 0xFFFF) == 0 && cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
      return {};
    }
    if (!m_table->segmentErrorNote(row).empty() || !m_table->elementErrorNote(row).empty()) {
      rows.push_back(row);
    }
  }
  return rows;
}

void WorkbenchDocument::setNotedRows(std::vector<std::size_t> rows) {
  m_notedRows = std::move(rows);
  refreshMarks();
}

void WorkbenchDocument::applyClaimAnswers(WorkbenchClaimAnswers answers) {
  m_answers = std::move(answers.claims);
  refreshMarks();
}

void WorkbenchDocument::refreshMarks() {
  // Equal rows are neighbours in the sorted errors, so comparing with the last one kept is enough:
  // errors on rows 4, 4, 9 give 4, 9.
  std::vector<std::size_t> validated;
  for (const validation::ValidationError& error : m_errors) {
    if (validated.empty() || validated.back() != error.row) validated.push_back(error.row);
  }
  m_findings = m_errors;
  std::vector<std::size_t> rejected;
  for (const WorkbenchClaimAnswer& answer : m_answers) {
    // Unanswered claims go on to the findings but not to the tree's marks; only rejected ones get
    // both.
    if (answer.verdict == ClaimVerdict::Accepted) continue;
    if (answer.verdict == ClaimVerdict::Rejected) rejected.push_back(answer.row);
    validation::ValidationError finding;
    finding.row = answer.row;
    finding.segment = "CLM";
    finding.text = answer.text;
    m_findings.push_back(std::move(finding));
  }
  // An acknowledgement's notes, on rows validation said nothing of.
  for (std::size_t row : m_notedRows) {
    // Validation writes notes into the same table, so a noted row may be its own, already listed
    // with its errors.
    if (std::binary_search(validated.begin(), validated.end(), row)) continue;
    validation::ValidationError finding;
    finding.row = row;
    finding.segment = std::string(m_table->identifier(row));
    const std::string_view note = m_table->segmentErrorNote(row);
    finding.text = std::string(note.empty() ? m_table->elementErrorNote(row) : note);
    m_findings.push_back(std::move(finding));
  }
  // On a shared row validation's errors come first, then the claim's answer, then the note.
  std::stable_sort(m_findings.begin(), m_findings.end(),
                   [](const auto& a, const auto& b) { return a.row < b.row; });
  std::vector<std::size_t> marked;
  // Both unions need ascending input and keep a shared row once: validated 4, 9 with noted 9, 12
  // gives 4, 9, 12, and rejected 12, 20 then makes it 4, 9, 12, 20.
  std::set_union(validated.begin(), validated.end(), m_notedRows.begin(), m_notedRows.end(),
                 std::back_inserter(marked));
  std::vector<std::size_t> all;
  std::set_union(marked.begin(), marked.end(), rejected.begin(), rejected.end(),
                 std::back_inserter(all));
  m_tree.setErrorRows(std::move(all));
}

const std::vector<validation::ValidationError>& WorkbenchDocument::errorsOfRow(
    std::size_t row) const {
  // Lets a row without errors return a reference too. A reference to a row's errors lasts only
  // until the next applyValidation(), which clears the map.
  static const std::vector<validation::ValidationError> kNone;
  const auto found = m_errorsByRow.find(row);
  return found == m_errorsByRow.end() ? kNone : found->second;
}

}  // namespace vellumar::app
