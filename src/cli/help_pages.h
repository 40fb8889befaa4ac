#pragma once
// The manual page and the bash completion script, written from the command table so they never
// fall behind the commands.

#include <string>

namespace CLI {
class App;
}

namespace vellumar::cli {

// `app` holds every command of the table, declared with its options.
std::string manualPage(const CLI::App& app);
std::string bashCompletion(const CLI::App& app);

}  // namespace vellumar::cli
