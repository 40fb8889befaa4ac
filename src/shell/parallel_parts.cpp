/*
 * Splits a computation into numbered parts and runs them at once. partCount derives a number of
 * parts from the amount of work and the thread count that usableThreads keeps, and runParts starts
 * one asynchronous task for each part after the first. The calling thread runs its own share
 * before it collects the tasks, and a failure is kept until all of them have ended.
 */
#include "shell/parallel_parts.h"

#include <algorithm>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace vellumar::shell {

namespace {

unsigned threadsOfThisProcess() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(std::thread::hardware_concurrency(), 1U);
}

}  // namespace

unsigned usableThreads() {
  // Asked once: small tables ask for every pass of a file of many sets.
  static const unsigned threads = threadsOfThisProcess();
  return threads;
}

unsigned partCount(std::size_t work, std::size_t leastPerPart) {
  // With work 1000 and leastPerPart 300 this gives 3 parts; a zero leastPerPart is kept out of the
  // division.
  const std::size_t bySize = leastPerPart == 0 ? work : work / leastPerPart;
  if (bySize <= 1) return 1;
  return static_cast<unsigned>(std::min<std::size_t>({usableThreads(), kMostParts, bySize}));
}

void runParts(unsigned parts, const std::function<void(unsigned part)>& work) {
  std::vector<std::future<void>> later;
  std::vector<unsigned> here{0};
  for (unsigned part = 1; part < parts; ++part) {
    try {
      later.push_back(std::async(std::launch::async, work, part));
    } catch (const std::system_error&) {
      here.push_back(part);
    }
  }
  // Every part is waited for before anything is passed on: the parts share the caller's data.
  std::exception_ptr failed;
  // Call only inside a catch handler, where current_exception is set.
  const auto keepFirst = [&failed] {
    if (!failed) failed = std::current_exception();
  };
  for (const unsigned part : here) {
    try {
      work(part);
    } catch (...) {
      keepFirst();
    }
  }
  for (std::future<void>& part : later) {
    try {
      part.get();
    } catch (...) {
      keepFirst();
    }
  }
  if (failed) std::rethrow_exception(failed);
}

}  // namespace vellumar::shell
