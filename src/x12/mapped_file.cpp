#include "x12/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

#include "shell/regular_file.h"
#include "shell/trace.h"

namespace vellumar::x12 {
namespace {

// The live mappings, read by the bus-error handler: fixed slots of atomics, since a signal
// handler may take no lock and allocate nothing.
struct Slot {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> cutShort{false};
};
constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> g_slots;

// What the handler does not need, by slot, under a lock: the open file, to see its size again,
// and its name, for the message.
struct Mapping {
  int fd = -1;
  std::size_t used = 0;  // the bytes the store holds
  std::string path;
};
std::mutex g_mappingsLock;
std::array<Mapping, kSlots> g_mappings;
std::vector<std::string> g_cutFiles;  // every file found cut short, each once

// Whether the mapping in the slot was cut short; noted in g_cutFiles if so. Caller holds
// g_mappingsLock.
bool noteIfCutShort(std::size_t index) {
  Mapping& mapping = g_mappings[index];
  if (mapping.fd < 0) return false;
  struct stat info {};
  const bool smaller =
      ::fstat(mapping.fd, &info) == 0 && static_cast<std::size_t>(info.st_size) < mapping.used;
  if (!smaller && !g_slots[index].cutShort.load(std::memory_order_acquire)) return false;
  if (std::find(g_cutFiles.begin(), g_cutFiles.end(), mapping.path) == g_cutFiles.end()) {
    g_cutFiles.push_back(mapping.path);
  }
  return true;
}

std::size_t slotIndex(const char* data) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  for (std::size_t k = 0; k < kSlots; ++k) {
    if (g_slots[k].begin.load(std::memory_order_acquire) == begin) return k;
  }
  return kSlots;
}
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
    // The page of a faulting address is known only as a number here.
    void* replaced =
        ::mmap(reinterpret_cast<void*>(from), end - from,  // NOLINT(performance-no-int-to-ptr)
               PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (replaced != MAP_FAILED) {
      g_shrunk.fetch_add(1, std::memory_order_relaxed);
      slot.cutShort.store(true, std::memory_order_release);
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

std::size_t claimSlot(std::uintptr_t begin, std::uintptr_t end) {
  for (std::size_t k = 0; k < kSlots; ++k) {
    Slot& slot = g_slots[k];
    std::uintptr_t expected = 0;
    if (slot.begin.compare_exchange_strong(expected, begin, std::memory_order_acq_rel)) {
      slot.cutShort.store(false, std::memory_order_release);
      slot.end.store(end, std::memory_order_release);
      return k;
    }
  }
  return kSlots;
}

void unmap(char* data, std::size_t size) {
  const std::size_t index = slotIndex(data);
  if (index < kSlots) {
    {
      // A file cut short while its table was read is still said after the table is gone.
      const std::lock_guard lock(g_mappingsLock);
      noteIfCutShort(index);
      if (g_mappings[index].fd >= 0) ::close(g_mappings[index].fd);
      g_mappings[index] = Mapping{};
    }
    Slot& slot = g_slots[index];
    slot.end.store(0, std::memory_order_release);
    slot.begin.store(0, std::memory_order_release);
  }
  ::munmap(data, size);
}

}  // namespace

std::uint64_t shrunkMappingsSeen() {
  return g_shrunk.load(std::memory_order_relaxed);
}

bool mappedFileWasCutShort(const char* data) {
  const std::lock_guard lock(g_mappingsLock);
  const std::size_t index = slotIndex(data);
  if (index == kSlots) return false;
  return noteIfCutShort(index);
}

std::vector<std::string> filesCutShortWhileMapped() {
  const std::lock_guard lock(g_mappingsLock);
  for (std::size_t k = 0; k < kSlots; ++k) noteIfCutShort(k);
  return g_cutFiles;
}

std::shared_ptr<TextStore> mapWholeFile(const std::string& path) {
  return mapWholeFile(shell::ReadOnlyFile(path));
}

std::shared_ptr<TextStore> mapWholeFile(const shell::ReadOnlyFile& file) {
  if (!file.isOpen()) return nullptr;
  const std::string& path = file.path();
  // A descriptor of the same open file, not the path opened again.
  const int fd = ::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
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
  const std::size_t index = claimSlot(begin, begin + size);
  if (index == kSlots) {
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
  {
    // Kept open: its size is looked at again when the work on it is done.
    const std::lock_guard lock(g_mappingsLock);
    g_mappings[index] = Mapping{fd, used, path};
  }
  auto store = std::make_shared<TextStore>(data, size, unmap);
  store->setSize(used);
  return store;
}

}  // namespace vellumar::x12
