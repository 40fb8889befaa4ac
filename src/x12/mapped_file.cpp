#include "x12/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "shell/trace.h"

namespace vellumar::x12 {
namespace {

// The live mappings, read by the bus-error handler: fixed slots of atomics, since a signal
// handler may take no lock and allocate nothing.
struct Slot {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
};
constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> g_slots;
std::atomic<std::uint64_t> g_shrunk{0};
struct sigaction g_previous {};
std::once_flag g_installed;
std::uintptr_t g_pageSize = 4096;

// Touching a page of a mapped file past its end raises SIGBUS. The file was cut short after it was
// mapped: from that page on, the mapping becomes zero-filled memory, and the read is retried.
void onBusError(int, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Slot& slot : g_slots) {
    const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
    if (begin == 0 || address < begin || address >= end) continue;
    const std::uintptr_t from = address / g_pageSize * g_pageSize;
    void* replaced = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (replaced != MAP_FAILED) {
      g_shrunk.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    break;
  }
  // Not one of ours: whatever was in place before handles it when the access is retried.
  ::sigaction(SIGBUS, &g_previous, nullptr);
}

void installHandler() {
  g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &g_previous);
}

Slot* claimSlot(std::uintptr_t begin, std::uintptr_t end) {
  for (Slot& slot : g_slots) {
    std::uintptr_t expected = 0;
    if (slot.begin.compare_exchange_strong(expected, begin, std::memory_order_acq_rel)) {
      slot.end.store(end, std::memory_order_release);
      return &slot;
    }
  }
  return nullptr;
}

void unmap(char* data, std::size_t size) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  for (Slot& slot : g_slots) {
    if (slot.begin.load(std::memory_order_acquire) != begin) continue;
    slot.end.store(0, std::memory_order_release);
    slot.begin.store(0, std::memory_order_release);
    break;
  }
  ::munmap(data, size);
}

}  // namespace

std::uint64_t shrunkMappingsSeen() {
  return g_shrunk.load(std::memory_order_relaxed);
}

std::shared_ptr<TextStore> mapWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    ::close(fd);
    return nullptr;
  }
  std::call_once(g_installed, installHandler);
  const auto size = static_cast<std::size_t>(info.st_size);
  // Private: normalising a segment in place copies only the pages it changes, and the file on
  // disk never sees the change. Loaded read-only first: loading a writable private mapping would
  // copy every page at once.
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  int mapError = errno;
  if (mapped != MAP_FAILED && ::mprotect(mapped, size, PROT_READ | PROT_WRITE) != 0) {
    mapError = errno;
    ::munmap(mapped, size);
    mapped = MAP_FAILED;
  }
  if (mapped == MAP_FAILED) {
    ::close(fd);
    shell::trace(path + ": cannot be mapped (" + shell::traceErrorNumber(mapError) +
                 "); reading it instead");
    return nullptr;
  }
  char* data = static_cast<char*>(mapped);
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  if (claimSlot(begin, begin + size) == nullptr) {
    // Too many files open at once to guard another: read this one.
    ::munmap(mapped, size);
    ::close(fd);
    return nullptr;
  }
  // Shrunk between the size check and the mapping: only what is still there counts.
  std::size_t used = size;
  if (::fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) < used) {
    used = static_cast<std::size_t>(info.st_size);
  }
  ::close(fd);
  auto store = std::make_shared<TextStore>(data, size, unmap);
  store->setSize(used);
  return store;
}

}  // namespace vellumar::x12
