/*
 * Runs passes on several threads and writes their texts in order. The workers, the calling thread
 * among them, take the next pass number under one mutex, run the pass unlocked into its ring slot,
 * then mark the slot done. Only the calling thread writes slots out, which frees them for later
 * passes. Each thread keeps to its own port, and an exception waits in its slot until that pass's
 * turn to be written.
 */
#include "cli/pass_runner.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vellumar::cli {
namespace {

// Passes run ahead of the one being written: enough to keep every worker busy, few enough that
// their texts stay small.
constexpr std::size_t kBatch = 1024;
constexpr unsigned kMostWorkers = 8;

// hardware_concurrency() may return 0 when the number is unknown; the clamp makes that 1 worker,
// while 32 cores give 8.
unsigned workerCount() {
  return std::clamp(std::thread::hardware_concurrency(), 1U, kMostWorkers);
}

struct PassResult {
  std::string text;
  int code = kSuccess;
  std::exception_ptr error;
};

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

int PassRunner::run(std::size_t count, const std::function<PassTable(std::size_t)>& makePass) {
  // Passes finished but not yet written stay within a ring, which bounds the memory held.
  std::vector<PassResult> ring(std::min(kBatch, count));
  std::vector<char> done(ring.size(), 0);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t nextToTake = 0;
  std::size_t nextToWrite = 0;
  // With a ring of 1024 and pass 10 next to be written, passes up to 1033 may start; pass 1034
  // would share slot 10, which is still in use.
  const auto mayTake = [&] { return nextToTake < count && nextToTake < nextToWrite + ring.size(); };

  const auto runOne = [&](CliPort& port, std::size_t k, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    // The slot is filled without the lock: mayTake() lets no other pass with the same slot start
    // until this one has been written.
    PassResult& result = ring[k % ring.size()];
    result.text.clear();
    result.error = nullptr;
    try {
      result.code = runPass(port, makePass(k), result.text);
    } catch (...) {
      result.error = std::current_exception();
    }
    lock.lock();
    done[k % ring.size()] = 1;
    changed.notify_all();
  };
  const auto helperLoop = [&](CliPort* port) {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return nextToTake >= count || mayTake(); });
      if (nextToTake >= count) return;
      runOne(*port, nextToTake++, lock);
    }
  };

  int worst = kSuccess;
  // Declared after the mutex and the other shared state, so the threads are joined before what
  // they use is destroyed.
  std::vector<std::jthread> helpers;
  for (std::size_t w = 1; w < std::min(m_ports.size(), count); ++w) {
    helpers.emplace_back(helperLoop, m_ports[w]);
  }
  std::unique_lock lock(mutex);
  while (nextToWrite < count) {
    PassResult& result = ring[nextToWrite % ring.size()];
    if (done[nextToWrite % ring.size()] != 0) {
      lock.unlock();
      if (result.error) {
        // The helpers finish the passes they hold; what they print is not written.
        lock.lock();
        // Moving nextToTake to count ends the wait of idle helpers. The lock must be released
        // before helpers.clear() joins them, or they could not finish.
        nextToTake = count;
        changed.notify_all();
        lock.unlock();
        helpers.clear();
        std::rethrow_exception(result.error);
      }
      m_out << result.text;
      worst = std::max(worst, result.code);
      lock.lock();
      done[nextToWrite % ring.size()] = 0;
      ++nextToWrite;
      changed.notify_all();
    } else if (mayTake()) {
      // The writing thread works too while the pass it waits for is still running.
      runOne(*m_ports.front(), nextToTake++, lock);
    } else {
      changed.wait(lock);
    }
  }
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
