#pragma once
// The documents a 275 carries in BIN segments: their bytes as the file holds them (line breaks
// and commas included, which the segment table's texts drop), what kind they are, and the name a
// saved copy takes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "x12/segment_table.h"

namespace vellumar::transactions {

enum class AttachmentKind { Hl7, Xml, Pdf, Text, Binary };

struct Attachment {
  std::size_t row = 0;     // its BIN row in the table
  std::string reportType;  // CAT01 before it
  std::string format;      // CAT02 ("HL": HL7)
  std::string content;     // BIN02
  AttachmentKind kind = AttachmentKind::Binary;
};

// The BIN02 of every BIN segment of `fileBytes`, in file order: BIN01 bytes after BIN01's
// separator, whatever they hold (a segment terminator included). `fileBytes` begins at the ISA.
std::vector<std::string> binaryContents(std::string_view fileBytes,
                                        const x12::Delimiters& delimiters);

// The attachments of the table. Each takes the content of `fileBytes` (the file the table was
// read from) that its BIN text stands for; without a match, the table's text.
std::vector<Attachment> attachmentsOf(const x12::SegmentTable& table, std::string_view fileBytes);

// What the content is: an HL7 v2 message (begins with MSH), XML, PDF, plain text or other bytes.
AttachmentKind attachmentKind(std::string_view content);

// "Attachment 1 : HL7 message, 268 bytes (report type AE, format HL)".
std::string attachmentLine(const Attachment& attachment, std::size_t k);

// The name a saved copy takes: the X12 file's stem, "_attachment", k and the kind's extension.
std::string attachmentFileName(std::string_view sourcePath, const Attachment& attachment,
                               std::size_t k);

}  // namespace vellumar::transactions
