#pragma once
// Start-up: a heap on transparent huge pages. A large file becomes millions of heap blocks, and on
// a virtual machine the first touch of each 4 KiB page costs microseconds; on 2 MiB pages that
// cost nearly vanishes. glibc's malloc asks for huge pages only when its `glibc.malloc.hugetlb`
// tunable is set as the program starts, so the program starts itself again, once, with it set.
// Under a tool that should see one start only (valgrind, say), set GLIBC_TUNABLES to
// glibc.malloc.hugetlb=0 first.

#include <optional>
#include <string>

namespace vellumar::shell {

// The GLIBC_TUNABLES value to start again with, given the current one (nullptr: unset); nothing
// when it already names the tunable, so that a value set by hand (0 included) stands and the
// second start does not start again.
std::optional<std::string> tunablesWithHugePageHeap(const char* current);

// Call first in main: returns only when the program goes on as it is (the tunable already set,
// no huge pages on this system, not glibc, or the start failed).
void restartWithHugePageHeap(char** argv);

}  // namespace vellumar::shell
