#pragma once
// The X12 de-identifier: a copy of a file with names, addresses, identifiers and contact numbers
// masked character by character, keeping every segment's length and the file's delimiters.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/progress.h"
#include "shell/regular_file.h"
#include "x12/delimiters.h"

namespace vellumar::utilities {

inline constexpr std::string_view kDeidentifyOpenTitle = "Select X12 File to de-identify";
inline constexpr std::string_view kDeidentifyOpenMask = "*.*";
inline constexpr std::string_view kReplaceTitle = "WARNING File Exists";
inline constexpr std::string_view kDeidentifiedPrefix = "DI_";

// The copy sits beside the input: "DI_" followed by the input's name with its extension.
std::filesystem::path deidentifiedPath(const std::filesystem::path& input);

// The question asked before an existing copy is replaced: "Replace " + path + "?".
std::string replaceQuestion(const std::filesystem::path& output);

struct DeidentifyOptions {
  // Masks every identifier the Safe Harbor method names wherever X12 carries it, beyond the
  // standard list: each element the segment catalogue calls a name, address, identifying number,
  // communication number or free text, the first segment's too, and every date and time (a date
  // keeps its year: CCYY0101). A segment the catalogue does not know is masked whole.
  bool strict = false;
  std::size_t blockSize = std::size_t{1} << 20;
  // Where the interchange header whose delimiters are used begins: 3 after a UTF-8 byte-order
  // mark. The bytes before it are copied with the header, unchanged.
  std::uint64_t isaOffset = 0;
};

// CTLD49200F: digits become "0", A to Z "X", a to z "x"; every other byte stays, and so does the
// sub-element separator (even a letter), so composites keep their shape. Strict mode also
// turns bytes above 127 into "X". The length never changes.
std::string maskText(std::string_view text, char subElementSeparator, bool strict = false);

// CTLD49200E: whether element `element` (X12 position, 1 = first after the identifier) of a
// segment is masked. The standard list compares the identifier by its beginning; strict mode
// also masks what the segment catalogue names, and every element of a segment it does not know.
bool isMaskedElement(std::string_view identifier, int element, bool strict = false);

// CTLD49200B: one segment, given with its terminator, masked where the list says, returned
// without the terminator.
std::string maskSegment(std::string_view segment, const x12::Delimiters& delimiters,
                        bool strict = false);

// Receives the copy's bytes in order; false when they could not be written.
using OutputSink = std::function<bool(std::string_view bytes)>;

enum class DeidentifyStatus { Written, MissingInput, Cancelled, WriteFailed, ReadFailed };

struct DeidentifyResult {
  DeidentifyStatus status = DeidentifyStatus::Written;
  std::uint64_t segments = 0;  // segments written
  std::uint64_t bytes = 0;     // bytes written
  // Segments whose identifier matches no rule: copied as they are, in strict mode masked whole.
  std::uint64_t unmatchedSegments = 0;
  std::vector<std::string> unmatchedIdentifiers;  // the first few, each once, as read
  bool moreUnmatchedIdentifiers = false;          // others than those named
  // Later interchange headers whose delimiters cannot be read: their interchanges are masked with
  // the delimiters before them, which may not split them.
  std::uint64_t unreadableHeaders = 0;
  // Segments too long to be split into elements, or a file with no terminator after its header.
  std::uint64_t unsplitSegments = 0;

  // Whether every segment was split and matched a rule.
  bool fullyRead() const {
    return unmatchedSegments == 0 && unreadableHeaders == 0 && unsplitSegments == 0;
  }
};

// CTLD49200A: streams the file in blocks into the sink; the first segment (the ISA) is copied
// unchanged, every later one masked. Each interchange is split by the delimiters of its own
// header, and each segment is masked by its identifier as the segment table reads it (line
// breaks inside it left out). A last segment without a terminator is masked and written
// too; only line breaks and blanks after the last terminator are left out. Anything but
// Written means the sink's output is incomplete and should be discarded.
DeidentifyResult deidentifyFile(const std::string& path, const OutputSink& sink,
                                shell::Progress& progress, const DeidentifyOptions& options = {});
// The same over a file the caller opened: its delimiters and its bytes come from that one file,
// so a path renamed over meanwhile can never have one file's names split by the other's
// delimiters and left unmasked.
DeidentifyResult deidentifyFile(const shell::ReadOnlyFile& file, const OutputSink& sink,
                                shell::Progress& progress, const DeidentifyOptions& options = {});

}  // namespace vellumar::utilities
