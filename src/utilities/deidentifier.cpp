/*
 * Copies an X12 file through a masker block by block, and offers the same kind of masking for a
 * single text or segment. deidentifyFile() hands each block from the reader to a DeidentifyStream,
 * whose output reaches the sink through a wrapper that notes a refusal. Loop, stream and wrapper
 * share one result, and its status tells whether the copy is complete.
 */
#include "utilities/deidentifier.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <span>

#include "shell/trace.h"
#include "utilities/block_reader.h"
#include "utilities/deidentify_stream.h"
#include "utilities/segment_catalogue.h"
#include "utilities/segment_masker.h"
#include "x12/interchange_header.h"

namespace vellumar::utilities {

using shell::trace;
using shell::traceErrorNumber;

// For /data/claims.x12 this gives /data/DI_claims.x12; a bare file name has an empty parent and
// stays relative.
std::filesystem::path deidentifiedPath(const std::filesystem::path& input) {
  return input.parent_path() / (std::string(kDeidentifiedPrefix) + input.filename().string());
}

std::string replaceQuestion(const std::filesystem::path& output) {
  return "Replace " + output.string() + "?";
}

std::string maskText(std::string_view text, char subElementSeparator, bool strict) {
  std::string masked(text);
  maskTextInPlace(masked.data(), masked.data() + masked.size(), subElementSeparator, strict);
  return masked;
}

bool isMaskedElement(std::string_view identifier, int element, bool strict) {
  if (element < 1) return false;
  const std::string id = segmentIdentifier(identifier, '\0');
  const std::uint64_t listed = standardListElements(id);
  // Bit n of the mask stands for element n, so element 3 tests listed >> 3. Shifting a 64-bit
  // value by 64 or more is undefined, so from element 64 on only a mask with every bit set counts.
  if (element < 64 ? ((listed >> element) & 1) != 0 : listed == ~std::uint64_t{0}) {
    return true;
  }
  if (!strict) return false;
  const std::optional<std::string_view> kinds = segmentKinds(id);
  if (!kinds) return true;
  return anyIdentifying(elementKinds(*kinds, static_cast<std::size_t>(element)));
}

std::string maskSegment(std::string_view segment, const x12::Delimiters& delimiters, bool strict) {
  if (!segment.empty() && segment.back() == delimiters.segmentTerminator) segment.remove_suffix(1);
  std::string masked(segment);
  maskSegmentInPlace(masked.data(), masked.data() + masked.size(), delimiters, {strict, false});
  return masked;
}

DeidentifyResult deidentifyFile(const std::string& path, const OutputSink& sink,
                                shell::Progress& progress, const DeidentifyOptions& options) {
  // The temporary file lives until the call returns, which covers the reader's whole use of it.
  return deidentifyFile(shell::ReadOnlyFile(path), sink, progress, options);
}

DeidentifyResult deidentifyFile(const shell::ReadOnlyFile& file, const OutputSink& sink,
                                shell::Progress& progress, const DeidentifyOptions& options) {
  DeidentifyResult result;
  progress.open("Parsing File " + file.path(), "Please Wait..");
  BlockReader reader(file, options.blockSize);
  if (!reader.isOpen()) {
    trace("Cfile <ERROR> FC-Open Read #" + traceErrorNumber(reader.openError()));
    progress.close();
    result.status = DeidentifyStatus::MissingInput;
    return result;
  }
  const x12::Delimiters delimiters = x12::detectDelimiters(file, options.isaOffset).delimiters;
  const OutputSink write = [&](std::string_view bytes) {
    if (sink(bytes)) return true;
    trace("Cfile <ERROR> FC-Open Read #" + traceErrorNumber(errno));
    result.status = DeidentifyStatus::WriteFailed;
    return false;
  };
  DeidentifyStream stream(delimiters, options.strict, write, result);
  bool written = true;
  while (written) {
    std::span<char> block = reader.next();
    if (block.empty()) break;
    written = stream.feed(block.data(), block.size());
    progress.setPercent(percentRead(reader));
    // Cancelling is considered only when the block went through, so it cannot overwrite
    // WriteFailed.
    if (written && progress.cancelRequested()) {
      result.status = DeidentifyStatus::Cancelled;
      progress.close();
      return result;
    }
  }
  // An empty block ends the loop both at the end of the file and on a read error; readError()
  // tells them apart.
  if (written && reader.readError() != 0) {
    trace("Cfile <ERROR> FC-Fread #" + traceErrorNumber(reader.readError()));
    result.status = DeidentifyStatus::ReadFailed;
  }
  // Skipped after a failed read or write. A write refused during finish() still sets WriteFailed
  // through the wrapper, so the status is final only afterwards.
  if (written && result.status == DeidentifyStatus::Written) stream.finish();
  progress.close();
  return result;
}

}  // namespace vellumar::utilities
