#pragma once
// What `vellumar hl7` prints beyond the viewer's windows: the message list, one message's
// segments or fields in depth (text or JSON with repetitions and named components) and the
// values of a field path in every message.

#include <cstddef>

#include "cli/output.h"
#include "hl7/hl7_field_path.h"
#include "hl7/hl7_file.h"

namespace vellumar::cli {

void writeMessageList(Output& out, const hl7::Hl7Segments& segments, bool json);

// Message `message`'s segments, or with `segment` > 0 that segment's fields in depth.
void writeMessage(Output& out, const hl7::Hl7Segments& segments, std::size_t message,
                  std::size_t segment, bool json);

// One line per message: the path's value there, empty when it has none.
void writePathValues(Output& out, const hl7::Hl7Segments& segments, const hl7::FieldPath& path,
                     bool json);

}  // namespace vellumar::cli
