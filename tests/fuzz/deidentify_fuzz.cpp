// The de-identifier: the copy must not depend on where the blocks it is read in end, every
// segment keeps its length, and no letter or digit is left in an element that is masked.
#include <cctype>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/progress.h"
#include "utilities/deidentifier.h"
#include "x12/interchange_header.h"

namespace {

using namespace vellumar;
using namespace vellumar::fuzz;

std::string deidentified(const std::string& path, bool strict, std::size_t blockSize) {
  std::string copy;
  utilities::DeidentifyOptions options;
  options.strict = strict;
  options.blockSize = blockSize;
  shell::Progress silent;
  const utilities::DeidentifyResult result = utilities::deidentifyFile(
      path,
      [&](std::string_view bytes) {
        copy.append(bytes);
        return true;
      },
      silent, options);
  if (result.status != utilities::DeidentifyStatus::Written) fail("the copy was not written");
  if (result.bytes != copy.size()) fail("the copy's byte count is not what was written");
  return copy;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool isUnmaskedCharacter(char c) {
  return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z' && c != 'X') ||
         (c >= 'a' && c <= 'z' && c != 'x');
}

bool isPlainIdentifier(std::string_view identifier) {
  if (identifier.size() < 2 || identifier.size() > 3) return false;
  for (char c : identifier) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Checks the segments of the first interchange whose reading is plain: no line break inside,
// an identifier of capitals and digits, and delimiters that masking leaves alone.
void expectMasked(std::string_view input, std::string_view copy) {
  // The delimiters as the de-identifier reads them from the header.
  const x12::HeaderDelimiters header = x12::examineHeader(input.substr(0, x12::kHeaderWindow));
  if (header.status != x12::HeaderStatus::Valid) return;
  const char element = header.delimiters.elementSeparator;
  const char subElement = header.delimiters.subElementSeparator;
  const char terminator = header.delimiters.segmentTerminator;
  for (char c : {element, subElement, terminator}) {
    if (c == '0' || c == 'X' || c == 'x' || c == '\r' || c == '\n') return;
  }
  const std::vector<std::string_view> in = split(input, terminator);
  const std::vector<std::string_view> out = split(copy, terminator);
  for (std::size_t s = 1; s < in.size() && s < out.size(); ++s) {
    if (s + 1 < out.size() && in[s].size() != out[s].size()) {
      fail("segment " + std::to_string(s + 1) + " changed its length");
    }
    std::string_view identifier = split(in[s], element).front();
    const std::size_t first = identifier.find_first_not_of(" \r\n");
    identifier.remove_prefix(first == std::string_view::npos ? identifier.size() : first);
    // Another interchange has delimiters of its own, or a header that cannot be read, which the
    // de-identifier reports as left unmasked.
    if (identifier.starts_with("ISA") &&
        (identifier.size() == 3 || !std::isalnum(static_cast<unsigned char>(identifier[3])))) {
      return;
    }
    if (in[s].find_first_of("\r\n") != std::string_view::npos) continue;
    const std::vector<std::string_view> elements = split(out[s], element);
    if (!isPlainIdentifier(identifier)) continue;
    for (std::size_t e = 1; e < elements.size(); ++e) {
      if (!utilities::isMaskedElement(identifier, static_cast<int>(e))) continue;
      for (char c : elements[e]) {
        if (c != subElement && isUnmaskedCharacter(c)) {
          fail(std::string(identifier) + std::to_string(e) + " of segment " +
               std::to_string(s + 1) + " is not masked: " + std::string(elements[e]));
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = asText(data, size);
  const std::string path = writeInput("input.x12", bytes);
  for (bool strict : {false, true}) {
    const std::string whole = deidentified(path, strict, std::size_t{1} << 20);
    if (deidentified(path, strict, 7) != whole) fail("the copy depends on the block size");
    if (!strict) expectMasked(bytes, whole);
  }
  runCommand({"deidentify", path, "-o", "copy.x12", "--yes"});
  return 0;
}
