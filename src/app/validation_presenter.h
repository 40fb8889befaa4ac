#pragma once
// The window that lists a validated file's errors, and the two ways to reach it: "Validate X12
// File" of the Functions menu, and the Validate action of every listing over the table it shows.

#include <cstddef>
#include <string>
#include <vector>

#include "app/lines_presenter.h"
#include "app/viewer_context.h"
#include "ui/port.h"
#include "validation/validation_error.h"
#include "x12/segment_table.h"
#include "x12/table_numbers.h"

namespace vellumar::app {

inline constexpr std::string_view kValidateMenuCaption = "Validate X12 File";
inline constexpr std::string_view kValidateActionCaption = "Validate";

// One line per set verdict and per error, the envelope's errors first. Enter (and View Data) on an
// error opens the segment viewer at the segment in error; Save Acknowledgement writes the 999/997
// a receiver would send.
class ValidationPresenter final : public LinesPresenter {
 public:
  // `marked` is the table the errors were marked on, and `rowOf` gives its row for each row of
  // the validated file's table (0 for none); both must outlive the presenter.
  ValidationPresenter(ui::Port& port, validation::ValidationReport report,
                      std::vector<std::size_t> chosen, const x12::SegmentTable& marked,
                      std::vector<std::size_t> rowOf, std::string filePath,
                      x12::Delimiters delimiters);

  std::string title() const override;
  std::string listHeader() const override { return "Errors"; }
  std::size_t lineCount() const override { return m_lines.size(); }
  std::string line(std::size_t k) const override { return m_lines[k - 1].text; }
  // An error line is long: the whole of it when the pointer rests on it.
  std::string lineToolTip(std::size_t k) const override { return line(k); }
  std::vector<std::string> textBelow() const override { return {m_summary}; }
  std::vector<Button> buttonsAbove() override;
  void activate() override { viewSegment(); }

  // The segment viewer over the marked table, at the current line's segment (or its top).
  void viewSegment();
  // The 999 or 997 into a file the person names.
  void saveAcknowledgement();

  const validation::ValidationReport& report() const { return m_report; }
  // The marked table's row of line k's error; none (0) for a line without one.
  x12::RowNumber rowOfLine(std::size_t k) const;

 private:
  struct Line {
    std::string text;
    std::size_t row = 0;  // of the validated file's table
  };

  validation::ValidationReport m_report;
  std::vector<std::size_t> m_chosen;
  const x12::SegmentTable& m_marked;
  std::vector<std::size_t> m_rowOf;
  std::string m_filePath;
  x12::Delimiters m_delimiters;
  std::vector<Line> m_lines;
  std::string m_summary;
};

// "Validate X12 File": asks for a file, validates every set, marks the file's table and shows the
// errors window over it.
void validateX12File(ui::Port& port, const std::string& startFolder);

// The Validate action of a listing: validates the file the viewer's table was read from, marks
// the errors of the sets it shows on that table and shows the errors window.
void validateViewedTable(ViewerContext& context);

}  // namespace vellumar::app
