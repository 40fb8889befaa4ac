#pragma once
// Every pass of a file of many sets, run side by side on the machine's cores: each worker has its
// own port, the texts are written in pass order, a bounded batch of passes at a time.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/load_flow.h"
#include "app/offered_passes.h"
#include "cli/chosen_tables.h"
#include "cli/cli_port.h"
#include "cli/output.h"
#include "cli/services.h"
#include "x12/segment_table.h"

namespace vellumar::cli {

using PassTable = app::OfferedPass;

class PassRunner {
 public:
  // `mainPort` serves the calling thread; other workers get ports of their own. `whole` is the
  // file's table, which the passes are cut from.
  PassRunner(const app::LoadFlow& flow, CliPort& mainPort, const Answers& answers,
             const Services& services, const std::string& path, const x12::SegmentTable& whole,
             const TableCommand& command, Output& out);

  // Runs passes 0 .. count - 1 (`makePass` may run on any worker) and writes their texts in
  // order; returns the worst exit code. An exception of a pass is rethrown in its turn.
  int run(std::size_t count, const app::PassMaker& makePass);

  // A printing pass failed on some worker's port.
  bool printFailed() const;

 private:
  int runPass(CliPort& port, PassTable pass, std::string& text) const;

  const app::LoadFlow& m_flow;
  const std::string& m_path;
  const x12::SegmentTable& m_whole;
  const TableCommand& m_command;
  Output& m_out;
  std::vector<CliPort*> m_ports;
  std::vector<std::unique_ptr<CliPort>> m_ownPorts;
};

}  // namespace vellumar::cli
