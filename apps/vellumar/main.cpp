// The program: no argument or a file path opens the desktop; a subcommand runs the command line.
#include "cli/command_line.h"

int main(int argc, char** argv) { return vellumar::cli::run(argc, argv); }
