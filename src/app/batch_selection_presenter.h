#pragma once
// The two selection windows of the load flow: one interchange (ISA) of a file, then one
// transaction set (ST) of it. Each offers its list, View Data and a Select that cuts the table.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lines_presenter.h"
#include "shell/progress.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

class BatchSelectionPresenter : public LinesPresenter {
 public:
  std::string title() const override { return m_title; }
  std::string listHeader() const override { return m_listHeader; }
  std::size_t lineCount() const override { return m_lines.size(); }
  std::string line(std::size_t k) const override { return m_lines.at(k - 1); }
  std::vector<Button> buttonsAbove() override;
  void activate() override { select(); }
  bool buttonsBeside() const override { return true; }

  const std::string& selectCaption() const { return m_selectCaption; }
  const std::vector<std::string>& lines() const { return m_lines; }
  // How many interchanges or sets the window offers; 0 when it shows only its error line.
  std::size_t choiceCount() const { return m_choices; }

  // The Listing button's work (the field selection); empty: the button is not offered.
  std::function<void()> listing;

  // Exit: nothing chosen.
  void exit() {
    m_result.reset();
    close();
  }
  // Select Batch / Select Set: the cut table of the current line's number; the window closes. A
  // large cut runs under the meter; its Cancel closes the window with nothing chosen.
  void select();
  // View Data: the segment viewer on the table this window offers.
  void viewData();

  // The chosen table once the window has closed; empty when left with Exit or cut cancelled.
  std::optional<x12::SegmentTable>& result() { return m_result; }
  // True when the meter's Cancel stopped the cut of the chosen line.
  bool cutCancelled() const { return m_cutCancelled; }

 protected:
  BatchSelectionPresenter(ui::Port& port, const x12::SegmentTable& table, std::string filePath,
                          std::string title, std::string listHeader, std::string selectCaption);
  // The cut of line k, under `progress`; nothing when its Cancel was pressed.
  virtual std::optional<x12::SegmentTable> cut(std::size_t k, shell::Progress& progress) const = 0;
  // The rows that cut(k) copies, known before cutting, so only a large cut shows the meter.
  virtual std::size_t cutRows(std::size_t k) const = 0;
  virtual std::string meterTitle() const = 0;

  const x12::SegmentTable& m_table;
  std::string m_filePath;
  std::vector<std::string> m_lines;
  std::size_t m_choices = 0;

 private:
  std::string m_title, m_listHeader, m_selectCaption;
  std::optional<x12::SegmentTable> m_result;
  bool m_cutCancelled = false;
};

// CTLD39405: "Select Interchange Control Batch (ISA)"; one line per ISA: k, ST01 of its first
// set, ISA13 and ST03 of its first set. Listing opens the field selection on the whole table.
class InterchangeSelectionPresenter final : public BatchSelectionPresenter {
 public:
  InterchangeSelectionPresenter(ui::Port& port, const x12::SegmentTable& table,
                                std::string filePath);

  // Listing: the field selection (CTLD39404) for the first interchange's first set type.
  void fieldListing();

 protected:
  std::optional<x12::SegmentTable> cut(std::size_t k, shell::Progress& progress) const override;
  std::size_t cutRows(std::size_t k) const override;
  std::string meterTitle() const override { return "Cutting Interchange " + m_filePath; }

 private:
  std::string m_firstSetType;
};

// CTLD39424: "Select Transaction Set (ST)"; one line per ST: k, ST01, ST03 and the submitter name.
class SetSelectionPresenter final : public BatchSelectionPresenter {
 public:
  SetSelectionPresenter(ui::Port& port, const x12::SegmentTable& table, std::string filePath);

 protected:
  std::optional<x12::SegmentTable> cut(std::size_t k, shell::Progress& progress) const override;
  std::size_t cutRows(std::size_t k) const override;
  std::string meterTitle() const override { return "Cutting Set " + m_filePath; }
};

}  // namespace vellumar::app
