#include "shell/parallel_parts.h"

#include <algorithm>
#include <thread>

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
  return std::max(std::thread::hardware_concurrency(), 1U);
}

}  // namespace

unsigned usableThreads() {
  // Asked once: small tables ask for every pass of a file of many sets.
  static const unsigned threads = threadsOfThisProcess();
  return threads;
}

unsigned partCount(std::size_t work, std::size_t leastPerPart) {
  const std::size_t bySize = leastPerPart == 0 ? work : work / leastPerPart;
  if (bySize <= 1) return 1;
  const std::size_t parts = std::min<std::size_t>({usableThreads(), kMostParts, bySize});
  return static_cast<unsigned>(std::max<std::size_t>(parts, 1));
}

}  // namespace vellumar::shell
