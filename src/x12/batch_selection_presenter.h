#pragma once
// The two selection windows of the load flow: one interchange (ISA) of a file, then one
// transaction set (ST) of it. Each offers its list, View Data and a Select that cuts the table.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

class BatchSelectionPresenter : public ui::Presenter {
 public:
  const std::string& title() const { return m_title; }
  const std::string& listHeader() const { return m_listHeader; }
  const std::string& selectCaption() const { return m_selectCaption; }
  const std::vector<std::string>& lines() const { return m_lines; }
  std::size_t currentLine() const { return m_currentLine; }
  void setCurrentLine(std::size_t line);

  // Exit: nothing chosen.
  void exit() { m_result.reset(); }
  // Select Batch / Select Set: the cut table of the current line's number.
  void select();
  // View Data: the segment viewer on the table this window offers.
  void viewData();

  // The chosen table once the window has closed; empty when left with Exit.
  std::optional<SegmentTable>& result() { return m_result; }

 protected:
  BatchSelectionPresenter(ui::Port& port, const SegmentTable& table, std::string filePath,
                          std::string title, std::string listHeader, std::string selectCaption);
  virtual SegmentTable cut(std::size_t k) const = 0;

  ui::Port& m_port;
  const SegmentTable& m_table;
  std::string m_filePath;
  std::vector<std::string> m_lines;

 private:
  std::string m_title, m_listHeader, m_selectCaption;
  std::size_t m_currentLine = 1;
  std::optional<SegmentTable> m_result;
};

// CTLD39405: "Select Interchange Control Batch (ISA)"; one line per ISA: k, ST01 of its first
// set, ISA13 and ST03 of its first set. The Listing button (field selection) is offered when a
// handler is given.
class InterchangeSelectionPresenter final : public BatchSelectionPresenter {
 public:
  InterchangeSelectionPresenter(ui::Port& port, const SegmentTable& table, std::string filePath);
  std::function<void()> listing;  // empty: the Listing button is unavailable

 protected:
  SegmentTable cut(std::size_t k) const override;
};

// CTLD39424: "Select Transaction Set (ST)"; one line per ST: k, ST01, ST03 and the submitter name.
class SetSelectionPresenter final : public BatchSelectionPresenter {
 public:
  SetSelectionPresenter(ui::Port& port, const SegmentTable& table, std::string filePath);

 protected:
  SegmentTable cut(std::size_t k) const override;
};

}  // namespace vellumar::x12
