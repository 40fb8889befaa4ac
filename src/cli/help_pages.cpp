/*
 * Builds the manual page and the bash completion script as strings by walking the subcommands
 * declared on the CLI11 app. Names and descriptions pass through roff() before they enter the
 * page, while the fixed text around them is already written as troff. The completion script
 * collects all option names of a command into one case branch.
 */
#include "cli/help_pages.h"

#include <CLI/CLI.hpp>

namespace vellumar::cli {
namespace {

// troff treats a leading dot or quote and every backslash specially.
std::string roff(std::string text) {
  // "--map" becomes "\-\-map", and a text starting with a dot gets "\&" in front so that it is not
  // taken for a request. That prefix goes in last, or its own backslash would be escaped too.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// Long names come before short ones, as in "--output, -o". An option with neither, a positional
// one, falls back to get_name().
std::string optionNames(const CLI::Option& option) {
  std::string names;
  for (const std::string& name : option.get_lnames())
    names += (names.empty() ? "--" : ", --") + name;
  for (const std::string& name : option.get_snames()) names += (names.empty() ? "-" : ", -") + name;
  if (names.empty()) names = option.get_name();
  return names;
}

}  // namespace

std::string manualPage(const CLI::App& app) {
  std::string page =
      ".TH VELLUMAR 1\n.SH NAME\nvellumar \\- read X12 and HL7 healthcare EDI files in words\n"
      ".SH SYNOPSIS\n.B vellumar\n[\\fIFILE\\fR]\n.br\n.B vellumar\n\\fICOMMAND\\fR "
      "[\\fIOPTIONS\\fR]\n"
      ".SH DESCRIPTION\nWithout a command, or with a file, the desktop opens. The commands read "
      "the same files with the desktop's own load flow and viewers.\n.SH COMMANDS\n";
  // The empty filter returns every declared subcommand; get_subcommands() without an argument
  // would give those met in parsing.
  for (const CLI::App* command : app.get_subcommands({})) {
    page += ".SS " + roff(command->get_name()) + "\n" + roff(command->get_description()) + "\n";
    for (const CLI::Option* option : command->get_options()) {
      if (option->get_name() == "--help") continue;
      page +=
          ".TP\n.B " + roff(optionNames(*option)) + "\n" + roff(option->get_description()) + "\n";
    }
  }
  page +=
      ".SH EXIT STATUS\n0 success, 1 a run\\-time failure, 2 bad usage, 3 not an X12 file.\n"
      ".SH ENVIRONMENT\n.TP\n.B VELLUMAR_TRACE\n1 writes the diagnostic trace to standard error; "
      "a path writes it to that file.\n";
  return page;
}

std::string bashCompletion(const CLI::App& app) {
  std::string commands;
  std::string cases;
  for (const CLI::App* command : app.get_subcommands({})) {
    commands += (commands.empty() ? "" : " ") + command->get_name();
    std::string options;
    for (const CLI::Option* option : command->get_options()) {
      for (const std::string& name : option->get_lnames()) options += " --" + name;
      for (const std::string& name : option->get_snames()) options += " -" + name;
    }
    // Each name was added with a blank before it, so " --json -o" loses its first character here.
    cases += "    " + command->get_name() + ") options=\"" + options.substr(1) + "\" ;;\n";
  }
  // The first word completes to a command, or to file names when no command matches. Later words
  // complete to the command's options after a dash and to file names otherwise. A first word that
  // is no command gets an empty option list.
  return "# bash completion for vellumar\n_vellumar() {\n"
         "  local current=${COMP_WORDS[COMP_CWORD]} options\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W \"" +
         commands +
         " --help --version\" -- \"$current\"))\n"
         "    [ ${#COMPREPLY[@]} -eq 0 ] && COMPREPLY=($(compgen -f -- \"$current\"))\n"
         "    return\n  fi\n  case ${COMP_WORDS[1]} in\n" +
         cases +
         "    *) options=\"\" ;;\n  esac\n"
         "  if [[ $current == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W \"$options\" -- \"$current\"))\n"
         "  else\n    COMPREPLY=($(compgen -f -- \"$current\"))\n  fi\n}\n"
         "complete -o filenames -F _vellumar vellumar\n";
}

}  // namespace vellumar::cli
