#pragma once
// The delimiter set of an X12 file, always read from the file's own ISA header.

namespace vellumar::x12 {

struct Delimiters {
  char segmentTerminator = '~';
  char elementSeparator = '*';
  char subElementSeparator = ':';

  friend bool operator==(const Delimiters&, const Delimiters&) = default;
};

}  // namespace vellumar::x12
