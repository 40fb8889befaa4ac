// The program: no argument or a file path opens the desktop; a subcommand runs the command line.
#include <string>

#include "cli/command_line.h"
#include "cli/output.h"

#ifdef VELLUMAR_HAVE_DESKTOP
#include "desktop_entry.h"
#endif

int main(int argc, char** argv) {
  using namespace vellumar;
  if (cli::asksForDesktop(argc, argv)) {
#ifdef VELLUMAR_HAVE_DESKTOP
    return runDesktop(argc, argv, argc > 1 ? argv[1] : std::string());
#else
    cli::printError("this build has no desktop; see 'vellumar --help' for the commands");
    return cli::kUsage;
#endif
  }
  return cli::run(argc, argv);
}
