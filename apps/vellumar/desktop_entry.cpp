#include "desktop_entry.h"

#include <cstdio>

namespace vellumar {

int runDesktop(int, char**, const std::string&) {
  std::fprintf(stderr, "vellumar: the desktop is not available yet\n");
  return 1;
}

}  // namespace vellumar
