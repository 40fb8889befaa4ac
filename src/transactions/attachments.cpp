/*
 * Recovers the documents carried in BIN segments by pairing two sources: the table's rows, which
 * give the order and the CAT values ahead of each BIN, and the raw file, which still has the exact
 * bytes. binaryContents cuts the contents out of the file by their declared lengths. attachmentsOf
 * brings each to the table's form, picks the one a row stands for and has it classified. The line
 * and file name functions then describe the result.
 */
#include "transactions/attachments.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace vellumar::transactions {

namespace {

bool isLineBreak(char c) {
  return c == '\r' || c == '\n';
}

// The table keeps a segment's text without line breaks, and commas as blanks unless a comma is
// a delimiter: the same done to file bytes, so that the two can be compared.
std::string asTableStoresIt(std::string_view bytes, const x12::Delimiters& delimiters) {
  // With no comma among the delimiters, "A,B", a line break and "C" become "A BC"; with one, the
  // commas stay.
  const bool commaIsDelimiter = delimiters.elementSeparator == ',' ||
                                delimiters.subElementSeparator == ',' ||
                                delimiters.segmentTerminator == ',';
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    if (isLineBreak(c)) continue;
    text += (c == ',' && !commaIsDelimiter) ? ' ' : c;
  }
  return text;
}

// The table text after "BIN", BIN01 and their separators.
std::string_view tableContent(std::string_view text, char separator) {
  // In "BIN*5*HELLO" the separators stand at 3 and 5, so the content starts at 6; separators
  // further on belong to the content.
  std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {};
  at = text.find(separator, at + 1);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

std::string_view kindName(AttachmentKind kind) {
  switch (kind) {
    case AttachmentKind::Hl7:
      return "HL7 message";
    case AttachmentKind::Xml:
      return "XML document";
    case AttachmentKind::Pdf:
      return "PDF document";
    case AttachmentKind::Text:
      return "text";
    case AttachmentKind::Binary:
      break;
  }
  return "binary data";
}

std::string_view extensionOf(AttachmentKind kind) {
  switch (kind) {
    case AttachmentKind::Hl7:
      return ".hl7";
    case AttachmentKind::Xml:
      return ".xml";
    case AttachmentKind::Pdf:
      return ".pdf";
    case AttachmentKind::Text:
      return ".txt";
    case AttachmentKind::Binary:
      break;
  }
  return ".bin";
}

}  // namespace

std::vector<std::string> binaryContents(std::string_view bytes, const x12::Delimiters& delimiters) {
  std::vector<std::string> contents;
  const char separator = delimiters.elementSeparator;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // A segment begins after blanks and line breaks.
    while (at < bytes.size() && (isLineBreak(bytes[at]) || bytes[at] == ' ')) ++at;
    // The size test comes before the read of bytes[at + 3], since a file may end right after
    // "BIN".
    if (bytes.substr(at, 3) == "BIN" && at + 3 < bytes.size() && bytes[at + 3] == separator) {
      std::size_t lengthEnd = bytes.find(separator, at + 4);
      std::size_t length = 0;
      if (lengthEnd != std::string_view::npos) {
        const auto [end, error] =
            std::from_chars(bytes.data() + at + 4, bytes.data() + lengthEnd, length);
        // The whole field must be a number. In "BIN*5~SE*3" the next separator lies in the
        // following segment, the field reads "5~SE", and parsing stops at "~", so nothing is
        // taken.
        if (error == std::errc() && end == bytes.data() + lengthEnd) {
          const std::size_t first = lengthEnd + 1;
          // substr shortens a length that runs past the end of the file, so a truncated document
          // yields the bytes there are. Advancing by content.size() instead of length keeps the
          // position within the file.
          const std::string_view content = bytes.substr(first, length);
          contents.emplace_back(content);
          at = first + content.size();
        }
      }
    }
    // After a content was read the search starts behind it, so a terminator inside the document
    // does not end the segment.
    const std::size_t terminator = bytes.find(delimiters.segmentTerminator, at);
    if (terminator == std::string_view::npos) break;
    at = terminator + 1;
  }
  return contents;
}

std::vector<Attachment> attachmentsOf(const x12::SegmentTable& table, std::string_view fileBytes) {
  const x12::Delimiters& delimiters = table.delimiters();
  const std::vector<std::string> contents = binaryContents(fileBytes, delimiters);
  // Each file content serves one row at most, so identical documents are paired in file order.
  std::vector<bool> taken(contents.size(), false);
  std::vector<Attachment> attachments;
  std::string reportType, format;
  for (std::size_t row = 1; row <= table.rowCount(); ++row) {
    const std::string_view id = table.identifier(row);
    if (id == "CAT") {
      // These values stay in force for every following BIN until another CAT replaces them.
      reportType = std::string(table.element(row, 1));
      format = std::string(table.element(row, 2));
    }
    if (id != "BIN") continue;
    Attachment attachment;
    attachment.row = row;
    attachment.reportType = reportType;
    attachment.format = format;
    const std::string_view stored = tableContent(table.text(row), delimiters.elementSeparator);
    attachment.content = std::string(stored);
    // The same text; else one the table's text begins, for a BIN whose document holds the
    // segment terminator (an HL7 message's "~"), which the table's build cut short there.
    std::optional<std::size_t> match;
    // Exact matches are tried over all contents first; otherwise a short text could claim a longer
    // document that merely begins the same way.
    for (std::size_t k = 0; k < contents.size() && !match; ++k) {
      if (!taken[k] && asTableStoresIt(contents[k], delimiters) == stored) match = k;
    }
    // An empty stored text is kept out, because every string starts with it and it would take the
    // first free content.
    for (std::size_t k = 0; k < contents.size() && !match && !stored.empty(); ++k) {
      if (!taken[k] && asTableStoresIt(contents[k], delimiters).starts_with(stored)) match = k;
    }
    if (match) {
      taken[*match] = true;
      attachment.content = contents[*match];
    }
    // The kind is judged after the file's bytes have replaced the table's text, so it sees the
    // full document.
    attachment.kind = attachmentKind(attachment.content);
    attachments.push_back(std::move(attachment));
  }
  return attachments;
}

AttachmentKind attachmentKind(std::string_view content) {
  std::size_t first = 0;
  while (first < content.size() &&
         (content[first] == ' ' || content[first] == '\t' || isLineBreak(content[first]))) {
    ++first;
  }
  const std::string_view start = content.substr(first);
  // The signatures are tested ahead of the control byte scan, so a PDF with binary streams is
  // still a PDF.
  if (start.starts_with("MSH")) return AttachmentKind::Hl7;
  if (start.starts_with("<")) return AttachmentKind::Xml;
  if (start.starts_with("%PDF")) return AttachmentKind::Pdf;
  for (const char c : content) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters
    // without this cast. Empty content passes the loop and is text.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && !isLineBreak(c)) return AttachmentKind::Binary;
  }
  return AttachmentKind::Text;
}

std::string attachmentLine(const Attachment& attachment, std::size_t k) {
  std::string text = "Attachment " + std::to_string(k) + " : " +
                     std::string(kindName(attachment.kind)) + ", " +
                     std::to_string(attachment.content.size()) + " bytes";
  // One value is enough for the bracket; the other is then printed empty.
  if (!attachment.reportType.empty() || !attachment.format.empty()) {
    text += " (report type " + attachment.reportType + ", format " + attachment.format + ")";
  }
  return text;
}

std::string attachmentFileName(std::string_view sourcePath, const Attachment& attachment,
                               std::size_t k) {
  // stem drops the folder and the last extension: "in/claims.x12" with k 2 and a PDF gives
  // "claims_attachment2.pdf". The result is a bare name without a folder.
  std::string stem = std::filesystem::path(sourcePath).stem().string();
  if (stem.empty()) stem = "275";
  return stem + "_attachment" + std::to_string(k) + std::string(extensionOf(attachment.kind));
}

}  // namespace vellumar::transactions
