#pragma once
// The HL7 viewer's window logic: the delimiters and the numbered segment list of a file, Select
// opening one segment's field view, and the flow from "View HL7 File" that reads the file.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/hl7_field_tree.h"
#include "app/lines_presenter.h"
#include "hl7/hl7_file.h"
#include "hl7/hl7_segment_view.h"
#include "shell/app_state.h"
#include "ui/port.h"

namespace vellumar::app {

// The most of a segment a list line shows.
inline constexpr std::size_t kShownSegmentBytes = std::size_t{1} << 20;

// "k>" and the segment, cut at kShownSegmentBytes.
std::string shownSegmentLine(std::size_t k, std::string_view segment);

// CTLD48701: one segment as numbered rows of field value and field name, and the same fields
// in depth as a tree for the window.
class Hl7SegmentPresenter final : public LinesPresenter {
 public:
  // `version`: the dictionary version of the segment's message (Hl7Segments::version). The
  // segment's text must outlive the presenter.
  Hl7SegmentPresenter(ui::Port& port, std::string_view segment,
                      const hl7::Hl7Delimiters& delimiters, std::size_t version);

  std::string title() const override;
  // The segment's list has no heading: its rows name their fields themselves.
  std::string listHeader() const override { return {}; }
  std::size_t lineCount() const override { return m_starts.size(); }
  std::string line(std::size_t k) const override;
  // Row k in three parts, so that a long value can be written without a copy.
  hl7::SegmentViewRow row(std::size_t k) const;
  // "- Segment Type : " + identifier, then the segment's description.
  std::vector<std::string> textAbove() const override;
  std::vector<Button> buttonsAbove() override;
  // The rows as listed go to the listing printer.
  bool printCurrent() override;

  const std::string& identifier() const { return m_identifier; }
  const std::string& description() const { return m_description; }
  const Hl7FieldTree& fieldTree() const { return m_tree; }
  // Where printing takes its date format from; the default one when never set.
  void setDateFormat(const shell::DateFormat* format) { m_dateFormat = format; }

 private:
  std::string_view m_segment;
  hl7::Hl7Delimiters m_delimiters;
  std::size_t m_version;
  std::string m_identifier;
  std::string m_description;
  std::vector<std::size_t> m_starts;  // where each row's piece begins
  Hl7FieldTree m_tree;
  const shell::DateFormat* m_dateFormat = nullptr;
};

// CTLD48700: the viewer window over a file's segments.
class Hl7ViewerPresenter final : public LinesPresenter {
 public:
  Hl7ViewerPresenter(ui::Port& port, hl7::Hl7Segments segments);

  std::string title() const override;
  std::string listHeader() const override;
  std::size_t lineCount() const override { return m_segments->count(); }
  // CTLD48700A: k, ">" and segment k; a segment longer than kShownSegmentBytes is cut there for
  // the window, followed by " ...", so that a line of gigabytes never becomes one text (the
  // command line writes segments whole).
  std::string line(std::size_t k) const override;
  // Each delimiter in parentheses followed by its name, as the window's five label pairs.
  std::vector<std::string> textAbove() const override;
  std::vector<Button> buttonsAbove() override;
  void activate() override { select(); }

  // Select: the segment view of the current segment, shown modally.
  void select();
  // The segment view of segment k (from 1), for the command line as for Select.
  Hl7SegmentPresenter segmentView(std::size_t k);
  // Messages: the list of the file's messages, shown modally.
  void showMessages();

  const hl7::Hl7Delimiters& delimiters() const { return m_delimiters; }
  const hl7::Hl7Segments& segments() const { return *m_segments; }
  void setDateFormat(const shell::DateFormat* format) { m_dateFormat = format; }

 private:
  std::shared_ptr<const hl7::Hl7Segments> m_segments;
  hl7::Hl7Delimiters m_delimiters;
  const shell::DateFormat* m_dateFormat = nullptr;
};

// The segment view of segment `k` of a file, read with its message's delimiters and version.
Hl7SegmentPresenter segmentViewOf(ui::Port& port, const hl7::Hl7Segments& segments, std::size_t k);

enum class Hl7OpenStatus { Shown, NoFile, NotHl7, Cancelled };

// CTLD48700 from the main window: asks for the file ("Select HL7 File") when `fileName` is empty
// or names no file, checks that it begins like HL7 (else the two warning questions: read it anyway,
// and open it in the text editor instead), reads it with the meter and shows the viewer.
Hl7OpenStatus viewHl7File(ui::Port& port, const std::string& startFolder,
                          const std::string& fileName = {},
                          const shell::DateFormat* dateFormat = nullptr);

}  // namespace vellumar::app
