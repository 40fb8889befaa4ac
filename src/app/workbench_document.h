#pragma once
// One file open in the workbench: its segment table, tree and list, and what validation found in
// it. Loading and validating are plain functions that may run on any thread; the document itself
// is used by one thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/acknowledged_claim_listing.h"
#include "app/workbench_claim_answers.h"
#include "app/workbench_panes.h"
#include "app/workbench_segment_list.h"
#include "app/workbench_tree.h"
#include "shell/progress_meter.h"
#include "validation/validation_error.h"
#include "x12/file_loader.h"
#include "x12/segment_table.h"

namespace vellumar::app {

// A meter for work beside the person's thread: the percentage is read by whoever shows it, and
// Cancel is asked for from there.
class BackgroundMeter final : public shell::ProgressMeter {
 public:
  void open(std::string_view, std::string_view) override {}
  void setPercent(int percent) override { m_percent.store(percent, std::memory_order_relaxed); }
  void setMessage(std::string_view) override {}
  void close() override {}
  bool cancelRequested() const override { return m_cancel.load(std::memory_order_relaxed); }

  void cancel() { m_cancel.store(true, std::memory_order_relaxed); }
  int percent() const { return m_percent.load(std::memory_order_relaxed); }
  const std::atomic<bool>& cancelFlag() const { return m_cancel; }
  std::atomic<int>& percentValue() { return m_percent; }

 private:
  std::atomic<bool> m_cancel{false};
  std::atomic<int> m_percent{0};
};

class WorkbenchDocument final : public WorkbenchPanes {
 public:
  // Reads an X12 file; a file that does not begin with "ISA" is read from its first one.
  static x12::LoadedFile load(const std::string& path, shell::ProgressMeter* meter = nullptr);

  WorkbenchDocument(std::string path, x12::SegmentTable table);
  WorkbenchDocument(const WorkbenchDocument&) = delete;
  WorkbenchDocument& operator=(const WorkbenchDocument&) = delete;

  const std::string& path() const override { return m_path; }
  // The file's name without its folder, for a tab.
  std::string title() const;
  x12::SegmentTable& table() { return *m_table; }
  const x12::SegmentTable& table() const { return *m_table; }
  WorkbenchTree& tree() { return m_tree; }
  const WorkbenchSegmentList& list() const { return m_list; }

  WorkbenchOutline& outline() override { return m_tree; }
  const WorkbenchLines& lines() const override { return m_list; }
  // The segment's elements named by its guide, with validation's texts of them.
  std::vector<WorkbenchElement> elements(std::size_t row) override;
  std::string_view segmentText(std::size_t row) const override { return m_table->text(row); }
  std::string segmentEnd() const override {
    return std::string(1, m_table->delimiters().segmentTerminator);
  }

  // What validation found, from a report made of this document's table (on any thread): the
  // errors go into the table's notes and the tree's marks.
  void applyValidation(const validation::ValidationReport& report);
  bool validated() const { return m_validated; }
  // Marks the table with the 997/999 at `path`, as a listing's Load 997/999 does; its marked
  // rows join validation's in the tree.
  AcknowledgementMarking applyAcknowledgement(const std::string& path);
  // The same in steps, for a file read beside: the marking (on this document's thread), then
  // the rows it marked, found on any thread, handed back.
  AcknowledgementMarking markWithAcknowledgement(const std::string& path,
                                                 const AcknowledgementFile& file);
  // The rows with a note of the table's, ascending; empty when `cancel` stopped it.
  std::vector<std::size_t> notedRows(const std::atomic<bool>* cancel = nullptr) const;
  void setNotedRows(std::vector<std::size_t> rows);
  // What a 277CA said of each claim: rejected claims are marked, every answer is told in the
  // element pane of its CLM, and the claims not accepted join the findings.
  void applyClaimAnswers(WorkbenchClaimAnswers answers);
  const std::vector<WorkbenchClaimAnswer>& claimAnswers() const { return m_answers; }
  // Every error with a row, in row order.
  const std::vector<validation::ValidationError>& errors() const { return m_errors; }
  const std::vector<validation::ValidationError>& errorsOfRow(std::size_t row) const;
  // What the error list shows, in row order: validation's errors, the rows an acknowledgement
  // marked and the claims a 277CA did not accept.
  const std::vector<validation::ValidationError>& findings() const { return m_findings; }

 private:
  std::string m_path;
  std::unique_ptr<x12::SegmentTable> m_table;
  WorkbenchTree m_tree;
  WorkbenchSegmentList m_list;
  // The tree's marks and the findings, from all that marked the file.
  void refreshMarks();

  bool m_validated = false;
  std::vector<validation::ValidationError> m_errors;
  std::unordered_map<std::size_t, std::vector<validation::ValidationError>> m_errorsByRow;
  std::vector<std::size_t> m_notedRows;
  std::vector<WorkbenchClaimAnswer> m_answers;
  std::vector<validation::ValidationError> m_findings;
};

}  // namespace vellumar::app
