#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "cli/claim_commands.h"
#include "cli/field_command.h"
#include "cli/output.h"
#include "cli/segments_command.h"
#include "cli/table_command.h"
#include "cli/table_selection.h"
#include "cli/view_command.h"

namespace vellumar::cli {
namespace {

struct Arguments {
  std::string file;
  SelectionFlags selection;
  bool json = false;
  int view = 2;
  std::string printTo;
  std::string fieldName;
  int item = 1;
  int claim = 1;
  std::string acknowledgement;
  std::string output;
};

// The flags every command that reads an X12 file takes.
void addFileOptions(CLI::App& command, Arguments& args) {
  command.add_option("FILE", args.file, "the X12 file")->required();
  command.add_option("--interchange", args.selection.interchange,
                     "work on interchange K (from 1) of the file")
      ->check(CLI::PositiveNumber);
  command.add_option("--set", args.selection.set, "work on transaction set K (from 1)")
      ->check(CLI::PositiveNumber);
  command.add_flag("--merge", args.selection.merge, "merge the sets into one table");
  command.add_flag("--non-standard", args.selection.nonStandard,
                   "read a file that does not begin with ISA from the first ISA found");
  command.add_flag("--json", args.json, "print JSON lines instead of text");
}

int runOnTable(const Arguments& args,
               const std::function<int(const x12::SegmentTable&)>& command) {
  if (args.selection.merge && args.selection.set) {
    printError("--merge and --set exclude each other");
    return kUsage;
  }
  LoadedSelection loaded = loadAndSelect(args.file, args.selection);
  if (loaded.exitCode != kSuccess) return loaded.exitCode;
  return command(loaded.table);
}

constexpr std::string_view kSubcommands[] = {"table", "segments", "count", "view", "field", "detail", "ack", "extract"};

}  // namespace

bool asksForDesktop(int argc, char** argv) {
  if (argc == 1) return true;
  if (argc != 2) return false;
  std::string_view argument(argv[1]);
  if (argument.empty() || argument.front() == '-') return false;
  for (std::string_view subcommand : kSubcommands) {
    if (argument == subcommand) return false;
  }
  return true;
}

int run(int argc, char** argv, const Services& services) {
  CLI::App app{"Vellumar: read X12 and HL7 healthcare EDI files in words.", "vellumar"};
  app.require_subcommand(1);
  Arguments args;

  CLI::App* table = app.add_subcommand("table", "print the segment table, one row a line");
  addFileOptions(*table, args);

  CLI::App* segments = app.add_subcommand("segments", "print the segment viewer's lines");
  addFileOptions(*segments, args);
  segments->add_option("--view", args.view, "view 1 to 5 (default 2)")->check(CLI::Range(1, 5));

  CLI::App* count = app.add_subcommand("count", "count segments, interchanges, sets and items");
  addFileOptions(*count, args);

  app.set_version_flag("--version", "vellumar " VELLUMAR_VERSION);
  if (argc > 1 && argv[1][0] == '-') {
    const std::string_view option(argv[1]);
    if (option != "-h" && option != "--help" && option != "--help-all" && option != "--version") {
      printError("unknown option '" + std::string(option) + "' (see 'vellumar --help')");
      return kUsage;
    }
  }
  CLI::App* view = app.add_subcommand("view", "print what the desktop shows for each set");
  addFileOptions(*view, args);
  view->add_option("--print-to", args.printTo, "print the listing into this PDF file instead");

  CLI::App* field = app.add_subcommand("field", "print one claim or transaction field of an 837");
  addFileOptions(*field, args);
  field->add_option("NAME", args.fieldName, "the field name, such as SUBLNAME or CLAIMAMT")->required();
  field->add_option("--item", args.item, "the claim group (from 1)")->check(CLI::PositiveNumber);
  field->add_option("--claim", args.claim, "the claim within the group (from 1)")
      ->check(CLI::PositiveNumber);

  CLI::App* detail = app.add_subcommand("detail", "print the detail of one 837 claim group");
  addFileOptions(*detail, args);
  detail->add_option("GROUP", args.item, "the claim group (from 1)")
      ->required()
      ->check(CLI::PositiveNumber);
  detail->add_option("--view", args.view, "0 narrative (default), 1 loops, 2 form")
      ->check(CLI::Range(0, 2));
  detail->add_option("--print-to", args.printTo, "print the detail into this PDF file instead");

  CLI::App* ack = app.add_subcommand("ack", "mark an 837 with a 997/999 and print its error lines");
  addFileOptions(*ack, args);
  ack->add_option("ACKFILE", args.acknowledgement, "the 997 or 999 answering the 837")->required();

  CLI::App* extract = app.add_subcommand("extract", "write one item as an interchange of its own");
  addFileOptions(*extract, args);
  extract->add_option("ITEM", args.item, "the item (from 1, counted through the file)")
      ->required()
      ->check(CLI::PositiveNumber);
  extract->add_option("-o,--output", args.output, "the file to write")->required();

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

  if (table->parsed()) {
    return runOnTable(args, [&](const x12::SegmentTable& t) { return printTable(t, args.json); });
  }
  if (segments->parsed()) {
    return runOnTable(args, [&](const x12::SegmentTable& t) {
      return printSegments(t, args.view, args.json);
    });
  }
  if (detail->parsed()) {
    const int detailView = detail->count("--view") > 0 ? args.view : 0;
    return runDetail({args.file, args.selection, args.item, detailView, args.json, args.printTo},
                     services);
  }
  if (ack->parsed()) return runAck({args.file, args.acknowledgement, args.selection, args.json});
  if (extract->parsed()) return runExtract({args.file, args.selection, args.item, args.output});
  if (field->parsed()) {
    return runField({args.file, args.selection, args.fieldName, args.item, args.claim, args.json});
  }
  if (view->parsed()) {
    return runView({args.file, args.selection, args.json, args.printTo}, services);
  }
  if (count->parsed()) {
    return runOnTable(args, [&](const x12::SegmentTable& t) { return printCount(t, args.json); });
  }
  return kUsage;
}

}  // namespace vellumar::cli
