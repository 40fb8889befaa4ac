#include "shell/huge_page_heap.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

// Where glibc's malloc is the heap: not under the sanitizers, whose allocators stand in for it.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define VELLUMAR_GLIBC_HEAP 1
#include <sys/auxv.h>
#include <unistd.h>
#endif

namespace vellumar::shell {
namespace {

constexpr std::string_view kTunable = "glibc.malloc.hugetlb";

#if defined(VELLUMAR_GLIBC_HEAP)

// Transparent huge pages are off when the kernel says "[never]" (or has none at all).
bool systemHasHugePages() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  if (!std::getline(enabled, modes)) return false;
  return modes.find("[never]") == std::string::npos;
}
#endif

}  // namespace

std::optional<std::string> tunablesWithHugePageHeap(const char* current) {
  const std::string_view value = current == nullptr ? std::string_view() : current;
  if (value.find(kTunable) != std::string_view::npos) return std::nullopt;
  std::string tunables(value);
  if (!tunables.empty()) tunables += ':';
  tunables += kTunable;
  tunables += "=1";
  return tunables;
}

void restartWithHugePageHeap(char** argv) {
#if defined(VELLUMAR_GLIBC_HEAP)
  // A set-user-ID start may have its tunables filtered out: it would start again and again.
  if (::getauxval(AT_SECURE) != 0) return;
  const char* current = std::getenv("GLIBC_TUNABLES");
  const std::optional<std::string> tunables = tunablesWithHugePageHeap(current);
  if (!tunables || !systemHasHugePages()) return;
  const std::optional<std::string> before =
      current == nullptr ? std::nullopt : std::optional<std::string>(current);
  if (::setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not started again: go on with the heap as it is and the environment as it was.
  if (before) {
    ::setenv("GLIBC_TUNABLES", before->c_str(), 1);
  } else {
    ::unsetenv("GLIBC_TUNABLES");
  }
#else
  (void)argv;
#endif
}

}  // namespace vellumar::shell
