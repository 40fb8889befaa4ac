#pragma once
// Every subcommand of the program, declared once: its name, a one-line summary, its options and
// what it runs. The parser, the help, the desktop's start and the manual page all read this table.

#include <span>
#include <string_view>

#include "cli/command_options.h"
#include "cli/services.h"

namespace CLI {
class App;
}

namespace vellumar::cli {

struct Command {
  std::string_view name;
  std::string_view summary;
  void (*declare)(CLI::App& command, CommandOptions& options);
  int (*run)(const CommandOptions& options, const Services& services);
};

std::span<const Command> commandTable();

// The command named `name`, or nullptr.
const Command* findCommand(std::string_view name);

// The command whose name is closest to a mistyped one, for "did you mean".
std::string_view nearestCommand(std::string_view name);

}  // namespace vellumar::cli
