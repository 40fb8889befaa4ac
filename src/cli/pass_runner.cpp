#include "cli/pass_runner.h"

#include <algorithm>
#include <exception>

#include "shell/ordered_blocks.h"
#include "shell/parallel_parts.h"

namespace vellumar::cli {
namespace {

// A batch of passes is at most this long, and each worker gets about this many batches.
constexpr std::size_t kMostPassesABatch = 64;
constexpr std::size_t kBatchesAWorker = 16;

// Passes are small and read little memory each, so unlike the walks over one large table they
// gain from every thread there is.
constexpr unsigned kMostWorkers = 16;

unsigned workerCount() {
  return std::min(shell::usableThreads(), kMostWorkers);
}

}  // namespace

PassRunner::PassRunner(const app::LoadFlow& flow, CliPort& mainPort, const Answers& answers,
                       const Services& services, const std::string& path,
                       const x12::SegmentTable& whole, const TableCommand& command, Output& out)
    : m_flow(flow), m_path(path), m_whole(whole), m_command(command), m_out(out) {
  m_ports.push_back(&mainPort);
  for (unsigned k = 1; k < workerCount(); ++k) {
    m_ownPorts.push_back(std::make_unique<CliPort>(answers, services));
    m_ports.push_back(m_ownPorts.back().get());
  }
}

int PassRunner::run(std::size_t count, const app::PassMaker& makePass) {
  // Passes are handed out a batch at a time, so that the workers seldom wait on each other, yet
  // with enough batches that each worker gets several.
  const std::size_t workers = m_ports.size();
  const std::size_t batch =
      std::clamp<std::size_t>(count / (workers * kBatchesAWorker), 1, kMostPassesABatch);
  const std::size_t batches = (count + batch - 1) / batch;
  std::vector<int> codes(batches, kSuccess);
  std::vector<std::exception_ptr> errors(batches);
  int worst = kSuccess;
  const shell::MakeBlock runBatch = [&](std::size_t b, unsigned w, std::string& text) {
    int worstInBatch = kSuccess;
    for (std::size_t k = b * batch; k < std::min(count, (b + 1) * batch); ++k) {
      const std::size_t before = text.size();
      try {
        worstInBatch = std::max(worstInBatch, runPass(*m_ports[w], makePass(k), text));
      } catch (...) {
        // What the failing pass printed is not written; the passes before it are.
        text.resize(before);
        errors[b] = std::current_exception();
        break;
      }
    }
    codes[b] = worstInBatch;
  };
  const shell::TakeBlock write = [&](std::size_t b, std::string& text) {
    m_out.writeBlock(text);
    worst = std::max(worst, codes[b]);
    if (errors[b]) std::rethrow_exception(errors[b]);
  };
  shell::makeInOrder(batches, static_cast<unsigned>(workers), runBatch, write);
  return worst;
}

int PassRunner::runPass(CliPort& port, PassTable pass, std::string& text) const {
  Output out(text);
  // Stays the pass's result if the flow returns without calling the action.
  int code = kSuccess;
  const app::ViewerAction action = [&](const app::ViewerEntry& viewer,
                                       app::ViewerContext& context) {
    ChosenTable chosen{context, viewer, port, pass.heading, m_whole, out};
    code = m_command(chosen);
    return std::string();
  };
  m_flow.dispatchTo(port, action, pass.table, pass.kind, m_path, {});
  return code;
}

bool PassRunner::printFailed() const {
  return std::any_of(m_ports.begin(), m_ports.end(),
                     [](const CliPort* port) { return port->printFailed(); });
}

}  // namespace vellumar::cli
