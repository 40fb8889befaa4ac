/*
 * Turns a file into a segment table, or into a status and a message that say why not. The cheap
 * tests run first, on the open result, the size and the first bytes; then the ISA header is
 * located and its delimiters are read, and only after that are the whole bytes mapped or read,
 * their rows counted and the table built. Each step relies on the ones before it: counting needs
 * the terminator from the header, and building needs the count. Oddities that do not prevent
 * loading end up in the result's warning.
 */
#include "x12/file_loader.h"

#include <cerrno>
#include <stdexcept>

#include "shell/trace.h"
#include "x12/file_reader.h"
#include "x12/interchange_header.h"
#include "x12/mapped_file.h"
#include "x12/table_builder.h"

namespace vellumar::x12 {
namespace {

constexpr const char* kCutShort = "was cut short while it was read";

LoadedFile failure(LoadStatus status, const std::string& path, const std::string& what) {
  LoadedFile result;
  result.status = status;
  result.message = path + ": " + what;
  return result;
}

// The size must be the number of bytes really read, so that a short file's zero-filled rest is not
// taken for UTF-16. "ISA" gives 49 00 53 00 41 00 in little-endian order and 00 49 00 53 00 41 in
// big-endian order.
bool looksLikeUtf16(const unsigned char* bytes, std::size_t size) {
  if (size >= 2 &&
      ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    return true;
  }
  // "ISA" in UTF-16 without a byte-order mark: every other byte is NUL.
  return size >= 6 && ((bytes[1] == 0 && bytes[3] == 0 && bytes[5] == 0 && bytes[0] != 0) ||
                       (bytes[0] == 0 && bytes[2] == 0 && bytes[4] == 0 && bytes[1] != 0));
}

std::string describeByte(char byte) {
  // Unsigned, so that a byte above 127 is not shown as a negative number. A blank falls outside
  // the quoted range and reads "byte 32".
  unsigned char code = static_cast<unsigned char>(byte);
  if (code == '\r') return "CR";
  if (code == '\n') return "LF";
  if (code >= 33 && code < 127) return std::string("'") + byte + "'";
  return "byte " + std::to_string(code);
}

// Bytes after the last terminator other than line breaks and blanks: a segment that was cut off.
std::uint64_t unterminatedTail(const TextStore& bytes, char terminator) {
  const char* begin = bytes.data();
  const char* end = begin + bytes.size();
  // Moves back to just after the last terminator. For "IEA*1*1~", a line feed and "GE*1" the tail
  // holds five bytes, of which four count.
  const char* tail = end;
  while (tail > begin && tail[-1] != terminator) --tail;
  std::uint64_t count = 0;
  for (const char* at = tail; at < end; ++at) {
    if (*at != '\r' && *at != '\n' && *at != ' ' && *at != '\t') ++count;
  }
  return count;
}

}  // namespace

// True for the statuses that judge the file's content. Failing to open or read it, cancelling, and
// an oversized segment say nothing about the format and give false, as does a status not listed
// here.
bool isNotX12(LoadStatus status) {
  switch (status) {
    case LoadStatus::Empty:
    case LoadStatus::Utf16:
    case LoadStatus::NotStandard:
    case LoadStatus::NoInterchange:
    case LoadStatus::TooShort:
    case LoadStatus::NoSegments:
      return true;
    default:
      return false;
  }
}

LoadedFile loadX12File(const std::string& path, const LoadOptions& options) {
  return loadX12File(shell::ReadOnlyFile(path), options);
}

LoadedFile loadX12File(const shell::ReadOnlyFile& file, const LoadOptions& options) {
  const std::string& path = file.path();
  if (!file.isOpen()) {
    const int errorNumber = file.errorNumber();
    // Other open errors, not just an absent file, become Missing; the message from problem() tells
    // them apart.
    const bool notAFile = errorNumber == EISDIR || errorNumber == EINVAL;
    return failure(notAFile ? LoadStatus::NotAFile : LoadStatus::Missing, path, file.problem());
  }
  const std::uint64_t size = file.size();
  if (size == 0) return failure(LoadStatus::Empty, path, "is empty");
  {
    char head[8] = {};
    const long long got = file.readAt(head, sizeof head, 0);
    if (looksLikeUtf16(reinterpret_cast<const unsigned char*>(head),
                       got > 0 ? static_cast<std::size_t>(got) : 0)) {
      return failure(LoadStatus::Utf16, path,
                     "is UTF-16 text; X12 files are read byte by byte: save it as ASCII or UTF-8");
    }
  }

  std::uint64_t isaOffset = 0;
  if (!startsWithIsa(file)) {
    if (!options.fromFirstIsa) {
      shell::trace(path + " ISA segment is unreadable. This may not be a standard X12 file.");
      return failure(LoadStatus::NotStandard, path,
                     "does not begin with an ISA interchange header; use --non-standard to read "
                     "it from the first ISA found");
    }
    auto found = searchIsa(file);
    if (!found) return failure(LoadStatus::NoInterchange, path, "holds no ISA interchange header");
    isaOffset = *found;
  }
  if (declaresBlankSeparator(file)) {
    shell::trace("DEROR file warning error. File is missing delimiters.");
  }

  HeaderDelimiters header = detectDelimiters(file, isaOffset);
  if (header.refused()) return failure(LoadStatus::NoInterchange, path, header.problem);
  // A header that carries a note passes even when it is short; the note then becomes part of the
  // warning at the end.
  if (header.note.empty() && size - isaOffset < kIsaLength) {
    return failure(LoadStatus::TooShort, path, shortHeaderProblem(size - isaOffset));
  }

  std::shared_ptr<TextStore> bytes;
  if (options.access == FileAccess::Map) bytes = mapWholeFile(file);
  // Remembered now because bytes is moved into the builder. It stays null when the file was read
  // instead of mapped, which turns off the check after the build.
  const char* mapped = bytes != nullptr ? bytes->data() : nullptr;
  if (bytes == nullptr) bytes = readWholeFile(file);
  // Tested first, since nothing at or after the header arrived; a store that reaches past it but
  // falls short of the size taken at the start was cut short.
  if (bytes->size() <= isaOffset) return failure(LoadStatus::Missing, path, "could not be read");
  if (bytes->size() < size) return failure(LoadStatus::Missing, path, kCutShort);
  const Delimiters& d = header.delimiters;
  const RowCount count = countRows(*bytes, isaOffset, d.segmentTerminator);
  if (count.rows == 0) {
    return failure(LoadStatus::NoSegments, path,
                   "has no segment terminator (" + describeByte(d.segmentTerminator) +
                       ", as its ISA header declares)");
  }

  // Has to be counted before the build, which takes bytes away.
  const std::uint64_t unterminated = unterminatedTail(*bytes, d.segmentTerminator);
  // Stands in when the caller gave no progress, so the calls below need no null test.
  shell::Progress silent;
  shell::Progress& progress = options.progress != nullptr ? *options.progress : silent;
  progress.open("Loading File " + path, "Please Wait..");
  LoadedFile result;
  try {
    BuildResult built = buildSegmentTable(std::move(bytes), isaOffset, count, d, progress);
    // Closed before the outcome is looked at, so a cancelled load ends the display too; the
    // length_error branch closes it for itself.
    progress.close();
    if (built.cancelled) return failure(LoadStatus::Cancelled, path, "loading was cancelled");
    // Rows built on bytes that vanished are zeros, not the file.
    if (mapped != nullptr && mappedFileWasCutShort(mapped)) {
      return failure(LoadStatus::Missing, path, kCutShort);
    }
    result.table = std::move(built.table);
  } catch (const std::length_error&) {
    progress.close();
    return failure(LoadStatus::TooLarge, path, "holds a segment longer than 4 GiB");
  }
  result.status = LoadStatus::Loaded;
  result.delimiters = d;
  result.isaOffset = isaOffset;
  if (!header.note.empty()) result.warning = path + ": " + header.note;
  // A cut-off last segment does not fail the load: the table is returned as Loaded, and this text
  // joins the header's note after "; ".
  if (unterminated > 0) {
    if (!result.warning.empty()) result.warning += "; ";
    result.warning += path + ": the last " + std::to_string(unterminated) +
                      " bytes have no segment terminator and are not read";
  }
  return result;
}

}  // namespace vellumar::x12
