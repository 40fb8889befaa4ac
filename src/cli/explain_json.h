#pragma once
// The JSON of explain, a stretch of rows at a time: written in place from pieces made once for
// every guide node and element definition, so that millions of rows cost little more than their
// values.

#include <array>
#include <cstddef>
#include <cstdint>

#include "guides/guide_places.h"
#include "shell/byte_block.h"
#include "x12/segment_table.h"

namespace vellumar::cli {

class ExplainJson {
 public:
  explicit ExplainJson(const x12::SegmentTable& table);

  // Rows `from` .. `to`, each {"row":N,"id":…,"loop":…,"loop_name":…,"name":…,"elements":[
  // {"ref":…,"name":…,"value":…,"meaning":…},…]} with the elements that have a value, in order;
  // a comma before each but the output's first row `first`. `places` holds those rows' places.
  void appendRows(shell::ByteBlock& out, std::size_t from, std::size_t to, std::size_t first,
                  const guides::GuidePlaces& places) const;

 private:
  const x12::SegmentTable& m_table;
  // What each byte of a value is to the writer: a separator, or a byte JSON escapes.
  std::array<std::uint8_t, 256> m_byteKinds{};
};

}  // namespace vellumar::cli
