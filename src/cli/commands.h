#pragma once
// The commands that read an X12 file, each run on the tables the load flow chooses.

#include "cli/command_options.h"
#include "cli/services.h"

namespace vellumar::cli {

int runTableCommand(const CommandOptions& options, const Services& services);
int runCountCommand(const CommandOptions& options, const Services& services);
int runSegmentsCommand(const CommandOptions& options, const Services& services);
int runViewCommand(const CommandOptions& options, const Services& services);
int runDetailCommand(const CommandOptions& options, const Services& services);
int runFieldCommand(const CommandOptions& options, const Services& services);
int runAckCommand(const CommandOptions& options, const Services& services);
int runExtractCommand(const CommandOptions& options, const Services& services);
// Every envelope problem of the file, one line each with its row; exit 1 when there is any.
int runCheckCommand(const CommandOptions& options, const Services& services);
// Every set checked against its implementation guide, with each error; exit 1 when any set is
// rejected. --ack writes the 999/997 a receiver would send.
int runValidateCommand(const CommandOptions& options, const Services& services);
// The HL7 viewer and the X12 utilities.
int runHl7Command(const CommandOptions& options, const Services& services);
// Each segment's place in its implementation guide: loop, names, elements and code meanings.
int runExplainCommand(const CommandOptions& options, const Services& services);
int runInfoCommand(const CommandOptions& options, const Services& services);
int runDeidentifyCommand(const CommandOptions& options, const Services& services);
int runEobCommand(const CommandOptions& options, const Services& services);
int runPrintAllCommand(const CommandOptions& options, const Services& services);
// The report document of a set's segments (text, HTML, RTF or PDF) into -o.
int runReportCommand(const CommandOptions& options, const Services& services);
// The field-select listing of a set from its map file: Print, Totals or Fields.
int runFieldsCommand(const CommandOptions& options, const Services& services);
// The map wizard of a type, its questions answered from flags; the XML map into -o.
int runMapCommand(const CommandOptions& options, const Services& services);

}  // namespace vellumar::cli
