#pragma once
// The one way an X12 file is opened: choose it, check it (asking about a non-standard file), build
// its table, let the person pick an interchange and a set, and open the viewer of the set's type.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/app_state.h"
#include "shell/settings_file.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::x12 {

// Five texts handed to the listing viewers: output file type, (unused), output directory,
// comma-separated flags, output base name ("_ST" + the pass number when a set was chosen).
using OutputDescriptor = std::array<std::string, 5>;

// Everything a viewer receives from the load flow.
struct ViewerContext {
  ui::Port& port;
  shell::AppState& app;
  std::string filePath;
  std::string initialDirectory;
  std::string startDirectory;
  SegmentTable& table;
  std::vector<std::size_t> itemStartIndex;
  const shell::ConfiguredFieldLists& fieldLists;
  const shell::CheckTable& checkTable;
  std::string setType;  // ST01 of the table's first ST
  std::string version;  // ISA12 of its first ISA, "00401" as "4010", "00501" as "5010"
  OutputDescriptor& output;
};

using Viewer = std::function<std::string(ViewerContext&)>;

// Which viewer opens which set type: the first prefix, in the order 837, 835, 997, 999, 864, 275,
// 277, 270, 271, that ST01 begins with; every other set goes to the segment viewer.
class ViewerDispatch {
 public:
  ViewerDispatch();
  void setViewer(std::string_view setTypePrefix, Viewer viewer);
  std::string open(ViewerContext& context) const;

 private:
  std::vector<std::pair<std::string, Viewer>> m_viewers;
  Viewer m_segmentViewer;
};

// "00401" → "4010", "00501" → "5010", anything else as it is.
std::string interchangeVersion(std::string_view isa12);

class LoadFlow {
 public:
  // `settingsDirectory` holds qx.ini ("" = the current directory).
  LoadFlow(ui::Port& port, shell::AppState& app, const ViewerDispatch& viewers,
           std::filesystem::path settingsDirectory = {});

  // CTLD39400: opens `path` (asks for a file when it is empty or missing) and returns the result
  // text of the last viewer opened, empty when none was.
  std::string open(const std::string& path, const std::string& initialDirectory = {});

 private:
  std::string runPasses(SegmentTable& whole, const std::string& path,
                        const std::string& initialDirectory);
  std::string dispatch(SegmentTable& table, std::vector<std::size_t> index,
                       const std::string& path, const std::string& initialDirectory);

  ui::Port& m_port;
  shell::AppState& m_app;
  const ViewerDispatch& m_viewers;
  std::filesystem::path m_settingsDirectory;
  shell::ConfiguredFieldLists m_fieldLists;
  shell::CheckTable m_checkTable;
  OutputDescriptor m_output;
};

}  // namespace vellumar::x12
