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
  options.progress = meter != nullptr ? &progress : nullptr;
  return x12::loadX12File(path, options);
}

WorkbenchDocument::WorkbenchDocument(std::string path, x12::SegmentTable table)
    : m_path(std::move(path)),
      m_table(std::make_unique<x12::SegmentTable>(std::move(table))),
      m_tree(*m_table),
      m_list(*m_table, m_tree) {}

std::vector<WorkbenchElement> WorkbenchDocument::elements(std::size_t row) {
  if (row < 1 || row > m_table->rowCount()) return {};
  return workbenchElements(m_table->text(row), m_table->delimiters(),
                           m_tree.placeOfRow(row).segment, errorsOfRow(row));
}

std::string WorkbenchDocument::title() const {
  return std::filesystem::path(m_path).filename().string();
}

void WorkbenchDocument::applyValidation(const validation::ValidationReport& report) {
  m_errors.clear();
  m_errorsByRow.clear();
  std::vector<std::size_t> chosen(report.sets.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = i;
  validation::markErrors(report, chosen, *m_table, *m_table);
  auto keep = [this](const validation::ValidationError& error) {
    if (error.row == 0 || error.row > m_table->rowCount()) return;
    m_errors.push_back(error);
  };
  for (const validation::ValidationError& error : report.envelopeErrors) keep(error);
  for (const validation::SetResult& set : report.sets) {
    for (const validation::ValidationError& error : set.errors) keep(error);
  }
  std::stable_sort(m_errors.begin(), m_errors.end(),
                   [](const auto& a, const auto& b) { return a.row < b.row; });
  std::vector<std::size_t> rows;
  for (const validation::ValidationError& error : m_errors) {
    m_errorsByRow[error.row].push_back(error);
    if (rows.empty() || rows.back() != error.row) rows.push_back(error.row);
  }
  m_tree.setErrorRows(std::move(rows));
  m_validated = true;
}

AcknowledgementMarking WorkbenchDocument::applyAcknowledgement(const std::string& path) {
  AcknowledgementMarking marking = markWithAcknowledgement(path, *m_table, *m_table);
  if (marking.outcome != MarkingOutcome::Marked) return marking;
  std::vector<std::size_t> rows;
  for (const validation::ValidationError& error : m_errors) {
    if (rows.empty() || rows.back() != error.row) rows.push_back(error.row);
  }
  std::vector<std::size_t> marked;
  for (std::size_t row = 1; row <= m_table->rowCount(); ++row) {
    if (!m_table->segmentErrorNote(row).empty()) marked.push_back(row);
  }
  std::vector<std::size_t> both;
  std::set_union(rows.begin(), rows.end(), marked.begin(), marked.end(), std::back_inserter(both));
  m_tree.setErrorRows(std::move(both));
  return marking;
}

const std::vector<validation::ValidationError>& WorkbenchDocument::errorsOfRow(
    std::size_t row) const {
  static const std::vector<validation::ValidationError> kNone;
  const auto found = m_errorsByRow.find(row);
  return found == m_errorsByRow.end() ? kNone : found->second;
}

}  // namespace vellumar::app
