#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/files_cut_short.h"
#include "cli/command_table.h"
#include "cli/help_pages.h"
#include "cli/output.h"
#include "cli/output_target.h"

namespace vellumar::cli {

bool asksForDesktop(int argc, char** argv) {
  if (argc == 1) return true;
  // The workbench with the files named after it.
  if (std::string_view(argv[1]) == "--workbench") return true;
  if (argc != 2) return false;
  const std::string_view argument(argv[1]);
  if (argument.empty() || argument.front() == '-' || findCommand(argument) != nullptr) return false;
  // A first word that names no file is a mistyped command, never a file for the desktop.
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(argv[1]), error);
}

namespace {

int runCommandLine(int argc, char** argv, const Services& services) {
  // The packaging writes the manual page and the completion script from the command table.
  const bool manual = argc == 2 && std::string_view(argv[1]) == "--manual-page";
  const bool completion = argc == 2 && std::string_view(argv[1]) == "--bash-completion";
  if (argc > 1 && !manual && !completion) {
    const std::string_view first(argv[1]);
    if (!first.empty() && first.front() == '-') {
      if (first != "-h" && first != "--help" && first != "--help-all" && first != "--version") {
        printError("unknown option '" + std::string(first) + "' (see 'vellumar --help')");
        return kUsage;
      }
    } else if (findCommand(first) == nullptr) {
      printError("'" + std::string(first) + "' is neither a command nor a file; did you mean '" +
                 std::string(nearestCommand(first)) + "'? (see 'vellumar --help')");
      return kUsage;
    }
  }

  CLI::App app{
      "Vellumar: read X12 and HL7 healthcare EDI files in words.\n"
      "Without a command, or with a file, the desktop opens.",
      "vellumar"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "vellumar " VELLUMAR_VERSION);
  CommandOptions options;
  std::vector<std::pair<CLI::App*, const Command*>> declared;
  for (const Command& command : commandTable()) {
    CLI::App* sub = app.add_subcommand(std::string(command.name), std::string(command.summary));
    command.declare(*sub, options);
    declared.emplace_back(sub, &command);
  }

  if (manual || completion) {
    const std::string text = manual ? manualPage(app) : bashCompletion(app);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? kSuccess : kFailure;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    printError(std::string(error.what()) + " (see 'vellumar --help')");
    return kUsage;
  }

  for (const auto& [sub, command] : declared) {
    if (!sub->parsed()) continue;
    CommandOptions given = options;
    // Only some commands declare an item; asking CLI11 for an undeclared option throws.
    const auto wasGiven = [sub = sub](const char* name) {
      const CLI::Option* option = sub->get_option_no_throw(name);
      return option != nullptr && option->count() > 0;
    };
    given.itemGiven = wasGiven("--item") || wasGiven("ITEM");
    // deidentify reads its input alone and says in its own words that it is also the copy.
    if (command->name != "deidentify") {
      if (const int refused = checkOutputsAgainstInputs(given)) return refused;
    }
    int code = command->run(given, services);
    // Text read from a file that another program cut short meanwhile is not the file's.
    for (const std::string& file : app::filesCutShortWhileRead()) {
      printError(file + ": was cut short while it was read; what was printed from it is not whole");
      code = std::max<int>(code, kFailure);
    }
    // Data that could not all be written is a failure, whatever the command thought.
    if (code == kSuccess && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
      printError(std::string("standard output: ") + std::strerror(errno));
      return kFailure;
    }
    return code;
  }
  return kUsage;
}

// What an exception says, on one line.
std::string oneLine(const char* what) {
  std::string text = what == nullptr || *what == '\0' ? "unknown failure" : what;
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

int run(int argc, char** argv, const Services& services) {
  // Nothing a command throws ends the program unexplained: one line on stderr, and exit 1.
  try {
    return runCommandLine(argc, argv, services);
  } catch (const std::bad_alloc&) {
    printError("stopped: out of memory");
  } catch (const std::system_error& error) {
    printError("stopped: the system refused: " + oneLine(error.what()));
  } catch (const std::exception& error) {
    printError("stopped: " + oneLine(error.what()));
  } catch (...) {
    printError("stopped: unknown failure");
  }
  std::fflush(stdout);
  return kFailure;
}

}  // namespace vellumar::cli
