#pragma once
// How a long pure computation over a large table is split among the machine's threads. Its parts
// are joined in order, so that the result is the one a single thread would give.

#include <cstddef>
#include <functional>

namespace vellumar::shell {

// At most this many parts, so that a machine of very many cores does not start more threads than
// one table's walk can use (on 15 cores, 15 parts still beat 8 by a fifth).
inline constexpr unsigned kMostParts = 16;

// The threads this process may run on: its CPU affinity at the first call where the system tells
// it (so `taskset` narrows it), else the hardware's count; at least 1.
unsigned usableThreads();

// How many parts `work` units are split into: one per usable thread, at most kMostParts, and no
// more than leave `leastPerPart` units to each part; at least 1.
unsigned partCount(std::size_t work, std::size_t leastPerPart);

// The first unit of part `part` of `parts` over units [first, first + work): parts as equal as
// whole units allow; part `parts` gives the end.
inline std::size_t partStart(std::size_t first, std::size_t work, unsigned part, unsigned parts) {
  return first + work / parts * part + work % parts * part / parts;
}

// Runs work(0) .. work(parts - 1) at once: part 0 on the calling thread, the others on threads of
// their own (one whose thread cannot be started runs on the calling thread after part 0). Returns
// when every part is done, passing on the first exception in part order.
void runParts(unsigned parts, const std::function<void(unsigned part)>& work);

}  // namespace vellumar::shell
