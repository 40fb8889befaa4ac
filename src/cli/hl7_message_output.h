#pragma once
// What `vellumar hl7` prints beyond the viewer's windows: the message list, one message's
// segments or fields in depth (text or JSON with repetitions and named components) and the
// values of a field path in every message.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/hl7_file_walks.h"
#include "app/hl7_message_depth.h"
#include "cli/output.h"
#include "shell/progress.h"
#include "shell/regular_file.h"

namespace vellumar::cli {

// File text as UTF-8, in pieces cut between characters, so that a value of gigabytes is never
// held twice; with `oneLine`, tabs and line breaks become blanks.
void writeFileText(Output& out, std::string_view text, bool oneLine = false);

// The inside of a JSON string of file text, escaped as dumpJson writes it, in pieces.
void writeJsonFileText(Output& out, std::string_view text);

// The message list of a file, in one walk over it that keeps no segment list; false when the
// meter's Cancel stopped it.
bool writeMessageList(Output& out, const shell::ReadOnlyFile& file, shell::Progress& progress,
                      bool json);

// The message's segments (`number` is its number in the file), or with `segment` > 0 that
// segment's fields in depth.
void writeMessage(Output& out, const app::Hl7MessageDepth& message, std::size_t number,
                  std::size_t segment, bool json);

// One line per message: the path's value there, empty when it has none; one walk as above.
bool writePathValues(Output& out, const shell::ReadOnlyFile& file, shell::Progress& progress,
                     const app::Hl7FieldPath& fieldPath, bool json);

}  // namespace vellumar::cli
