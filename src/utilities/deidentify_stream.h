#pragma once
// The de-identifier's walk over a file's bytes, block after block: it finds each segment with the
// delimiters of the interchange it belongs to, masks it in place and hands the copy on in order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/deidentifier.h"
#include "x12/delimiters.h"

namespace vellumar::utilities {

class DeidentifyStream {
 public:
  // `first`: the delimiters of the file's first interchange header; `result` gathers the counts.
  DeidentifyStream(const x12::Delimiters& first, bool strict, const OutputSink& sink,
                   DeidentifyResult& result);

  // Masks a block in place and writes what is final of it; false when a write failed.
  bool feed(char* data, std::size_t size);
  // At the end of the input: a last segment without its terminator is masked and written unless
  // it is only blanks and line breaks.
  bool finish();

  // A segment longer than this is not held to be split into elements: what follows of it is
  // masked whole when its segment masks anything.
  static constexpr std::size_t kLongestHeldSegment = std::size_t{4} << 20;

 private:
  struct Scan {
    std::size_t length = 0;  // the segment's bytes with its terminator; 0: more bytes needed
    bool header = false;     // an interchange header whose delimiters were read
    bool terminated = true;
    bool unreadableHeader = false;  // begins "ISA" but its delimiters cannot be read
    x12::Delimiters delimiters;
  };
  Scan scan(const char* data, std::size_t size, bool atEnd);
  // Masks a scanned segment in place and counts it; false for a blank last segment, which is
  // left out of the copy.
  bool maskAndCount(char* begin, const Scan& scanned);
  bool write(std::string_view bytes);
  bool feedPending(char*& at, char* end);
  bool feedLong(char*& at, char* end);

  x12::Delimiters m_delimiters;
  bool m_strict;
  const OutputSink& m_sink;
  DeidentifyResult& m_result;
  std::string m_pending;  // a segment begun in an earlier block, from its first byte
  bool m_long = false;    // inside a segment longer than kLongestHeldSegment
  bool m_longMasked = false;
  bool m_firstSegment = true;
  bool m_fileStart = true;
  std::uint64_t m_terminatedAfterFirst = 0;
};

}  // namespace vellumar::utilities
