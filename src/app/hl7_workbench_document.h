#pragma once
// One HL7 file open in the workbench: its segments, their tree, list and element pane. Reading
// is a plain function that may run on any thread; the document itself is used by one thread.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/hl7_workbench_tree.h"
#include "app/workbench_panes.h"
#include "hl7/hl7_file.h"
#include "shell/progress_meter.h"

namespace vellumar::app {

// The segment list of an HL7 file, rows numbered as the HL7 viewer numbers its segments.
class Hl7WorkbenchLines final : public WorkbenchLines {
 public:
  enum Column { kRow, kMessage, kSegment, kText, kColumnCount };
  static constexpr std::array<std::string_view, kColumnCount> kHeaders = {"Row", "Message",
                                                                          "Segment", "Text"};

  explicit Hl7WorkbenchLines(const hl7::Hl7Segments& segments) : m_segments(segments) {}

  std::size_t rowCount() const override { return m_segments.count(); }
  std::string_view text(std::size_t row) const override { return m_segments.segment(row); }
  std::vector<std::string_view> headers() const override {
    return {kHeaders.begin(), kHeaders.end()};
  }
  int textColumn() const override { return kText; }
  std::string cell(std::size_t row, int column) const override;
  bool inError(std::size_t) const override { return false; }
  // The texts cut where the HL7 viewer cuts a segment's line.
  std::string copyText(const std::vector<std::size_t>& rows) const override;

 private:
  const hl7::Hl7Segments& m_segments;
};

class Hl7WorkbenchDocument final : public WorkbenchPanes {
 public:
  // The segments of an HL7 file; empty with `cancelled` set when the meter's Cancel stopped it.
  static std::unique_ptr<Hl7WorkbenchDocument> load(const std::string& path,
                                                    shell::ProgressMeter* meter, bool& cancelled);

  Hl7WorkbenchDocument(std::string path, hl7::Hl7Segments segments);
  Hl7WorkbenchDocument(const Hl7WorkbenchDocument&) = delete;
  Hl7WorkbenchDocument& operator=(const Hl7WorkbenchDocument&) = delete;

  const std::string& path() const override { return m_path; }
  const hl7::Hl7Segments& segments() const { return *m_segments; }
  Hl7WorkbenchTree& tree() { return m_tree; }
  WorkbenchOutline& outline() override { return m_tree; }
  const WorkbenchLines& lines() const override { return m_lines; }
  std::vector<WorkbenchElement> elements(std::size_t row) override;
  std::string_view segmentText(std::size_t row) const override { return m_segments->segment(row); }
  // A line end is not part of a segment.
  std::string segmentEnd() const override { return {}; }

 private:
  std::string m_path;
  std::unique_ptr<hl7::Hl7Segments> m_segments;
  Hl7WorkbenchTree m_tree;
  Hl7WorkbenchLines m_lines;
};

}  // namespace vellumar::app
