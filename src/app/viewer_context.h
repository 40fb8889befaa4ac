#pragma once
// Everything a viewer receives from the load flow: the person's port, the program's state, the
// file, the chosen table with its item start index, the load's settings and the set's type.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/app_state.h"
#include "shell/settings.h"
#include "transactions/identifier_blocks.h"
#include "ui/port.h"
#include "x12/segment_table.h"

namespace vellumar::app {

// Five texts handed to the listing viewers: output file type, (unused), output directory,
// comma-separated flags, output base name ("_ST" + the pass number when a set was chosen).
using OutputDescriptor = std::array<std::string, 5>;

// The item start index of a viewer's table, worked out when first asked for (the remittance
// listing, for one, never asks); for one thread at a time, as the context is.
class ItemStartIndex {
 public:
  ItemStartIndex() = default;
  explicit ItemStartIndex(std::function<std::vector<std::size_t>()> compute)
      : m_compute(std::move(compute)) {}
  const std::vector<std::size_t>& get() const {
    if (m_compute && !m_made) {
      m_index = m_compute();
      m_made = true;
    }
    return m_index;
  }
  // The index moved out to a caller that keeps it: one copy of a large index, not two. A later
  // get() works it out again.
  std::vector<std::size_t> take() {
    get();
    m_made = false;
    return std::move(m_index);
  }

 private:
  mutable std::function<std::vector<std::size_t>()> m_compute;
  mutable std::vector<std::size_t> m_index;
  mutable bool m_made = false;
};

struct ViewerContext {
  ui::Port& port;
  shell::AppState& app;
  std::string filePath;
  std::string initialDirectory;
  std::string startDirectory;
  x12::SegmentTable& table;
  ItemStartIndex itemStartIndex;
  const shell::Settings& settings;
  std::string setType;  // ST01 of the table's first ST
  std::string version;  // ISA12 of its first ISA, "00401" as "4010", "00501" as "5010"
  OutputDescriptor& output;
  // Which identifiers each block of the table's rows holds, once a viewer has asked (its item
  // count and its detail share one walk).
  std::shared_ptr<const transactions::IdentifierBlocks> identifierBlocks;
};

// The context's identifier blocks, made when first asked for.
const std::shared_ptr<const transactions::IdentifierBlocks>& identifierBlocksOf(
    ViewerContext& context);

// "00401" -> "4010", "00501" -> "5010", anything else as it is.
std::string interchangeVersion(std::string_view isa12);

}  // namespace vellumar::app
