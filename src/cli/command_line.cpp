#include "cli/command_line.h"

namespace vellumar::cli {

int run(int, char**) { return 0; }

}  // namespace vellumar::cli
