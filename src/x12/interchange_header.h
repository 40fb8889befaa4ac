#pragma once
// Checks that a file starts with an interchange header (ISA) and reads its delimiters from the
// header's fixed byte positions. Every file error goes to the diagnostic trace; none stops work.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/regular_file.h"
#include "x12/delimiters.h"

namespace vellumar::x12 {

// Byte offsets within the fixed-length ISA segment (106 bytes with its terminator).
inline constexpr std::uint64_t kIsaElementSeparatorOffset = 103;
inline constexpr std::uint64_t kIsaSubElementSeparatorOffset = 104;
inline constexpr std::uint64_t kIsaSegmentTerminatorOffset = 105;
inline constexpr std::uint64_t kIsaLength = 106;

// Each check reads a file the caller opened once (a load hands the same file to all of them) or
// opens the file at `path` for itself.

// CTL39400AK: the first three bytes are "ISA" in any letter case.
bool startsWithIsa(const shell::ReadOnlyFile& file);
bool startsWithIsa(const std::string& path);

// CTL39400AO: the first four bytes are "ISA " (a blank element separator).
bool declaresBlankSeparator(const shell::ReadOnlyFile& file);
bool declaresBlankSeparator(const std::string& path);

// CTL39400AJ: offset of the first plausible interchange header in the file: "ISA" in any case,
// then an element separator and fifteen more of it, and distinct delimiters after ISA16 (so the
// word "Visa" in a letter is not one); 0 when there is none.
std::uint64_t findIsaOffset(const std::string& path);
// The same search, telling "not found" apart from "found at offset 0".
std::optional<std::uint64_t> searchIsa(const shell::ReadOnlyFile& file);
std::optional<std::uint64_t> searchIsa(const std::string& path);

enum class DelimiterKind { SegmentTerminator = 1, ElementSeparator = 2, SubElementSeparator = 3 };

// CTL39400J: the byte at the kind's ISA position after isaOffset; a blank when it cannot be read.
char readDelimiter(const shell::ReadOnlyFile& file, DelimiterKind kind, std::uint64_t isaOffset);
char readDelimiter(const std::string& path, DelimiterKind kind, std::uint64_t isaOffset);

// The three delimiters read at their fixed positions, in the order terminator, element,
// sub-element.
Delimiters readDelimiters(const shell::ReadOnlyFile& file, std::uint64_t isaOffset);
Delimiters readDelimiters(const std::string& path, std::uint64_t isaOffset);

// Why a header cannot be the start of an interchange, or Valid.
enum class HeaderStatus {
  Valid,
  Unreadable,         // the file could not be opened or read
  TooShort,           // the file ends inside the header: left to the caller, who knows its size
  NotIsa,             // the bytes at the offset are not "ISA"
  LetterOrDigit,      // a delimiter is a letter or a digit
  SameDelimiters,     // two of the three delimiters are the same byte
  NoTerminator,       // ISA16 is followed by a letter or digit, not by a segment terminator
  MissingSeparators,  // fewer than the header's sixteen element separators
};

// The delimiters a load uses. A header whose element separator right after "ISA" differs from the
// one at the fixed position is not 106 bytes long; its delimiters are then found by counting the
// sixteen element separators of the header, and `note` says so.
struct HeaderDelimiters {
  Delimiters delimiters;
  std::string note;  // empty for a standard fixed-length header
  HeaderStatus status = HeaderStatus::Valid;
  std::string problem;  // for a refused header: one line naming what is wrong

  // The header was read and cannot start an interchange: the input is not X12.
  bool refused() const {
    return status != HeaderStatus::Valid && status != HeaderStatus::TooShort &&
           status != HeaderStatus::Unreadable;
  }
};

// Reads and checks the header at the start of `header` (the bytes from the ISA on, as many as
// the file holds up to kHeaderWindow): a letter or digit is never a delimiter, the three
// delimiters differ, and a blank element separator is read at the fixed positions.
HeaderDelimiters examineHeader(std::string_view header);
inline constexpr std::size_t kHeaderWindow = 512;

HeaderDelimiters detectDelimiters(const shell::ReadOnlyFile& file, std::uint64_t isaOffset);
HeaderDelimiters detectDelimiters(const std::string& path, std::uint64_t isaOffset);

// The one check of how a file begins, for every command and viewer: its interchange header at
// byte 0, or straight after a UTF-8 byte-order mark an editor put there; refused when the header
// is, or when the file ends before a whole header.
enum class FileHeaderStatus { Found, NotAtStart, Refused, TooShort };
struct FileHeader {
  FileHeaderStatus status = FileHeaderStatus::NotAtStart;
  std::uint64_t offset = 0;  // where "ISA" begins: 0, or 3 after a byte-order mark
  HeaderDelimiters header;
  std::string problem;  // for every status but Found: what follows the file's name in a message
};
FileHeader checkFileHeader(const shell::ReadOnlyFile& file);
FileHeader checkFileHeader(const std::string& path);
// The words for a file that ends `bytesFromIsa` bytes after its "ISA", before a whole header.
std::string shortHeaderProblem(std::uint64_t bytesFromIsa);
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace vellumar::x12
