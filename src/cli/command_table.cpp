/*
 * Holds the table of subcommands, where each row joins a name and a summary to one function that
 * declares options and one that runs the command. The parser calls the declaring function of every
 * row on one shared CommandOptions before it parses, so a declaration may bind a field but must
 * not write to it; defaults come from the struct. Small helpers add the option groups that several
 * commands share. Names are looked up exactly, and an edit distance finds the closest one for a
 * mistyped word.
 */
#include "cli/command_table.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace vellumar::cli {
namespace {

// Item, group, claim and line numbers: whole numbers from 1, said exactly so when they are not.
const CLI::Validator& countingNumber() {
  // Built on first use and shared by all options that count from 1. CLI11 takes an empty result as
  // acceptance and any other text as the error; the second argument is the description it shows in
  // help.
  static const CLI::Validator validator(
      [](std::string& text) {
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit, so the end must be checked
        // too: "12a" yields 12 but stops at the "a" and is refused. "-1" and "+3" fail at once
        // because an unsigned read takes no sign, "0" fails the last test, and a number too large
        // for size_t comes back as an error.
        if (error != std::errc() || end != text.data() + text.size() || value < 1) {
          return std::string("must be a whole number from 1");
        }
        return std::string();
      },
      "NUMBER>=1");
  return validator;
}

// Without dashes in its name, FILE is a positional argument. CLI11 fills positionals in the order
// they were declared, so this must run before a command adds its ITEM, NAME or ACKFILE.
void addFile(CLI::App& command, CommandOptions& options) {
  command.add_option("FILE", options.file, "the X12 file")->required();
}

// The load flow's questions as flags, and --json.
void addChoices(CLI::App& command, CommandOptions& options) {
  // Both choices are stored in optionals, so an absent flag stays distinct from any number;
  // CliPort::show relies on that to ask for the flag only when a selection really comes up.
  command
      .add_option("--interchange", options.answers.interchange,
                  "work on interchange K (from 1) of the file")
      ->check(countingNumber());
  command.add_option("--set", options.answers.set, "work on transaction set K (from 1)")
      ->check(countingNumber());
  // Giving this together with --set is not refused here; CliPort::askYesNo settles it by testing
  // merge first.
  command.add_flag("--merge", options.answers.merge, "merge the sets into one table");
  command.add_flag("--non-standard", options.answers.nonStandard,
                   "read a file that does not begin with ISA from the first ISA found");
  command.add_flag("--json", options.json, "print JSON instead of text");
}

// The same field also answers the yes/no questions that CliPort::askYesNo has no rule of its own
// for, so it reaches further than the output file.
void addYes(CLI::App& command, CommandOptions& options) {
  command.add_flag("--yes", options.answers.yes, "replace the output file if it exists");
}

// Brings --yes along, because the PDF may already exist and beginPrintJob passes that flag on as
// permission to replace it. A command that calls this must not call addYes as well: CLI11 throws
// when an option name is added twice.
void addPrintTo(CLI::App& command, CommandOptions& options, const char* what) {
  command.add_option("--print-to", options.answers.printTo, what);
  addYes(command, options);
}

void declareTable(CLI::App& command, CommandOptions& options) {
  addFile(command, options);
  addChoices(command, options);
}

void declareSegments(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  // Without the flag, options.view keeps its -1, a value the range check cannot let through, so
  // "not given" stays recognisable.
  command.add_option("--view", options.view, "view 1 to 5 (default 2)")->check(CLI::Range(1, 5));
  command.add_flag("--dump", options.dump, "print the numbered segment dump instead");
  command.add_option("--ack", options.acknowledgement, "mark the segments from this 997/999 first");
  addPrintTo(command, options, "print the segment dump into this PDF file");
}

void declareView(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  addPrintTo(command, options, "print the listing into this PDF file instead");
}

void declareDetail(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  // runCommandLine looks this option up by the name "ITEM", and elsewhere by "--item", to set
  // itemGiven; under another name it would count as not given. "detail FILE 2" sets item to 2.
  command.add_option("ITEM", options.item, "the item, such as a claim group (from 1)")
      ->required()
      ->check(countingNumber());
  command.add_option("--view", options.view, "the view: 0 the first (default), 1, 2 ...")
      ->check(CLI::Range(0, 9));
  addPrintTo(command, options, "print the detail into this PDF file instead");
}

void declareField(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  command.add_option("NAME", options.fieldName, "the field name, such as SUBLNAME or CLAIMAMT")
      ->required();
  command.add_option("--item", options.item, "the item, such as a claim group (from 1)")
      ->check(countingNumber());
  command.add_option("--claim", options.claim, "the claim within the group (from 1)")
      ->check(countingNumber());
  // Item, claim and line each keep the 1 from CommandOptions when left out, so "field FILE
  // CLAIMAMT" asks for claim 1 of item 1.
  command.add_option("--line", options.line, "the service line of an 835 remittance (from 1)")
      ->check(countingNumber());
}

void declareAck(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  command.add_option("ACKFILE", options.acknowledgement, "the 997, 999 or 277CA answering the 837")
      ->required();
}

void declareExtract(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  command.add_option("ITEM", options.item, "the item (from 1, counted through the table)")
      ->required()
      ->check(countingNumber());
  command.add_option("-o,--output", options.output, "the file to write")->required();
  addYes(command, options);
}

// The envelopes are checked on the file's own table, so there is no choice of interchange or set.
void declareCheck(CLI::App& command, CommandOptions& options) {
  addFile(command, options);
  command.add_flag("--non-standard", options.answers.nonStandard,
                   "read a file that does not begin with ISA from the first ISA found");
  command.add_flag("--json", options.json, "print JSON instead of text");
}

void declareValidate(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  // In the segments command --ack names a file to read and fills options.acknowledgement. Here it
  // names a file to write, so it fills options.output and needs --yes beside it.
  command.add_option("--ack", options.output,
                     "write the 999 (5010) or 997 (4010) a receiver would send into this file");
  addYes(command, options);
}

void declareHl7(CLI::App& command, CommandOptions& options) {
  command.add_option("FILE", options.file, "the HL7 file")->required();
  // The positional SEGMENT and the flag --segment fill different fields: "hl7 FILE 4" sets
  // options.segment to 4, while "--message 2 --segment 3" sets hl7.message to 2 and hl7.segment to
  // 3. The check refuses a typed 0, which leaves 0 free to mean that nothing was given.
  command.add_option("SEGMENT", options.segment, "show this segment's fields (from 1)")
      ->check(countingNumber());
  command.add_flag("--messages", options.hl7.messages, "list the messages, one line each");
  command.add_option("--message", options.hl7.message, "show message K's segments (from 1)")
      ->check(countingNumber());
  command
      .add_option("--segment", options.hl7.segment,
                  "with --message: segment N of the message, its fields in depth (from 1)")
      ->check(countingNumber());
  command.add_option("--get", options.hl7.path,
                     "print one value of every message, such as PID-5.1 or OBX(2)-5");
  command.add_flag("--json", options.json, "print JSON instead of text");
}

void declareExplain(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  // Row 0 stands for every row, and since the check refuses a typed 0, only leaving the flag out
  // selects that.
  command.add_option("--row", options.row, "explain this row only (from 1)")
      ->check(countingNumber());
}

void declareInfo(CLI::App& command, CommandOptions& options) {
  addFile(command, options);
  command.add_flag("--json", options.json, "print JSON instead of text");
}

void declareDeidentify(CLI::App& command, CommandOptions& options) {
  addFile(command, options);
  // Not required, unlike the output of extract and report: when it is left out, options.output
  // stays empty and the run function has to settle the name.
  command.add_option("-o,--output", options.output,
                     "the copy to write (default: DI_ + the file's name, beside it)");
  command.add_flag(
      "--strict", options.strict,
      "mask every identifier the Safe Harbor method names; refuse what it cannot mask");
  command.add_flag("--yes", options.answers.yes, "replace the copy if it exists");
}

void declareEob(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  command.add_option("ITEM", options.item, "the remittance (from 1)")
      ->required()
      ->check(countingNumber());
  addPrintTo(command, options, "print the EOB into this PDF file instead");
}

void declarePrintAll(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  // The fields command binds the same options.kind to other words, so a value has meaning only
  // together with its command.
  command.add_option("--kind", options.kind, "sheet: data sheets; eob: EOBs")
      ->required()
      ->check(CLI::IsMember({"sheet", "eob"}));
  // Declared directly instead of through addPrintTo because the PDF is this command's only output
  // and the flag has to be required; --yes is therefore added separately.
  command.add_option("--print-to", options.answers.printTo, "the PDF file to print into")
      ->required();
  addYes(command, options);
}

void declareReport(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  command.add_option("--format", options.format, "text, html, rtf or pdf")
      ->required()
      ->check(CLI::IsMember({"text", "html", "rtf", "pdf"}));
  command.add_option("-o,--output", options.output, "the document to write")->required();
  addYes(command, options);
}

void declareFields(CLI::App& command, CommandOptions& options) {
  declareTable(command, options);
  command.add_option("--map", options.mapFile,
                     "the CSV or XML map file (default: the set type's map in this folder)");
  command.add_option("--kind", options.kind, "print (default), totals or fields")
      ->check(CLI::IsMember({"print", "totals", "fields"}));
  addPrintTo(command, options, "print the listing into this PDF file instead");
}

void declareMap(CLI::App& command, CommandOptions& options) {
  // The only declaration without a FILE: the command takes its answers from flags alone.
  MapFlags& map = options.map;
  command.add_option("--type", map.type, "the transaction type")
      ->required()
      ->check(CLI::IsMember({"837I", "837P", "837D", "835", "270", "271", "276", "277"}));
  command.add_option("-o,--output", options.output,
                     "the map file to write (default: the type's map file in this folder)");
  // The delimiter splits one argument into several words, so "--include subscriber,service-line"
  // stores two entries. The words themselves are not checked here.
  command
      .add_option("--include", map.include,
                  "answer Yes to these questions (words such as subscriber,service-line; all)")
      ->delimiter(',');
  command
      .add_option("--exclude", map.exclude, "answer No to these questions (the same words; all)")
      ->delimiter(',');
  // Binds each count to an optional, so a typed 0 differs from a flag left out. The command is
  // captured by reference, which is fine because the lambda is used only within this function.
  const auto number = [&command](const char* name, std::optional<int>& value, const char* what) {
    command.add_option(name, value, what)->check(CLI::Range(0, 998));
  };
  number("--service-lines", map.serviceLines, "how many service lines");
  number("--segments", map.segments, "837I: other segments of every family included");
  number("--elements", map.elements, "837I: elements per segment of every family included");
  number("--claim-adjustments", map.claimAdjustments, "835: additional claim adjustments");
  number("--provider-adjustments", map.providerAdjustments, "835: provider adjustments");
  number("--adjustment-segments", map.adjustmentSegments,
         "835: adjustment segments per service line");
  number("--adjustment-occurrences", map.adjustmentOccurrences,
         "835: adjustment occurrences per segment");
  addYes(command, options);
}

// A new command needs a row here, and the parser, the lookup and the suggestions then pick it up.
// The array's length is deduced from the rows. Order matters in nearestCommand, where the earlier
// row wins a tie, and runCommandLine compares against the name "deidentify", so renaming that row
// would change which commands get the output check.
constexpr std::array kCommands = {
    Command{"table", "print the segment table, one row a line", declareTable, runTableCommand},
    Command{"segments", "print the segment viewer's lines, or the segment dump", declareSegments,
            runSegmentsCommand},
    Command{"count", "count segments, interchanges, sets and items", declareTable, runCountCommand},
    Command{"view", "print what the desktop lists for each set", declareView, runViewCommand},
    Command{"detail", "print one item's detail, such as a claim group's", declareDetail,
            runDetailCommand},
    Command{"field", "print one field of an 837 claim or an 835 remittance", declareField,
            runFieldCommand},
    Command{"ack", "mark an 837 with a 997/999 or 277CA and print its lines", declareAck,
            runAckCommand},
    Command{"extract", "write one item as an interchange of its own", declareExtract,
            runExtractCommand},
    Command{"eob", "print one 835 remittance's explanation of benefits", declareEob, runEobCommand},
    Command{"print-all", "print every 835 remittance's data sheet or EOB into a PDF",
            declarePrintAll, runPrintAllCommand},
    Command{"report", "write a set's segments as a text, HTML, RTF or PDF report document",
            declareReport, runReportCommand},
    Command{"fields", "print a set's remittances in the columns of a field list (map file)",
            declareFields, runFieldsCommand},
    Command{"map", "write an XML map file, the map wizard's questions answered from flags",
            declareMap, runMapCommand},
    Command{"check", "list every envelope problem of the file with its row", declareCheck,
            runCheckCommand},
    Command{"validate", "check every set against its implementation guide and list each error",
            declareValidate, runValidateCommand},
    Command{"hl7", "print an HL7 file's segments, or one segment's fields", declareHl7,
            runHl7Command},
    Command{"info", "print an X12 file's envelope tree, counts, totals and control characters",
            declareInfo, runInfoCommand},
    Command{"explain", "print each segment's loop, name and element names from its guide",
            declareExplain, runExplainCommand},
    Command{"deidentify", "write a copy of an X12 or HL7 file with identifying elements masked",
            declareDeidentify, runDeidentifyCommand},
};

// Counts the fewest single-character insertions, deletions and replacements that turn a into b,
// keeping two rows of the usual table instead of all of it. "chek" to "check" costs 1; "tabel" to
// "table" costs 2, because swapped letters count as two replacements.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  // Row 0 starts from an empty prefix of a, so reaching the first j characters of b takes j
  // insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The three candidates are deleting a's character, inserting b's, and replacing one with the
      // other, which is free when they are equal.
      current[j] = std::min(
          {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    }
    std::swap(previous, current);
  }
  // The swap has moved the last finished row into previous. If a is empty the loop never runs, and
  // row 0 gives b's length.
  return previous[b.size()];
}

}  // namespace

// The span views an array that lives as long as the program, so runCommandLine can keep pointers
// to its rows.
std::span<const Command> commandTable() {
  return kCommands;
}

// Matches the whole name with case, so "Table" is not found. Null means no such command, which
// asksForDesktop uses to go on and test for a file.
const Command* findCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string_view nearestCommand(std::string_view name) {
  // Starting from the first row guarantees a name in return, however far off the word is.
  std::string_view nearest = kCommands.front().name;
  std::size_t best = editDistance(name, nearest);
  for (const Command& command : kCommands) {
    const std::size_t distance = editDistance(name, command.name);
    // The strict comparison keeps the earlier row on a tie: "xyz" is 3 away from "ack", "eob",
    // "map" and "hl7", and the answer is "ack".
    if (distance < best) {
      best = distance;
      nearest = command.name;
    }
  }
  return nearest;
}

}  // namespace vellumar::cli
